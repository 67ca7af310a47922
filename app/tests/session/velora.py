"""What velora's sessions share: its resource module and how it starts."""

import os
import re

from session import check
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
