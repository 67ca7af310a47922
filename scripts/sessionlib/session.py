"""Session tests: a desktop program under Xvfb and openbox, driven by real
pointer and key events (xdotool, XTEST), checked by screenshots, files and
what the toolkit tells the accessibility bus (the text and state of menu
items, tool buttons and dialogs as GTK draws them).

scripts/session starts this module; a session file is plain Python run with
`s` (the Session) and the names of this module in scope. See scripts/session.
"""

import contextlib
import ctypes
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


class SessionError(Exception):
    pass


def fail(message):
    raise SessionError(message)


def check(condition, message):
    if not condition:
        fail(message)


_libc = ctypes.CDLL("libc.so.6", use_errno=True)


def _die_with_parent():
    # Every process a session starts ends with it, even when CTest kills the
    # runner on its time limit.
    _libc.prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG
    os.setsid()


def _run(*args, check_status=True):
    done = subprocess.run(args, capture_output=True, text=True)
    if check_status and done.returncode != 0:
        fail(f"{' '.join(args)}: {done.stderr.strip() or done.returncode}")
    return done.stdout


def wait_for(condition, timeout, what, interval=0.05, app=None):
    """Polls condition() until it returns something true; fails after timeout
    seconds (or at once when app has ended)."""
    end = time.monotonic() + timeout
    while True:
        try:
            value = condition()
        except GLib.Error:
            # An object went away while it was read: look again.
            value = None
        if value:
            return value
        if app is not None:
            app.check_alive(what)
        if time.monotonic() > end:
            fail(f"timed out after {timeout:g} s waiting for {what}")
        time.sleep(interval)


# Lines of a program's output that mean it went wrong even if it goes on.
FAULT_LINES = re.compile(
    r"ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:|\): assert \"|"
    r"Gtk-CRITICAL|Segmentation fault")


class Display:
    """A private X server with openbox on it, and a private session bus for
    the accessibility bus GTK registers with."""

    def __init__(self, scratch, env, width=1280, height=1024):
        self.procs, self.env = [], env
        read_fd, write_fd = os.pipe()
        self.xvfb = self._spawn(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp", "-noreset"], pass_fds=(write_fd,), log=f"{scratch}/xvfb.log")
        os.close(write_fd)
        number = b""
        with os.fdopen(read_fd, "rb") as r:
            deadline = time.monotonic() + 15
            while not number.endswith(b"\n"):
                chunk = r.read(1)
                if not chunk or time.monotonic() > deadline:
                    fail("Xvfb did not start: " + open(f"{scratch}/xvfb.log").read())
                number += chunk
        self.name = ":" + number.decode().strip()
        os.environ["DISPLAY"] = env["DISPLAY"] = self.name
        self.size = (width, height)
        bus = self._spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                          stdout=subprocess.PIPE, log=f"{scratch}/dbus.log")
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = env["DBUS_SESSION_BUS_ADDRESS"] = \
            bus.stdout.readline().decode().strip()
        self.wm = self._spawn(["openbox", "--sm-disable"], log=f"{scratch}/openbox.log")
        wait_for(self._wm_ready, 15, "openbox to manage the screen")

    def _spawn(self, args, log, **kw):
        kw.setdefault("stdout", open(log, "w"))
        # The bus starts the accessibility bus with its own environment: the
        # session's scratch HOME.
        proc = subprocess.Popen(args, stderr=open(log, "a"), stdin=subprocess.DEVNULL,
                                env=self.env, preexec_fn=_die_with_parent, **kw)
        self.procs.append(proc)
        return proc

    def _wm_ready(self):
        if self.wm.poll() is not None:
            fail(f"openbox ended with {self.wm.returncode}")
        out = _run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check_status=False)
        return "window id" in out

    def close(self):
        for proc in reversed(self.procs):
            if proc.poll() is None:
                os.killpg(proc.pid, signal.SIGTERM)
        for proc in self.procs:
            try:
                proc.wait(5)
            except subprocess.TimeoutExpired:
                os.killpg(proc.pid, signal.SIGKILL)


class Shot:
    """A screenshot: RGB pixels of the whole screen, saved as PNG."""

    def __init__(self, path, width, height, pixels):
        self.path, self.width, self.height, self.pixels = path, width, height, pixels

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i:i + 3])

    def count(self, colour, rect=None, tolerance=24):
        """Pixels within tolerance of colour (an RGB tuple or "rrggbb") inside
        rect (x, y, w, h; the whole screen by default)."""
        if isinstance(colour, str):
            colour = tuple(int(colour[i:i + 2], 16) for i in (0, 2, 4))
        x0, y0, w, h = self._clip(rect)
        n = 0
        for y in range(y0, y0 + h):
            row = self.pixels[(y * self.width + x0) * 3:(y * self.width + x0 + w) * 3]
            for i in range(0, len(row), 3):
                if (abs(row[i] - colour[0]) <= tolerance and abs(row[i + 1] - colour[1]) <= tolerance
                        and abs(row[i + 2] - colour[2]) <= tolerance):
                    n += 1
        return n

    def differs(self, other, rect=None):
        """Pixels that differ from another shot inside rect."""
        x0, y0, w, h = self._clip(rect)
        n = 0
        for y in range(y0, y0 + h):
            a = self.pixels[(y * self.width + x0) * 3:(y * self.width + x0 + w) * 3]
            b = other.pixels[(y * self.width + x0) * 3:(y * self.width + x0 + w) * 3]
            if a != b:
                n += sum(1 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3])
        return n

    def _clip(self, rect):
        if rect is None:
            return 0, 0, self.width, self.height
        x, y, w, h = rect
        x0, y0 = max(0, x), max(0, y)
        x1, y1 = min(self.width, x + w), min(self.height, y + h)
        return x0, y0, max(0, x1 - x0), max(0, y1 - y0)


def _grab(path):
    data = subprocess.run(["import", "-silent", "-window", "root", "-depth", "8", "ppm:-"],
                          capture_output=True, check=True).stdout
    magic, width, height, maxval, rest = data.split(maxsplit=4)
    check(magic == b"P6" and maxval == b"255", "import gave no 8-bit PPM")
    width, height = int(width), int(height)
    pixels = rest[:width * height * 3]
    raw = b"".join(b"\0" + pixels[y * width * 3:(y + 1) * width * 3] for y in range(height))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 1)) + chunk(b"IEND", b""))
    return Shot(path, width, height, pixels)


class Node:
    """An accessible object of the program: a window, menu, item or button."""

    def __init__(self, acc):
        self.acc = acc

    @property
    def role(self):
        return self.acc.get_role_name()

    @property
    def name(self):
        return self.acc.get_name() or ""

    def _state(self, state):
        return self.acc.get_state_set().contains(state)

    def gone(self):
        """The object is off the screen or no longer exists (read afresh)."""
        try:
            self.acc.clear_cache()
            # The items of a closed menu may still say they show; their
            # place is off every screen.
            return not self.showing or self.rect[0] < -100000
        except GLib.Error:
            return True

    @property
    def enabled(self):
        return self._state(Atspi.StateType.SENSITIVE)

    @property
    def showing(self):
        return self._state(Atspi.StateType.SHOWING)

    @property
    def checked(self):
        return self._state(Atspi.StateType.CHECKED)

    @property
    def focused(self):
        return self._state(Atspi.StateType.FOCUSED)

    @property
    def text(self):
        """The text of an entry or label."""
        try:
            return Atspi.Text.get_text(self.acc, 0, Atspi.Text.get_character_count(self.acc))
        except Exception:
            return ""

    @property
    def rect(self):
        e = self.acc.get_extents(Atspi.CoordType.SCREEN)
        return e.x, e.y, e.width, e.height

    @property
    def centre(self):
        x, y, w, h = self.rect
        return x + w // 2, y + h // 2

    def children(self):
        kids = (self.acc.get_child_at_index(i) for i in range(self.acc.get_child_count()))
        return [Node(a) for a in kids if a is not None]

    def walk(self, into_hidden=True):
        yield self
        for c in self.children():
            if into_hidden or c.showing:
                yield from c.walk(into_hidden)

    def find_all(self, role=None, name=None, showing=True):
        """Descendants by role (a name or a set of names) and name (a string
        or a compiled pattern matched in full)."""
        roles = {role} if isinstance(role, str) else role
        found = []
        for n in self.walk(into_hidden=not showing):
            if n is self:
                continue
            if roles and n.role not in roles:
                continue
            if name is not None:
                if isinstance(name, re.Pattern):
                    if not name.fullmatch(n.name):
                        continue
                elif n.name != name:
                    continue
            if showing and not n.showing:
                continue
            found.append(n)
        return found

    def __repr__(self):
        return f"{self.role} {self.name!r}"


MENU_ITEM_ROLES = {"menu item", "check menu item", "radio menu item", "menu", "separator",
                   "tearoff menu item"}


class App:
    """A started program: its process, output, windows and accessible tree."""

    def __init__(self, session, args, index):
        self.s = session
        self.args = args
        self.log = os.path.join(session.shots, f"program-{index}.log")
        # The program works in a scratch folder: a file it puts in its
        # working folder stays in the session's scratch, where checks see it.
        self.proc = subprocess.Popen(args, stdout=open(self.log, "w"), stderr=subprocess.STDOUT,
                                     stdin=subprocess.DEVNULL, env=session.env,
                                     cwd=session.folder("work"), preexec_fn=_die_with_parent)
        self.status = None

    # -- process
    def alive(self):
        return self.proc.poll() is None

    def check_alive(self, what="it"):
        if self.proc.poll() is not None:
            fail(f"{os.path.basename(self.args[0])} ended ({describe_status(self.proc.returncode)}) "
                 f"while waiting for {what}")

    def wait_exit(self, timeout=30):
        """Waits for the program to end; returns its exit status (negative:
        the signal that ended it)."""
        try:
            self.status = self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            fail(f"{os.path.basename(self.args[0])} did not end within {timeout:g} s")
        return self.status

    def faults(self):
        with open(self.log, errors="replace") as f:
            return [line.rstrip() for line in f if FAULT_LINES.search(line)]

    def check_no_faults(self):
        found = self.faults()
        check(not found, "the program reported faults:\n  " + "\n  ".join(found[:10]))

    def stop(self):
        if self.proc.poll() is None:
            os.killpg(self.proc.pid, signal.SIGKILL)
            self.proc.wait()

    # -- X windows
    def window(self, name=None, cls=None, timeout=20, gone=False):
        """The visible top-level window of this name (a pattern matched in
        full) and class; with gone=True, waits until there is none."""
        def search():
            args = ["xdotool", "search", "--all", "--onlyvisible"]
            if name is not None:
                args += ["--name", f"^{name}$"]
            if cls is not None:
                args += ["--class", cls]
            if name is None and cls is None:
                args += ["--name", "."]
            ids = _run(*args, check_status=False).split()
            windows = [Window(self.s, int(i)) for i in ids]
            windows = [w for w in windows if w.managed()]
            if gone:
                return not windows
            return windows[0] if windows else None
        what = f"window {name or ''}{' of class ' + cls if cls else ''}"
        return wait_for(search, timeout, ("no " if gone else "") + what, app=None if gone else self)

    # -- accessible tree
    def root(self):
        pids = self._pids()
        desktop = Atspi.get_desktop(0)
        desktop.clear_cache()
        for i in range(desktop.get_child_count()):
            a = desktop.get_child_at_index(i)
            if a is not None and a.get_process_id() in pids:
                a.clear_cache()
                return Node(a)
        return None

    def _pids(self):
        pids, todo = set(), [self.proc.pid]
        while todo:
            p = todo.pop()
            pids.add(p)
            try:
                for t in os.listdir(f"/proc/{p}/task"):
                    with open(f"/proc/{p}/task/{t}/children") as f:
                        todo += [int(c) for c in f.read().split()]
            except OSError:
                pass
        return pids

    def find(self, role=None, name=None, timeout=10, what=None):
        """Waits for a showing accessible object of this role and name."""
        def look():
            r = self.root()
            found = r.find_all(role, name) if r else []
            return found[0] if found else None
        return wait_for(look, timeout, what or f"{role or 'object'} {name!s}", app=self)

    def frame(self, name, timeout=30):
        """The main window (title a pattern matched in full) once it is on
        screen, managed, and its menu bar can be used: no start-up window
        stands in front of it."""
        def ready():
            r = self.root()
            if r is None:
                return None
            frames = [n for n in r.children() if n.role == "frame" and n.showing]
            others = [n for n in r.children() if n.role in ("dialog", "alert") and n.showing]
            bars = frames[0].find_all("menu bar") if frames else []
            return (frames[0], bars[0]) if bars and not others else None
        node, bar = wait_for(ready, timeout, f"the menu bar of {name.replace(chr(92), '')}", app=self)

        def largest():
            ids = _run("xdotool", "search", "--onlyvisible", "--name", f"^{name}$",
                       check_status=False).split()
            wins = [Window(self.s, int(i)) for i in ids]
            wins = [w for w in wins if w.managed()]
            return max(wins, key=lambda w: w.rect[2] * w.rect[3]) if wins else None
        win = wait_for(largest, timeout, f"window {name.replace(chr(92), '')} framed by the window manager", app=self)
        win.node, win.menu_bar = node, bar
        return win

    # -- menus
    def open_menu(self, *path, timeout=5):
        """Opens a top-level menu of the menu bar by a click on its title,
        and its submenus by clicks on their items; returns the items of the
        last one (a list of Node)."""
        r = self.root()
        check(r is not None, "the program shows no accessible window")
        bars = r.find_all("menu bar")
        check(bars, "no menu bar is showing")
        tops = [n for n in bars[0].children() if n.role == "menu"]
        top = [n for n in tops if n.name == path[0]]
        check(top, f"no menu {path[0]!r} in the menu bar (there are {[n.name for n in tops]})")
        self.s.click(*top[0].centre)
        menu = top[0]
        for part in path[1:]:
            items = self.menu_items(menu, timeout)
            sub = [n for n in items if n.role == "menu" and n.name == part]
            check(sub, f"no submenu {part!r} in {menu.name!r}: {[n.name for n in items]}")
            return self.open_submenu(sub[0], timeout)
        return self.menu_items(menu, timeout)

    def open_submenu(self, item, timeout=3):
        """Opens a submenu as the pointer does, resting on its item; returns
        its items."""
        self.s.hover(*self._on_screen(item).centre)

        def shown():
            item.acc.clear_cache()
            kids = [n for n in item.children() if n.role in MENU_ITEM_ROLES]
            return kids if kids and kids[0].showing else None
        return wait_for(shown, timeout, f"the items of menu {item.name!r}", app=self)

    def menu_items(self, menu, timeout=5):
        def items():
            menu.acc.clear_cache()
            kids = [n for n in menu.children() if n.role in MENU_ITEM_ROLES]
            return kids if kids and all(n.showing for n in kids[:1]) else None
        return wait_for(items, timeout, f"the items of menu {menu.name!r}", app=self)

    def popup_items(self, timeout=5):
        """The items of the context menu that is open (a menu that is not in
        the menu bar)."""
        def items():
            r = self.root()
            if r is None:
                return None
            in_bar = set()
            for bar in r.find_all("menu bar", showing=False):
                in_bar.update(id(n.acc) for n in bar.walk())
            for m in r.find_all({"menu", "popup menu", "window"}):
                kids = [n for n in m.children() if n.role in MENU_ITEM_ROLES]
                # GTK names the items a moment after it shows them.
                if (kids and kids[0].showing and any(n.name for n in kids)
                        and not self._in_bar(m, r)):
                    return kids
            return None
        return wait_for(items, timeout, "a context menu", app=self)

    @staticmethod
    def _in_bar(node, root):
        a = node.acc
        while a is not None:
            if a.get_role_name() == "menu bar":
                return True
            a = a.get_parent()
        return False

    def _on_screen(self, item):
        # A menu taller than the screen scrolls: the keyboard moves the
        # highlight down until the item is in sight.
        height = self.s.display.size[1]
        for _ in range(200):
            x, y, w, h = item.rect
            if y >= 0 and y + h <= height:
                return item
            self.s.key("Down")
        fail(f"menu item {item.name!r} stays off the screen")

    def choose(self, *path, timeout=5):
        """Clicks a menu item: the menu bar's path of titles, then the item's
        text (a string or a compiled pattern)."""
        items = self.open_menu(*path[:-1], timeout=timeout)
        return self.click_item(items, path[-1], " > ".join(map(str, path[:-1])))

    def click_item(self, items, text, where="the menu"):
        def match(n):
            return n.name == text if isinstance(text, str) else bool(text.fullmatch(n.name))
        hit = [n for n in items if n.role != "separator" and match(n)]
        check(hit, f"no item {text!s} in {where}: {[n.name for n in items if n.name]}")
        item = hit[0]
        # The item object goes with its menu: its name is read while it is there.
        name = item.name
        check(item.enabled, f"the item {name!r} in {where} is disabled")
        # A click that lands while GTK still places a fresh menu is lost, with
        # nothing on screen to tell: the pointer rests on the item first, and
        # a menu still open after the click gets another.
        for attempt in range(3):
            at = self._on_screen(item).centre
            self.s.hover(*at)
            time.sleep(0.1)
            self.s.click(*at)
            try:
                wait_for(item.gone, 2, f"the menu to close after {name!r}")
                return item
            except SessionError:
                pass
        fail(f"the menu stays open after clicks on {name!r}")

    def close_menus(self):
        for _ in range(4):
            r = self.root()
            if r is None or not any(n.role in MENU_ITEM_ROLES - {"menu"} for n in r.find_all(MENU_ITEM_ROLES)):
                return
            self.s.key("Escape")
            time.sleep(0.05)

    def button(self, name, timeout=10):
        """A showing push button (a tool bar button by its tip)."""
        return self.find({"push button", "toggle button"}, name, timeout, f"the button {name!s}")


def describe_status(code):
    if code is None:
        return "still running"
    if code < 0:
        try:
            return f"signal {signal.Signals(-code).name}"
        except ValueError:
            return f"signal {-code}"
    return f"status {code}"


class Window:
    """A top-level X window with its frame from the window manager."""

    def __init__(self, session, wid):
        self.s, self.id = session, wid
        self.node = self.menu_bar = None

    def managed(self):
        out = _run("xprop", "-id", str(self.id), "_NET_FRAME_EXTENTS", check_status=False)
        return "=" in out

    @property
    def name(self):
        return _run("xdotool", "getwindowname", str(self.id), check_status=False).strip()

    @property
    def rect(self):
        """The client area on the screen: x, y, width, height."""
        out = _run("xwininfo", "-id", str(self.id))
        v = {k: int(m) for k, m in re.findall(r"(Absolute upper-left [XY]|Width|Height):\s+(-?\d+)", out)}
        return v["Absolute upper-left X"], v["Absolute upper-left Y"], v["Width"], v["Height"]

    def frame_extents(self):
        out = _run("xprop", "-id", str(self.id), "_NET_FRAME_EXTENTS")
        return tuple(int(n) for n in out.split("=")[1].split(","))

    def close_button(self):
        """The centre of the window manager's close button: openbox puts it
        last at the right of the title bar, a square as high as the bar."""
        x, y, w, h = self.rect
        left, right, top, bottom = self.frame_extents()
        return x + w + right - top // 2 - 1, y - (top + 1) // 2

    def close(self):
        """A click on the title bar's close button."""
        self.s.click(*self.close_button())

    def gone(self, timeout=10):
        def closed():
            out = _run("xwininfo", "-id", str(self.id), check_status=False)
            return "IsViewable" not in out
        wait_for(closed, timeout, f"window {self.id} to close")


class Session:
    def __init__(self, name, shots, command, build, source, timeout):
        self.name, self.shots, self.command = name, shots, command
        self.build, self.source = build, source
        self.scratch = tempfile.mkdtemp(prefix=f"session-{name}-")
        self.home = os.path.join(self.scratch, "home")
        runtime = os.path.join(self.scratch, "run")
        for d in (self.home, runtime):
            os.makedirs(d, mode=0o700)
        self.env = dict(os.environ)
        for k in ("NO_AT_BRIDGE", "NIMBRA_UI_SCRIPT", "NIMBRA_UI_SHOTS", "SESSION_MANAGER"):
            self.env.pop(k, None)
        self.env.update(HOME=self.home, XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                        XDG_DATA_HOME=os.path.join(self.home, ".local/share"),
                        XDG_RUNTIME_DIR=runtime, NIMBRA_REGISTRY=os.path.join(self.scratch, "registry"),
                        GTK_THEME="Adwaita", LC_ALL="C.UTF-8")
        # GTK keeps memory for the life of the process: no leak report.
        asan = self.env.get("ASAN_OPTIONS")
        self.env["ASAN_OPTIONS"] = (asan + ":" if asan else "") + "detect_leaks=0"
        ubsan = self.env.get("UBSAN_OPTIONS")
        self.env["UBSAN_OPTIONS"] = (ubsan + ":" if ubsan else "") + "print_stacktrace=1"
        self.apps = []
        self.display = None
        self.shot_count = 0
        self.current_step = None
        self.missed = []
        self.started = time.monotonic()
        self.deadline = self.started + timeout

    # -- programs
    def start(self, *args, command=None):
        """Starts the session's program (or another command) with more
        arguments; its output goes to program-<n>.log in the shots folder."""
        app = App(self, list(command or self.command) + list(args), len(self.apps) + 1)
        self.apps.append(app)
        return app

    def bin(self, program):
        return os.path.join(self.build, "bin", program)

    def run(self, *args, timeout=60):
        """Runs a helper program to its end (a reader of a written file)."""
        done = subprocess.run(args, capture_output=True, text=True, timeout=timeout, env=self.env)
        return done

    def folder(self, *parts):
        path = os.path.join(self.scratch, *parts)
        os.makedirs(path, exist_ok=True)
        return path

    # -- input
    # The X server takes XTEST events in order, so a move needs no --sync
    # (which waits for a motion that never comes when the pointer is
    # already there).
    def click(self, x, y, button=1, count=1):
        _run("xdotool", "mousemove", str(int(x)), str(int(y)), "click", "--repeat",
             str(count), str(button))

    def hover(self, x, y):
        _run("xdotool", "mousemove", str(int(x)), str(int(y)))

    def drag(self, x0, y0, x1, y1, button=1, steps=8):
        args = ["xdotool", "mousemove", str(int(x0)), str(int(y0)), "mousedown", str(button)]
        for i in range(1, steps + 1):
            args += ["mousemove", str(int(x0 + (x1 - x0) * i / steps)),
                     str(int(y0 + (y1 - y0) * i / steps))]
        _run(*args, "mouseup", str(button))

    def key(self, *keys):
        """Key presses by X keysym names: "Return", "ctrl+s", "alt+f"."""
        _run("xdotool", "key", "--delay", "30", *keys)

    def type(self, text):
        _run("xdotool", "type", "--delay", "10", text)

    # -- checks
    def expect(self, condition, message):
        """A check that lets the session go on: every one that fails is
        listed at the end, and fails the session."""
        if not condition:
            self.missed.append(f"{self.current_step}: {message}")
            print(f"session {self.name}: MISMATCH {message}", flush=True)
        return bool(condition)

    def shot(self, name):
        self.shot_count += 1
        return _grab(os.path.join(self.shots, f"{self.shot_count:02d}-{name}.png"))

    def shot_until(self, name, condition, timeout=10, what=None, app=None):
        """Takes screenshots until condition(shot) holds (a view that redraws
        after an event); returns the shot."""
        self.shot_count += 1
        path = os.path.join(self.shots, f"{self.shot_count:02d}-{name}.png")
        return wait_for(lambda: (lambda shot: shot if condition(shot) else None)(_grab(path)),
                        timeout, what or f"the screen to show {name}", interval=0.2, app=app)

    @contextlib.contextmanager
    def step(self, name):
        """A named part of the session; its name is in the failure report."""
        self.current_step = name
        print(f"session {self.name}: {time.monotonic() - self.started:5.1f} s: {name}", flush=True)
        if time.monotonic() > self.deadline:
            fail("the session ran out of time")
        yield
        for app in self.apps:
            app.check_no_faults()

    def expect_file(self, path, starts_with=None, contains=None):
        check(os.path.isfile(path), f"no file {path}")
        with open(path, "rb") as f:
            data = f.read()
        if starts_with is not None:
            check(data.startswith(starts_with.encode()),
                  f"{path} does not start with {starts_with!r}: {data[:60]!r}")
        if contains is not None:
            for text in [contains] if isinstance(contains, str) else contains:
                check(text.encode() in data, f"{path} does not hold {text!r}")
        return data

    def files_named(self, base, roots=None):
        """Every file of this base name under the roots (the session's
        scratch folder by default)."""
        found = []
        for root in roots or [self.scratch]:
            for d, _, names in os.walk(root):
                found += [os.path.join(d, n) for n in names if n == base]
        return sorted(found)

    def close(self, ok):
        for app in self.apps:
            app.stop()
        if self.display:
            self.display.close()
        if os.environ.get("NIMBRA_SESSION_KEEP"):
            print(f"session {self.name}: scratch folder kept: {self.scratch}")
        else:
            shutil.rmtree(self.scratch, ignore_errors=True)


def main(argv):
    import argparse
    p = argparse.ArgumentParser(prog="scripts/session")
    p.add_argument("--build", default=None)
    p.add_argument("--timeout", type=float, default=240)
    p.add_argument("shots")
    p.add_argument("script")
    p.add_argument("command", nargs=argparse.REMAINDER)
    a = p.parse_args(argv)
    if not a.command:
        p.error("no program to run")
    # The program runs in a scratch folder: a path to it holds from there.
    if "/" in a.command[0]:
        a.command[0] = os.path.abspath(a.command[0])
    source = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    build = os.path.abspath(a.build) if a.build else os.path.dirname(os.path.dirname(os.path.abspath(a.command[0])))
    name = os.path.basename(a.shots.rstrip("/"))
    shutil.rmtree(a.shots, ignore_errors=True)
    os.makedirs(a.shots)
    s = Session(name, os.path.abspath(a.shots), a.command, build, source, a.timeout)

    def out_of_time(*_):
        raise SessionError(f"the session took longer than {a.timeout:g} s")
    signal.signal(signal.SIGALRM, out_of_time)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    signal.alarm(int(a.timeout))
    ok = False
    started = time.monotonic()
    try:
        s.display = Display(s.scratch, s.env)
        # A session file may import helpers beside it.
        sys.path.insert(0, os.path.dirname(os.path.abspath(a.script)))
        scope = dict(globals())
        scope.update(s=s, __file__=os.path.abspath(a.script), __name__="__session__")
        with open(a.script) as f:
            code = compile(f.read(), a.script, "exec")
        exec(code, scope)
        for app in s.apps:
            app.check_no_faults()
        s.current_step = None
        check(not s.missed, f"{len(s.missed)} checks failed:\n  " + "\n  ".join(s.missed))
        ok = True
    except SessionError as e:
        print(f"session {name}: FAILED" + (f" at step \"{s.current_step}\"" if s.current_step else "")
              + f": {e}", file=sys.stderr)
    except Exception:
        import traceback
        traceback.print_exc()
        print(f"session {name}: FAILED" + (f" at step \"{s.current_step}\"" if s.current_step else ""),
              file=sys.stderr)
    finally:
        signal.alarm(0)
        if not ok:
            try:
                if s.display:
                    _grab(os.path.join(s.shots, "failure.png"))
            except Exception:
                pass
            for app in s.apps[-1:]:
                with open(app.log, errors="replace") as f:
                    tail = f.readlines()[-25:]
                print(f"--- last lines of {app.log}:\n" + "".join(tail), file=sys.stderr)
        s.close(ok)
    print(f"session {name}: {'passed' if ok else 'failed'} in {time.monotonic() - started:.1f} s; "
          f"screenshots in {a.shots}")
    return 0 if ok else 1


if __name__ == "__main__":
    # Helpers of a session import this module by name: the same one.
    sys.modules["session"] = sys.modules["__main__"]
    sys.exit(main(sys.argv[1:]))
