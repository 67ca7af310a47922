"""Reads a resource module's window file (<module>/ENU.ui) and string table
(ENU.strings) so a session follows the menus, tool bars and texts the
program is built from instead of copies of them."""

import re


class Item:
    def __init__(self, kind, id=None, text="", children=None):
        self.kind, self.id, self.text = kind, id, text
        self.children = children if children is not None else []

    @property
    def label(self):
        """The text as the toolkit shows it: no mnemonic marks, no key."""
        return label(self.text)

    @property
    def key(self):
        return self.text.split("\t", 1)[1] if "\t" in self.text else ""

    def walk(self):
        for c in self.children:
            yield c
            yield from c.walk()

    def __repr__(self):
        return f"{self.kind} {self.id} {self.text!r}"


def label(text):
    text = text.split("\t", 1)[0]
    return re.sub(r"&(.)", r"\1", text)


def _unquote(s):
    return bytes(s, "utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")


_QUOTED = re.compile(r'"((?:[^"\\]|\\.)*)"')


class Resource:
    def __init__(self, folder):
        self.menus, self.toolbars, self.accels, self.dialogs = {}, {}, {}, {}
        self.strings = {}
        self._read_ui(f"{folder}/ENU.ui")
        self._read_strings(f"{folder}/ENU.strings")

    def _read_ui(self, path):
        stack = []
        block = None
        with open(path, encoding="utf-8") as f:
            for n, line in enumerate(f, 1):
                words = line.strip()
                if not words or words.startswith("#"):
                    continue
                head = words.split()[0]
                quoted = _QUOTED.search(words)
                text = _unquote(quoted.group(1)) if quoted else ""
                if block is None:
                    kind = head
                    ident = int(words.split()[1]) if len(words.split()) > 1 and words.split()[1].isdigit() else None
                    if kind == "menu":
                        block = Item("menu", ident)
                        self.menus[ident] = block
                        stack = [block]
                    elif kind == "toolbar":
                        block = Item("toolbar", ident)
                        self.toolbars[ident] = block
                    elif kind == "accel":
                        block = Item("accel", ident)
                        self.accels[ident] = block
                    elif kind == "dialog":
                        block = Item("dialog", ident, text)
                        self.dialogs[ident] = block
                    else:
                        raise ValueError(f"{path}:{n}: unknown block {kind}")
                    continue
                if head == "end":
                    if block.kind == "menu" and len(stack) > 1:
                        stack.pop()
                    else:
                        block, stack = None, []
                    continue
                if block.kind == "menu":
                    if head == "popup":
                        popup = Item("popup", None, text)
                        stack[-1].children.append(popup)
                        stack.append(popup)
                    elif head == "item":
                        stack[-1].children.append(Item("item", int(words.split()[1]), text))
                    elif head == "sep":
                        stack[-1].children.append(Item("sep"))
                elif block.kind == "toolbar":
                    if head == "item":
                        block.children.append(Item("button", int(words.split()[1]), text))
                    elif head == "sep":
                        block.children.append(Item("sep"))
                elif block.kind == "accel":
                    keys, ident = words.split()[:2]
                    block.children.append(Item("key", int(ident), keys))
                elif block.kind == "dialog":
                    parts = words.split()
                    ident = int(parts[1]) if len(parts) > 1 and parts[1].lstrip("-").isdigit() else None
                    block.children.append(Item(head, ident, text))

    def _read_strings(self, path):
        with open(path, encoding="utf-8") as f:
            for line in f:
                if line.startswith("#") or "\t" not in line:
                    continue
                ident, text = line.rstrip("\n").split("\t", 1)
                if ident.isdigit():
                    self.strings[int(ident)] = _unquote(text)

    def string(self, ident):
        return self.strings[ident]

    def menu_item(self, menu, ident):
        """The path of popup labels to a command in a menu and its item:
        (["File"], Item) for Save As in the main menu, None when absent."""
        def search(node, path):
            for c in node.children:
                if c.kind == "item" and c.id == ident:
                    return path, c
                if c.kind == "popup":
                    hit = search(c, path + [c.label])
                    if hit:
                        return hit
            return None
        return search(self.menus[menu], [])

    def button(self, bar, ident):
        for c in self.toolbars.get(bar, Item("toolbar")).children:
            if c.kind == "button" and c.id == ident:
                return c
        return None

    def find_button(self, ident):
        """The tip of a command's tool bar button, on any bar."""
        for bar in self.toolbars.values():
            for c in bar.children:
                if c.kind == "button" and c.id == ident:
                    return c
        return None
