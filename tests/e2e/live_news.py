# Writes to argv[1], one line each, "SECONDS HELD TEXT" for each message
# the browser hands a live region: what a screen reader is given to speak,
# whether it speaks it or drops it (Orca drops the polite ones queued when
# a key is pressed; other readers speak them all). A paragraph added to a
# region (live: polite or assertive in its object attributes) is one
# message; HELD is how many the region holds with it, which a reader's
# browse mode reads as if they were new.
import sys
import time

import pyatspi

out = open(sys.argv[1], 'a', buffering=1)


def live(obj):
    try:
        return any(a in ('live:polite', 'live:assertive') for a in obj.getAttributes())
    except Exception:
        return False


def words(obj):
    try:
        text = obj.queryText()
        return text.getText(0, text.characterCount)
    except Exception:
        return ''


def added(event):
    if hasattr(event.any_data, 'queryText') and live(event.source):
        said = ' '.join(words(event.any_data).split())
        if said:
            out.write(f'{time.time():.3f} {event.source.childCount} {said}\n')


pyatspi.Registry.registerEventListener(added, 'object:children-changed:add')
out.write(f'{time.time():.3f} 0 listening\n')
pyatspi.Registry.start()
