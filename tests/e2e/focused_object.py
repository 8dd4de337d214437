# Prints what the desktop's accessibility tree exposes of the focused
# object of the application named in argv[1], and of the application
# element (role embedded) it lies in, if any, one line each:
# "ROLE|NAME|DESCRIPTION|TEXT". What a screen reader and a braille display
# show of the focus.
import sys

import pyatspi


def focused(obj, depth=0):
    try:
        if obj.getState().contains(pyatspi.STATE_FOCUSED):
            return obj
        children = [obj.getChildAtIndex(i) for i in range(obj.childCount)] if depth < 40 else []
    except Exception:
        return None
    for child in children:
        found = child and focused(child, depth + 1)
        if found:
            return found
    return None


def line(obj):
    try:
        text = obj.queryText()
        words = text.getText(0, text.characterCount)
    except NotImplementedError:
        words = ''
    return f'{obj.getRoleName()}|{obj.name}|{obj.description}|{words}'


for app in pyatspi.Registry.getDesktop(0):
    if app and sys.argv[1].lower() in (app.name or '').lower():
        obj = focused(app)
        if obj:
            print(line(obj))
            within = pyatspi.findAncestor(obj, lambda x: x and x.getRole() == pyatspi.ROLE_EMBEDDED)
            if within:
                print(line(within))
            break
