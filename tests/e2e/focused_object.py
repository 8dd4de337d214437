import pyatspi, sys
def find(obj, depth=0):
    try:
        st = obj.getState()
    except Exception:
        return None
    if st.contains(pyatspi.STATE_FOCUSED):
        return obj
    if depth > 40: return None
    for i in range(obj.childCount):
        r = find(obj.getChildAtIndex(i), depth + 1)
        if r: return r
    return None
desktop = pyatspi.Registry.getDesktop(0)
for app in desktop:
    if app and 'irefox' in (app.name or ''):
        f = find(app)
        if f:
            print(f.getRoleName(), '|', f.name, '|', f.description)
