"""What velora's sessions share: its resource module and how it starts."""

import os
import re

from session import SessionError, Window, _run, check, fail, wait_for
from uires import Resource, label

MAIN_MENU = 107


class Velora:
    def __init__(self, s):
        self.s = s
        self.res = Resource(os.path.join(s.source, "data/resources/tarnel"))
        self.title = self.res.string(57344)

    def start(self, *args):
        """Starts velora and waits for its main window; returns the program
        and the window."""
        app = self.s.start(*args)
        return app, app.frame(re.escape(self.title) + ".*")

    def item(self, ident, menu=MAIN_MENU):
        """The menu path and item of a command in a menu of the resource."""
        hit = self.res.menu_item(menu, ident)
        check(hit is not None, f"menu {menu} of ENU.ui has no item for command {ident}")
        return hit

    def choose(self, app, ident, text=None):
        """Chooses a command's item of the main menu by clicks; text (a
        pattern) stands for an item whose update names it."""
        path, item = self.item(ident)
        return app.choose(*path, text if text is not None else item.label)

    def button(self, app, ident):
        """A command's tool bar button, found by its tip."""
        found = self.res.find_button(ident)
        check(found is not None, f"no tool bar of ENU.ui has a button for command {ident}")
        return app.button(found.text)

    def undo_text(self, redo=False):
        """The pattern of the undo (redo) item naming a command."""
        return re.compile(re.escape(label(self.res.string(23 if redo else 25))) + r" .+")


def views(s, app):
    """The 3D view and the wiring view of the active document, found on a
    screenshot: the largest panel drawn mostly in the 3D view's black, and
    the largest one below it drawn mostly white. Returns two rects."""
    shot = s.shot("views")
    root = app.root()
    panels = [n for n in root.find_all("panel") if n.rect[2] >= 150 and n.rect[3] >= 100]

    def share(n, colour):
        x, y, w, h = n.rect
        return shot.count(colour, (x, y, w, h), tolerance=8) / float(w * h)
    dark = [n for n in panels if share(n, "000000") >= 0.8]
    check(dark, "no 3D view (a black panel) is showing")
    view = max(dark, key=lambda n: n.rect[2] * n.rect[3]).rect
    light = [n for n in panels if n.rect[1] >= view[1] + view[3] - 10 and share(n, "ffffff") >= 0.8]
    check(light, "no wiring view (a white panel below the 3D view) is showing")
    wiring = max(light, key=lambda n: n.rect[2] * n.rect[3]).rect
    return view, wiring


def changed_centre(before, after, rect):
    """The centre of the pixels that changed inside rect, or None."""
    x0, y0, w, h = rect
    xs = ys = n = 0
    for y in range(y0, y0 + h, 2):
        for x in range(x0, x0 + w, 2):
            if before.pixel(x, y) != after.pixel(x, y):
                xs, ys, n = xs + x, ys + y, n + 1
    return (xs // n, ys // n) if n else None


def make_box(s, v, app, view, wiring, at=(0.4, 0.4)):
    """The box tool from the tool bar and a drag in the 3D view at a fraction
    `at` of it; returns where the box and its wiring row are drawn, and the
    screenshots before and after."""
    s.click(*v.button(app, 15025).centre)
    before = s.shot("before-box")
    x, y = view[0] + int(view[2] * at[0]), view[1] + int(view[3] * at[1])
    s.drag(x, y, x + 40, y + 30)
    after = s.shot_until("box", lambda shot: changed_centre(before, shot, view), app=app,
                         what="the box in the 3D view")
    box = changed_centre(before, after, view)
    after = s.shot_until("box-row", lambda shot: changed_centre(before, shot, wiring), app=app,
                         what="a row in the wiring view")
    row = changed_centre(before, after, wiring)
    return box, row, before, after


def dialog(app, timeout=15, what="a dialog"):
    """The dialog, message box or file chooser that is showing."""
    return app.find({"dialog", "alert", "file chooser"}, None, timeout, what)


def type_path(s, app, path, what="the file dialog", button=None):
    """Answers a file dialog by typing a full path, then Return (or a click
    on the named button)."""
    box = dialog(app, what=what)
    s.shot("file-dialog")
    s.key("ctrl+a")
    s.type(path)
    # The entry has taken every key before the answer.
    wait_for(lambda: any(n.text == path for n in box.find_all("text")), 10,
             f"{path} in {what}", app=app)
    # GTK's chooser ignores the answer while it still reads the typed
    # folder, with nothing on screen to tell: a person answers again.
    for attempt in range(5):
        if button is None:
            s.key("Return")
        else:
            press(s, box, button)
        try:
            wait_for(box.gone, 2, f"{what} to close", app=app)
            return
        except SessionError:
            if not any(n.text == path for n in box.find_all("text")):
                raise
    fail(f"{what} stays open with {path}")


def press(s, box, *names):
    """Clicks a button of a dialog by its text (without mnemonic marks)."""
    buttons = box.find_all("push button")
    hit = [b for b in buttons if label(b.name).replace("_", "") in names]
    check(hit, f"{box!r} has none of the buttons {names}: {[b.name for b in buttons]}")
    s.click(*hit[0].centre)


def new_window(app, before, timeout=10, what="a new window"):
    """A managed top-level window of the program that was not in before (a
    set of window ids)."""
    def look():
        ids = _run("xdotool", "search", "--onlyvisible", "--pid", str(app.proc.pid),
                   check_status=False).split()
        fresh = [Window(app.s, int(i)) for i in ids if int(i) not in before]
        fresh = [w for w in fresh if w.managed()]
        return fresh[0] if fresh else None
    return wait_for(look, timeout, what, app=app)


def window_ids(app):
    return {int(i) for i in _run("xdotool", "search", "--onlyvisible", "--pid", str(app.proc.pid),
                                 check_status=False).split()}
