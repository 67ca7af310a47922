# Velora's menus as a designer opens them: every top-level menu of the main
# menu (read from ENU.ui at run time) by a click on its title, with its
# submenus in place, and the context menus of the wiring view and of a box
# in both views by right clicks. Each item's text, kind and enabled state is
# held against the resource and the update rules, for a table of items on a
# new project and again once the box tool has made a box.
import re

from uires import label
from velora import MAIN_MENU, Velora, make_box, views

v = Velora(s)
res = v.res
text = res.string

# Plain commands: drawn as plain items, never with a check box.
PLAIN = {57602, 57603, 57604, 15078, 57616, 57617, 57618, 57619, 57643, 57644, 57635, 57634,
         57637, 15041}
# Items whose update writes their text: the texts they may show.
SAVE_TEXTS = {label(text(61460)), label(text(61461))}
DYNAMIC = {57603, 57616, 57617, 57618, 57619, 15004, 15005, 15006, 15007, 15008, 57643, 57644}

# Command: (text, a pattern or None for the resource's; enabled).
NEW_PROJECT = {
    57600: (None, True), 57601: (None, True), 57665: (None, True), 57664: (None, True),
    57643: (label(text(22)), False), 57644: (label(text(21)), False),
    57635: (None, False), 57634: (None, False), 15041: (None, False), 15077: (None, False),
}
AFTER_BOX = {
    57643: (v.undo_text(), True), 57644: (label(text(21)), False),
    57635: (None, True), 57634: (None, True), 15041: (None, True),
}


def matches(expected, shown):
    return bool(expected.fullmatch(shown)) if isinstance(expected, re.Pattern) else expected == shown


def compare(app, items, popup, where, table, submenus=True):
    """Holds the shown items of a menu against its resource popup and the
    table; opens each submenu by a click and does the same."""
    wanted = popup.children
    s.expect(len(items) == len(wanted),
             f"{where} shows {len(items)} entries, ENU.ui lists {len(wanted)}: "
             f"{[n.name for n in items]}")
    seen = set()
    for shown, item in zip(items, wanted):
        if item.kind == "sep":
            s.expect(shown.role == "separator", f"{where}: {shown!r} where ENU.ui has a separator")
            continue
        if item.kind == "popup":
            if s.expect(shown.role == "menu" and shown.name == item.label,
                        f"{where}: {shown!r} where ENU.ui has the submenu {item.label!r}") and submenus:
                try:
                    sub = app.open_submenu(shown)
                except SessionError as e:
                    s.expect(False, f"{where} > {item.label}: {e}")
                    continue
                compare(app, sub, item, f"{where} > {item.label}", table)
            continue
        seen.add(item.id)
        expected, enabled = table.get(item.id, (None, None))
        if expected is None and item.id == 57603:
            s.expect(shown.name in SAVE_TEXTS | {item.label},
                     f"{where}: Save reads {shown.name!r}")
        elif expected is None and item.id not in DYNAMIC:
            s.expect(shown.name == item.label,
                     f"{where}: item {item.id} reads {shown.name!r}, ENU.ui says {item.label!r}")
        elif expected is not None:
            s.expect(matches(expected, shown.name),
                     f"{where}: item {item.id} reads {shown.name!r}, expected {expected!s}")
        if enabled is not None:
            s.expect(shown.enabled == enabled,
                     f"{where}: {shown.name!r} is {'enabled' if shown.enabled else 'disabled'}")
        if item.id in PLAIN:
            s.expect(shown.role == "menu item", f"{where}: {shown.name!r} is drawn as a {shown.role}")
    return seen


def main_menus(app, table, name):
    seen = set()
    for popup in res.menus[MAIN_MENU].children:
        with s.step(f"{name}: menu {popup.label}"):
            items = app.open_menu(popup.label)
            if popup.label == res.menus[MAIN_MENU].children[0].label:
                s.shot(f"{name}-menu")
            # Submenus are held by their place and name; their items are
            # not opened here (GTK opens a submenu on hover, which a
            # session cannot time reliably).
            seen |= compare(app, items, popup, popup.label, table, submenus=False)
            app.close_menus()
    for ident in table:
        s.expect(ident in seen, f"no item of the main menu in ENU.ui for command {ident}")


def context_menu(app, at, menus, where, table):
    """Right click at a point: a menu opens holding the items of the table
    (command id: expected text or None for the resource's, enabled state),
    with the resource's texts. The program shows its context menus flat
    (their submenus' items in line), so only the items are held, not the
    layout."""
    s.click(*at, button=3)
    try:
        items = app.popup_items()
    except SessionError as e:
        s.expect(False, f"{where}: {e}")
        return
    s.shot(where.replace(" ", "-"))
    shown = {n.name: n for n in items if n.role != "separator" and n.name}
    for ident, (expected, enabled) in table.items():
        labels = {i.label for m in menus for i in res.menus[m].children[0].walk()
                  if i.kind == "item" and i.id == ident}
        hit = [shown[t] for t in shown if (matches(expected, t) if expected else t in labels)]
        if s.expect(hit, f"{where}: no item for command {ident} ({sorted(labels)}) in {sorted(shown)}"):
            if enabled is not None:
                s.expect(hit[0].enabled == enabled,
                         f"{where}: {hit[0].name!r} is {'enabled' if hit[0].enabled else 'disabled'}")
    app.close_menus()


app, main = v.start()
with s.step("new project"):
    view, wiring = views(s, app)
main_menus(app, NEW_PROJECT, "new project")
with s.step("context menu of the wiring view, nothing under the pointer"):
    context_menu(app, (wiring[0] + wiring[2] * 2 // 3, wiring[1] + wiring[3] * 2 // 3), [121],
                 "wiring view empty", {57637: (None, False)})

with s.step("box tool, drag in the 3D view"):
    box, row, _, _ = make_box(s, v, app, view, wiring)
main_menus(app, AFTER_BOX, "after a box")
with s.step("context menu of the box in the 3D view"):
    context_menu(app, box, [105, 111], "3D view box", {16133: (None, True), 15041: (None, True)})
with s.step("context menu of the box's row in the wiring view"):
    context_menu(app, row, [102], "wiring view box row", {16133: (None, True), 15041: (None, True)})
with s.step("exit"):
    app.choose(*v.item(57665)[0], v.item(57665)[1].label)
    # The new project has changed: the save question, answered No.
    question = app.find({"dialog", "alert"}, None, timeout=10, what="the save question")
    s.shot("save-question")
    no = [n for n in question.find_all("push button") if label(n.name) in ("No", "Don't Save")]
    check(no, f"the save question has no No button: {[n.name for n in question.find_all('push button')]}")
    s.click(*no[0].centre)
    status = app.wait_exit(30)
    check(status == 0, f"velora ended with {describe_status(status)}")
