#!/usr/bin/python3
"""What assistive technology sees of a program on the toolkit, read over AT-SPI2 with the
GObject-introspection client library (Atspi), as a screen reader reads it.

  a11y_check.py demo APP-NAME CHANGES-FILE DRIVE   the kelo-demo checks
  a11y_check.py gallery APP-NAME                   the tk-gallery tree, by a table
  a11y_check.py dump APP-NAME                      prints the tree

DRIVE is "x11" (input through xdotool on $DISPLAY) or the path of a FIFO that the headless
probe reads its input commands from. Exit 0 when every check passes; the failures are printed.
"""

import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

FAILURES = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        FAILURES.append(what)
    return ok


def pump(seconds):
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        if not context.iteration(False):
            time.sleep(0.01)


def wait_for(predicate, seconds=5.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump(0.05)
        value = predicate()
        if value:
            return value
    return predicate()


def find_app(name, seconds=10.0):
    def look():
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == name:
                return app
        return None
    return wait_for(look, seconds)


def children(node):
    return [node.get_child_at_index(i) for i in range(node.get_child_count())]


def states(node):
    return {s.value_nick for s in node.get_state_set().get_states()}


def describe(node):
    role = node.get_role_name()
    text = ""
    value = Atspi.Accessible.get_value_iface(node)
    if value is not None:
        text += " value=%g min=%g max=%g step=%g" % (
            value.get_current_value(), value.get_minimum_value(), value.get_maximum_value(),
            value.get_minimum_increment())
    if Atspi.Accessible.get_text_iface(node) is not None:
        text += " text=%r" % node.get_text(0, -1)
    return "%s %r%s [%s]" % (role, node.get_name(), text, " ".join(sorted(states(node))))


def dump(node, depth=0):
    print("  " * depth + describe(node))
    for child in children(node):
        dump(child, depth + 1)


class Events:
    """Collects the events of the given types, as (type, source name, detail1, value)."""

    def __init__(self, *types):
        self.seen = []
        self.listener = Atspi.EventListener.new(self.on_event)
        for t in types:
            self.listener.register(t)
        # The program learns of the listeners from the registry; give it the time to.
        pump(0.5)

    def on_event(self, event):
        self.seen.append((event.type, event.source.get_name(), event.detail1, event.any_data))

    def clear(self):
        self.seen = []

    def any(self, type_prefix, source):
        return [e for e in self.seen if e[0].startswith(type_prefix) and e[1] == source]


class Driver:
    def __init__(self, target):
        self.target = target

    def send(self, line):
        with open(self.target, "w") as fifo:
            fifo.write(line + "\n")

    def key(self, name):
        if self.target == "x11":
            subprocess.run(["xdotool", "key", name], check=True)
        else:
            self.send("key " + name)

    def press(self, x, y):
        if self.target == "x11":
            subprocess.run(["xdotool", "mousemove", str(x), str(y), "mousedown", "1"], check=True)
        else:
            self.send("press %d %d" % (x, y))

    def move(self, x, y):
        if self.target == "x11":
            subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)
        else:
            self.send("move %d %d" % (x, y))

    def release(self, x, y):
        if self.target == "x11":
            subprocess.run(["xdotool", "mousemove", str(x), str(y), "mouseup", "1"], check=True)
        else:
            self.send("release %d %d" % (x, y))


def value_of(node):
    return Atspi.Accessible.get_value_iface(node).get_current_value()


def changes(path, name):
    try:
        with open(path) as f:
            return sum(1 for line in f if line.strip() == "OnChange " + name)
    except FileNotFoundError:
        return 0


def demo(app_name, changes_file, drive):
    driver = Driver(drive)
    app = find_app(app_name)
    if not check(app is not None, "the application %r is on the desktop" % app_name):
        return
    check(app.get_role() == Atspi.Role.APPLICATION, "its role is application")
    frames = [c for c in children(app) if c.get_role() == Atspi.Role.FRAME]
    if not check([f.get_name() for f in frames] == ["Form1"], "one frame, named \"Form1\""):
        dump(app)
        return
    form = frames[0]
    spins = [c for c in children(form) if c.get_role() == Atspi.Role.SPIN_BUTTON]
    if not check(len(spins) == 3, "three spin buttons in the frame"):
        dump(app)
        return
    for spin, minimum in zip(spins, (0, 0, -100)):
        value = Atspi.Accessible.get_value_iface(spin)
        check((value.get_current_value(), value.get_minimum_value(), value.get_maximum_value(),
               value.get_minimum_increment()) == (0, minimum, 100, 1),
              "%s: value 0, minimum %d, maximum 100, increment 1" % (spin.get_name(), minimum))
        check(spin.get_text(0, -1) == "0.00", "%s reads \"0.00\"" % spin.get_name())
        arrows = [c.get_name() for c in children(spin) if c.get_role() == Atspi.Role.PUSH_BUTTON]
        check(arrows == ["Up", "Down", "Slider"],
              "%s holds the push buttons Up, Down and Slider" % spin.get_name())
    check("focused" in states(spins[0]), "the first spin button is focused")
    check("active" in states(form), "the frame is active")
    first, second, third = spins

    events = Events("object:state-changed:focused", "object:property-change:accessible-value",
                    "object:value-changed", "object:text-changed", "object:children-changed")
    driver.key("Tab")
    check(wait_for(lambda: [e for e in events.any("object:state-changed:focused", second.get_name())
                            if e[2] == 1]),
          "Tab: a focus event for the second spin button")
    check("focused" in states(second), "the second spin button is focused")

    driver.key("Tab")
    wait_for(lambda: "focused" in states(third))
    events.clear()
    driver.key("Up")
    check(wait_for(lambda: events.any("object:property-change:accessible-value", third.get_name())
                   or events.any("object:value-changed", third.get_name())),
          "Up on the third: a value-changed event")
    check(value_of(third) == 1, "the third's value is 1")

    before = changes(changes_file, second.get_name())
    Atspi.Accessible.get_value_iface(second).set_current_value(42.5)
    check(wait_for(lambda: second.get_text(0, -1) == "42.50"),
          "setting the second's value to 42.5 shows \"42.50\"")
    check(value_of(second) == 42.5, "the second's value reads 42.5")
    pump(0.3)
    # As for the same write from program code: once for the text change, once for the write.
    check(changes(changes_file, second.get_name()) - before == 2,
          "OnChange fired as for a write from program code (2: text change, then the write)")
    Atspi.Accessible.get_value_iface(second).set_current_value(1000)
    check(wait_for(lambda: second.get_text(0, -1) == "100.00"),
          "a value above the range is clamped to 100.00, as a program's write is")

    check("editable" not in states(first), "the read-only first spin button is not editable")
    Atspi.Accessible.get_editable_text_iface(first).insert_text(0, "7", 1)
    pump(0.3)
    check(first.get_text(0, -1) == "0.00", "inserting text into the read-only first is refused")
    check("editable" in states(third), "the third spin button is editable")
    events.clear()
    Atspi.Accessible.get_editable_text_iface(third).insert_text(0, "2", 1)
    check(wait_for(lambda: third.get_text(0, -1) == "21.00"),
          "inserting \"2\" at the start of the third types it: \"21.00\"")
    check(events.any("object:text-changed:insert", third.get_name()),
          "a text-changed:insert event for the third")

    # The popup: held open by a press on the first's drop button, swept by the pointer.
    drop = children(first)[2]
    box = drop.get_extents(Atspi.CoordType.SCREEN)
    x, y = box.x + box.width // 2, box.y + box.height // 2
    events.clear()
    driver.press(x, y)

    def popup_slider():
        for window in children(app):
            if window.get_role() != Atspi.Role.WINDOW:
                continue
            stack = [window]
            while stack:
                node = stack.pop()
                if node.get_role() == Atspi.Role.SLIDER:
                    return node
                stack.extend(children(node))
        return None

    slider = wait_for(popup_slider)
    if check(slider is not None, "while the popup is open, a window holds a slider"):
        check(wait_for(lambda: events.any("object:children-changed:add", app_name)),
              "the application reports the popup window added")
        start = value_of(slider)
        driver.move(x + 40, y)
        moved = wait_for(lambda: value_of(slider) != start)
        check(moved and value_of(slider) > start, "dragging right moves the slider's value up")
        check(wait_for(lambda: value_of(first) > 0), "and the spin button's value follows")
    driver.release(x + 40, y)
    check(wait_for(lambda: popup_slider() is None), "the popup is gone after the release")
    # Without a pointer to hold: the drop button's action opens the popup, a second closes it.
    action = Atspi.Accessible.get_action_iface(drop)
    if check(action is not None and action.get_n_actions() == 1, "the drop button has an action"):
        action.do_action(0)
        check(wait_for(popup_slider) is not None, "doing it opens the popup with its slider")
        action.do_action(0)
        check(wait_for(lambda: popup_slider() is None), "doing it again closes the popup")


# tk-gallery: each control by role, name and (among equal names) occurrence, with its value
# (None: no value interface), the states it must show and those it must not, and the names of
# its children.
R = Atspi.Role
UNITS = ["millimetre", "centimetre", "metre", "kilometre", "inch", "foot", "yard", "mile",
         "nautical mile"]
GALLERY = [
    # role              name                  #  value  must have                      must not have            children
    (R.SLIDER,          "Track bar 1",        0, 3,     {"enabled", "focusable", "focused", "horizontal"}, {"vertical"}, []),
    (R.SLIDER,          "Track bar 5",        0, 7,     {"horizontal", "showing"},     {"enabled", "sensitive"}, []),
    (R.SLIDER,          "Track bar 6",        0, 5,     {"enabled", "horizontal"},     {"focused"},             []),
    (R.SLIDER,          "Track bar 7",        0, 3,     {"enabled", "vertical"},       {"horizontal"},          []),
    (R.SLIDER,          "Track bar 10",       0, 6,     {"vertical", "showing"},       {"enabled"},             []),
    (R.SLIDER,          "Popup track bar",    0, 500,   {"enabled", "horizontal"},     {"focusable"},           []),
    (R.SLIDER,          "Vertical popup track bar", 0, 250, {"enabled", "vertical"},   {"focusable"},           []),
    (R.TOGGLE_BUTTON,   "DropDown 1",         0, None,  {"enabled"},                   {"checked", "pressed"},  []),
    (R.TOGGLE_BUTTON,   "DropDown 2",         0, None,  {"enabled", "pressed"},        {"checked"},             []),
    (R.TOGGLE_BUTTON,   "DropDown 3",         0, None,  {"enabled", "checked"},        {"pressed"},             []),
    (R.TOGGLE_BUTTON,   "DropDown 4",         0, None,  {"showing"},                   {"enabled", "checked"},  []),
    (R.TOGGLE_BUTTON,   "DropLeft 5",         0, None,  {"enabled"},                   {"checked"},             []),
    (R.TOGGLE_BUTTON,   "Open",               0, None,  {"enabled"},                   {"checked"},             []),
    (R.TOGGLE_BUTTON,   "Open",               1, None,  {"enabled", "checked"},        set(),                   []),
    (R.TOGGLE_BUTTON,   "Open",               2, None,  {"showing"},                   {"enabled"},             []),
    (R.PUSH_BUTTON,     "50",                 0, None,  {"enabled"},                   {"checked"},             []),
    (R.SPIN_BUTTON,     "Up-down 1",          0, 50,    {"enabled"},                   set(),                   ["Up", "Down"]),
    (R.SPIN_BUTTON,     "Up-down 3",          0, 50,    {"showing"},                   {"enabled"},             ["Up", "Down"]),
    (R.SPIN_BUTTON,     "Up-down 6",          0, 50,    {"enabled"},                   set(),                   ["Right", "Left"]),
    (R.LABEL,           "Name:",              0, None,  {"enabled"},                   set(),                   []),
    (R.LABEL,           "Disabled",           0, None,  {"showing"},                   {"enabled"},             []),
    (R.ENTRY,           "Name:",              0, None,  {"editable", "focusable"},     set(),                   []),
    (R.PASSWORD_TEXT,   "",                   0, None,  {"editable"},                  set(),                   []),
    (R.PUSH_BUTTON,     "OK",                 0, None,  {"enabled", "is-default"},     {"pressed"},             []),
    (R.PUSH_BUTTON,     "Pressed",            0, None,  {"enabled", "pressed"},        {"is-default"},          []),
    (R.PUSH_BUTTON,     "Disabled",           0, None,  {"showing"},                   {"enabled", "sensitive"}, []),
    (R.CHECK_BOX,       "Unchecked",          0, None,  {"enabled", "checkable"},      {"checked", "indeterminate"}, []),
    (R.CHECK_BOX,       "Checked",            0, None,  {"enabled", "checked"},        {"indeterminate"},       []),
    (R.CHECK_BOX,       "Grayed",             0, None,  {"enabled", "indeterminate"},  {"checked"},             []),
    (R.CHECK_BOX,       "Pressed",            0, None,  {"enabled", "pressed"},        {"checked"},             []),
    (R.CHECK_BOX,       "Disabled",           0, None,  {"checked"},                   {"enabled"},             []),
    (R.PANEL,           "Group",              0, None,  {"enabled"},                   set(),                   ["First", "Second", "Disabled"]),
    (R.SCROLL_BAR,      "",                   0, 30,    {"enabled", "horizontal"},     {"vertical"},            []),
    (R.SCROLL_BAR,      "",                   3, 50,    {"horizontal"},                {"enabled"},             []),
    (R.SCROLL_BAR,      "",                   4, 40,    {"enabled", "vertical"},       {"horizontal"},          []),
    (R.LIST,            "",                   0, None,  {"enabled"},                   set(),                   UNITS),
    (R.LIST,            "",                   2, None,  {"showing"},                   {"enabled"},             UNITS[:5]),
    (R.COMBO_BOX,       "",                   0, None,  {"enabled", "expandable"},     {"expanded"},            [""]),
    (R.COMBO_BOX,       "",                   1, None,  {"enabled", "expandable"},     {"expanded"},            []),
    (R.COMBO_BOX,       "",                   2, None,  {"expandable"},                {"enabled"},             []),
]


def gallery(app_name):
    app = find_app(app_name)
    if not check(app is not None, "the application %r is on the desktop" % app_name):
        return
    frames = [c for c in children(app) if c.get_role() == Atspi.Role.FRAME]
    if not check([f.get_name() for f in frames] == ["tk gallery"], "one frame, \"tk gallery\""):
        dump(app)
        return
    nodes = children(frames[0])
    for role, name, index, value, present, absent, kids in GALLERY:
        found = [n for n in nodes if n.get_role() == role and n.get_name() == name]
        what = "%s %r #%d" % (role.value_nick, name, index)
        if not check(len(found) > index, what + " is in the frame"):
            continue
        node = found[index]
        have = states(node)
        check(present <= have and not (absent & have),
              "%s: has %s, not %s (has %s)" % (what, sorted(present), sorted(absent), sorted(have)))
        iface = Atspi.Accessible.get_value_iface(node)
        if value is None:
            check(iface is None, what + ": no value interface")
        else:
            check(iface is not None and iface.get_current_value() == value,
                  "%s: value %g" % (what, value))
        check([c.get_name() for c in children(node)] == kids, "%s: children %s" % (what, kids))
    # A pressed arrow shows as pressed.
    held = [n for n in nodes if n.get_name() == "Up-down 2"]
    if check(len(held) == 1, "spin button 'Up-down 2' is in the frame"):
        check("pressed" in states(children(held[0])[0]), "its held Up arrow is pressed")
    # Actions press buttons: the first up-down's Up arrow steps it and the caption follows.
    updown = [n for n in nodes if n.get_name() == "Up-down 1"][0]
    up = children(updown)[0]
    action = Atspi.Accessible.get_action_iface(up)
    check(action is not None and action.get_action_name(0) == "click", "the Up arrow's action is \"click\"")
    action.do_action(0)
    check(wait_for(lambda: Atspi.Accessible.get_value_iface(updown).get_current_value() == 51),
          "doing it steps the up-down to 51")
    check(wait_for(lambda: any(n.get_name() == "51" for n in children(frames[0]))),
          "and its OnClick shows 51 on the caption button")
    stock_controls(app, frames[0])
    if FAILURES:
        dump(app)


def find(nodes, role, name, index=0):
    found = [n for n in nodes if n.get_role() == role and n.get_name() == name]
    return found[index] if len(found) > index else None


def do_action(node, expected_name):
    action = Atspi.Accessible.get_action_iface(node)
    if not check(action is not None and action.get_n_actions() >= 1 and
                 action.get_action_name(0) == expected_name,
                 "%s %r: its action is %r" % (node.get_role_name(), node.get_name(), expected_name)):
        return False
    return action.do_action(0)


def stock_controls(app, form):
    """The stock controls' texts, relations, values and one action each, with their events."""
    nodes = children(form)
    events = Events("object:state-changed", "object:children-changed",
                    "object:selection-changed")
    entry = find(nodes, R.ENTRY, "Name:")
    label = find(nodes, R.LABEL, "Name:")
    relations = {r.get_relation_type(): r.get_target(0) for r in entry.get_relation_set()}
    check(relations.get(Atspi.RelationType.LABELLED_BY) == label,
          "the edit \"Name:\" is labelled by the label \"Name:\"")
    password = find(nodes, R.PASSWORD_TEXT, "")
    check(password.get_text(0, -1) == "******", "the password edit shows only its mask")
    bar = find(nodes, R.SCROLL_BAR, "", 2)
    value = Atspi.Accessible.get_value_iface(bar)
    check((value.get_minimum_value(), value.get_maximum_value(), value.get_minimum_increment()) ==
          (0, 76, 1), "the paged scroll bar reaches 76 (Max 100 - PageSize 25 + 1), step 1")
    value.set_current_value(45)
    check(wait_for(lambda: value.get_current_value() == 45), "setting its value moves it to 45")

    ok = find(nodes, R.PUSH_BUTTON, "OK")
    check(do_action(ok, "press"), "pressing OK through its action")
    check_box = find(nodes, R.CHECK_BOX, "Unchecked")
    events.clear()
    do_action(check_box, "click")
    check(wait_for(lambda: "indeterminate" in states(check_box)),
          "clicking the unchecked box (grayed allowed) makes it grayed")
    check(wait_for(lambda: events.any("object:state-changed:indeterminate", "Unchecked")),
          "with a state-changed:indeterminate event")
    group = find(nodes, R.PANEL, "Group")
    first, second = children(group)[0], children(group)[1]
    do_action(first, "click")
    check(wait_for(lambda: "checked" in states(first) and "checked" not in states(second)),
          "clicking the radio button \"First\" checks it and unchecks \"Second\"")
    check(events.any("object:state-changed:checked", "Second"),
          "with a state-changed:checked event for \"Second\"")

    listbox = find(nodes, R.LIST, "")
    items = children(listbox)
    events.clear()
    do_action(items[5], "click")
    check(wait_for(lambda: "selected" in states(items[5]) and "selected" not in states(items[2])),
          "clicking the list item \"foot\" selects it alone")
    check(wait_for(lambda: [e for e in events.seen if e[0] == "object:selection-changed"]),
          "with a selection-changed event for the list")
    selection = Atspi.Accessible.get_selection_iface(listbox)
    check(selection is not None and selection.get_n_selected_children() == 1 and
          selection.get_selected_child(0).get_name() == "foot",
          "its selection interface holds \"foot\" alone")
    if selection is not None:
        selection.select_child(6)
        check(wait_for(lambda: "selected" in states(items[6]) and "selected" not in states(items[5])),
              "selecting \"yard\" through the selection interface moves the selection")

    combo = find(nodes, R.COMBO_BOX, "", 1)
    events.clear()
    do_action(combo, "press")
    check(wait_for(lambda: "expanded" in states(combo)), "pressing the list-style combo opens it")
    dropped = wait_for(lambda: [c for c in children(combo) if c.get_role() == R.LIST])
    if check(bool(dropped), "its drop-down list is its child while open"):
        rows = children(dropped[0])
        check([r.get_name() for r in rows] == UNITS, "the list holds the combo's items")
        check("selected" in states(rows[2]), "the current item \"metre\" is selected")
        check([e for e in events.seen if e[0].startswith("object:children-changed:add")],
              "a children-changed:add event as it opened")
        events.clear()
        do_action(rows[4], "click")
        check(wait_for(lambda: combo.get_text(0, -1) == "inch" and "expanded" not in states(combo)),
              "clicking the item \"inch\" chooses it and closes the list")
        check(wait_for(lambda: not [c for c in children(combo) if c.get_role() == R.LIST]),
              "the list is gone from the combo's children")

    # The edit's context menu: a menu window of its own under the application while open.
    entry.grab_focus()
    wait_for(lambda: "focused" in states(entry))
    events.clear()
    subprocess.run(["xdotool", "key", "shift+F10"], check=True)
    menus = wait_for(lambda: [c for c in children(app) if c.get_role() == R.MENU])
    if check(bool(menus), "Shift+F10 on the edit: a menu under the application"):
        rows = children(menus[0])
        check([r.get_name() for r in rows if r.get_role() == R.MENU_ITEM] ==
              ["Undo", "Cut", "Copy", "Paste", "Delete", "Select All"],
              "its items: Undo, Cut, Copy, Paste, Delete, Select All")
        check(sum(1 for r in rows if r.get_role() == R.SEPARATOR) == 2, "and two separators")
        check("enabled" not in states(rows[0]), "Undo is disabled (nothing to undo)")
        do_action(rows[-1], "click")
        check(wait_for(lambda: not [c for c in children(app) if c.get_role() == R.MENU]),
              "clicking \"Select All\" closes the menu")
        check(wait_for(lambda: entry.get_selection(0).end_offset == 4),
              "and selects the edit's text")


def main():
    mode, app_name = sys.argv[1], sys.argv[2]
    if mode == "dump":
        app = find_app(app_name)
        if app is None:
            print("no application %r" % app_name)
            return 1
        dump(app)
        return 0
    if mode == "demo":
        demo(app_name, sys.argv[3], sys.argv[4])
    elif mode == "gallery":
        gallery(app_name)
    print("%d failed" % len(FAILURES))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
