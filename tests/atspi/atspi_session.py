"""The program as a screen reader meets it: a session of its own over AT-SPI.

A test script calls run_in_session(main): the script runs again inside a
private session bus (dbus-run-session), under an X server of its own on a free
display (Xvfb -displayfd); main(session) then starts the real program with its
accessibility bridge on and reads and drives it through pyatspi, as assistive
technology does. Only when the session bus or the accessibility bus cannot
start is the test skipped (exit code SKIP), with the reason on stderr; every
other failure, a missing X server included, fails.

Reusable pieces for a test: Session.start_program() (the program in a program
folder of its own, its main window given the keyboard), find() / find_all()
over the accessible tree, texts() of a node (name, description, text),
lines_of() a text view and items_of() a list, select_page(), type_text(),
set_text(), press(), press_key(), focus_window(), and EventLog for what a
screen reader is told.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
_INSIDE = "TIRVALONA_ATSPI_INSIDE"


def skip(reason):
    print(f"SKIP: {reason}", file=sys.stderr)
    sys.exit(SKIP)


def fail(reason):
    print(f"FAIL: {reason}", file=sys.stderr)
    sys.exit(1)


def run_in_session(main):
    """Runs main(Session) inside a private session bus and an X server."""
    if os.environ.get(_INSIDE) != "1":
        _rerun_inside_bus()
    try:
        import gi

        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi  # noqa: F401
        import pyatspi  # noqa: F401
    except (ImportError, ValueError) as error:
        # Not a bus that failed: the packages are missing, which fails.
        fail(f"pyatspi is missing ({error}): install python3-pyatspi and gir1.2-atspi-2.0")
    with Session() as session:
        main(session)
    print("atspi: all checks passed")


def _rerun_inside_bus():
    runner = shutil.which("dbus-run-session")
    if not runner:
        fail("dbus-run-session is not installed (package dbus-daemon)")
    probe = subprocess.run([runner, "--", "true"], capture_output=True, text=True, timeout=30)
    if probe.returncode != 0:
        skip(f"no session bus could start: {probe.stderr.strip()}")
    env = dict(os.environ, **{_INSIDE: "1"})
    # The bus is the script's own: no address from outside may leak in.
    env.pop("AT_SPI_BUS_ADDRESS", None)
    result = subprocess.run([runner, "--", sys.executable] + sys.argv, env=env)
    sys.exit(result.returncode)


class Session:
    """An X server and the accessibility bus of the running session bus."""

    def __init__(self):
        self.display = None
        self._xvfb = None
        self._program = None
        self._folder = None

    def __enter__(self):
        self._start_x_server()
        self._start_accessibility_bus()
        return self

    def __exit__(self, *exc):
        if self._program and self._program.poll() is None:
            self._program.terminate()
            try:
                self._program.wait(10)
            except subprocess.TimeoutExpired:
                self._program.kill()
        if self._xvfb:
            self._xvfb.terminate()
            self._xvfb.wait(10)
        if self._folder:
            shutil.rmtree(self._folder, ignore_errors=True)
        return False

    def _start_x_server(self):
        xvfb = shutil.which("Xvfb")
        if not xvfb:
            fail("Xvfb is not installed (package xvfb)")
        # Servers started at once may race for a display number: the loser
        # ends, and another try finds the next free one.
        for _ in range(5):
            read_end, write_end = os.pipe()
            server = subprocess.Popen(
                [xvfb, "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_end,),
                stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL,
            )
            os.close(write_end)
            with os.fdopen(read_end, "rb") as pipe:
                number = pipe.readline().strip()
            display = ":" + number.decode()
            if number and self._answers(display) and server.poll() is None:
                self._xvfb, self.display = server, display
                os.environ["DISPLAY"] = display
                return
            server.terminate()
            server.wait(10)
        fail("Xvfb could not start")

    @staticmethod
    def _answers(display):
        probe = subprocess.run(["xwininfo", "-root", "-display", display], capture_output=True, timeout=30)
        return probe.returncode == 0

    def _start_accessibility_bus(self):
        # at-spi2-core's bus launcher starts on the first request (D-Bus
        # activation) and the registry with it; the registry types the keys
        # on this X server.
        subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
             "org.freedesktop.DBus.UpdateActivationEnvironment", f"dict:string:string:DISPLAY,{self.display}"],
            capture_output=True, check=True, timeout=30,
        )
        address = subprocess.run(
            ["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.a11y.Bus.GetAddress"],
            capture_output=True, text=True, timeout=30,
        )
        if address.returncode != 0 or not address.stdout.strip():
            skip(f"the accessibility bus could not start: {address.stderr.strip()}")

    def start_program(self, binary, files=()):
        """Starts the GUI program from a copy of its folder; returns its accessible application."""
        import pyatspi

        self._folder = tempfile.mkdtemp(prefix="tirvalona-atspi-")
        shutil.copy2(binary, self._folder)
        skins = os.path.join(os.path.dirname(binary), "Skins")
        if os.path.isdir(skins):
            shutil.copytree(skins, os.path.join(self._folder, "Skins"))
        for name, content in files:
            with open(os.path.join(self._folder, name), "wb") as f:
                f.write(content)
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self._program = subprocess.Popen([os.path.join(self._folder, os.path.basename(binary))], env=env)
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            if self._program.poll() is not None:
                raise AssertionError(f"the program ended at start with code {self._program.returncode}")
            desktop = pyatspi.Registry.getDesktop(0)
            for app in desktop:
                if app is not None and app.get_process_id() == self._program.pid:
                    frame = find(app, role=pyatspi.ROLE_FRAME)
                    if frame and frame.getState().contains(pyatspi.STATE_SHOWING):
                        focus_window(frame.name)
                        wait_for(lambda: frame.getState().contains(pyatspi.STATE_ACTIVE), "the main window active")
                        return app
            time.sleep(0.2)
        raise AssertionError("the program's windows never appeared over AT-SPI")

    def path(self, name):
        return os.path.join(self._folder, name)


# The accessible tree.

def texts(node):
    """The name, description and text a screen reader can read of a node."""
    result = {"name": node.name or "", "description": node.description or "", "text": ""}
    try:
        text = node.queryText()
        result["text"] = text.getText(0, text.characterCount)
    except NotImplementedError:
        pass
    return result


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def find_all(root, role=None, name=None, showing=None):
    import pyatspi

    found = []
    for node in walk(root):
        if role is not None and node.getRole() != role:
            continue
        if name is not None and node.name != name:
            continue
        if showing is not None and node.getState().contains(pyatspi.STATE_SHOWING) != showing:
            continue
        found.append(node)
    return found


def find(root, **criteria):
    found = find_all(root, **criteria)
    return found[0] if found else None


def wait_for(condition, what, timeout=10):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.1)
    raise AssertionError(f"timed out waiting for {what}")


# Acting as a user.

def press(node):
    """The node's default action, as a screen reader's activation does."""
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click", "SetFocus"):
            action.doAction(i)
            return
    action.doAction(0)


def select_page(app, caption):
    import pyatspi

    tab = find(app, role=pyatspi.ROLE_PAGE_TAB, name=caption)
    assert tab is not None, f"no tab {caption!r}"
    press(tab)
    # The notebook's pages are named after their tabs.
    wait_for(lambda: find(app, role=pyatspi.ROLE_FILLER, name=caption, showing=True), f"page {caption!r} shown")


def focus_window(title):
    """Gives the program's window titled so the keyboard, as a window manager
    would; the session's X server has none."""
    import ctypes
    import ctypes.util

    tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True, check=True).stdout
    ids = [wid for wid in re.findall(r'^\s*(0x[0-9a-f]+) "' + re.escape(title) + '"', tree, re.MULTILINE)
           if "IsViewable" in subprocess.run(["xwininfo", "-id", wid], capture_output=True, text=True).stdout]
    assert len(ids) == 1, f"{len(ids)} windows titled {title!r} are shown"
    xlib = ctypes.CDLL(ctypes.util.find_library("X11"))
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = xlib.XOpenDisplay(None)
    assert display, "no connection to the X server"
    revert_to_parent, current_time = 2, 0
    xlib.XSetInputFocus(display, int(ids[0], 16), revert_to_parent, current_time)
    xlib.XCloseDisplay(display)
    return ids[0]


RETURN = 0xFF0D
DOWN = 0xFF54
END = 0xFF57


def set_text(field, text):
    """Puts the text into the field through its editable text, as a screen
    reader's own input does: for fields whose completion rewrites typing."""
    import pyatspi

    field.queryComponent().grabFocus()
    wait_for(lambda: field.getState().contains(pyatspi.STATE_FOCUSED), f"focus in {field.name!r}")
    field.queryEditableText().setTextContents(text)
    wait_for(lambda: texts(field)["text"] == text, f"{text!r} put into {field.name!r}")


def press_key(keysym):
    from gi.repository import Atspi

    Atspi.generate_keyboard_event(keysym, None, Atspi.KeySynthType.SYM)


def type_text(field, text):
    """Focuses the field and types over what it holds, key by key."""
    import pyatspi
    from gi.repository import Atspi

    field.queryComponent().grabFocus()
    wait_for(lambda: field.getState().contains(pyatspi.STATE_FOCUSED), f"focus in {field.name!r}")
    # Typing replaces what is selected: select it all first.
    held = field.queryText()
    if held.characterCount:
        held.addSelection(0, held.characterCount)
        wait_for(lambda: held.getNSelections() == 1, f"the text of {field.name!r} selected")
    for char in text:
        # An ASCII character's key symbol is its code.
        Atspi.generate_keyboard_event(ord(char), None, Atspi.KeySynthType.SYM)
    try:
        wait_for(lambda: texts(field)["text"] == text, f"{text!r} typed into {field.name!r}")
    except AssertionError as error:
        raise AssertionError(f"{error}: it holds {texts(field)['text']!r}") from None


def lines_of(node):
    """The lines of a node's text, read line by line as a screen reader reads them."""
    from gi.repository import Atspi

    text = node.queryText()
    lines, offset = [], 0
    while offset < text.characterCount:
        line, start, end = text.getTextAtOffset(offset, Atspi.TextBoundaryType.LINE_START)
        if end <= offset:
            break
        lines.append(line.rstrip("\n"))
        offset = end
    return lines


def items_of(node):
    """The names of a list's items, in order."""
    return [node.getChildAtIndex(i).name for i in range(node.childCount)]


class EventLog:
    """The AT-SPI events of the given kinds ("object:text-changed"), as a
    screen reader is told of them: (kind, source's name, source's description)."""

    def __init__(self, *kinds):
        import pyatspi

        self.events = []
        self._kinds = kinds
        pyatspi.Registry.registerEventListener(self._record, *kinds)

    def _record(self, event):
        source = event.source
        self.events.append((event.type, source.name if source else None, source.description if source else None))

    def wait_for(self, wanted, what, timeout=10):
        """Waits until an event answers wanted(kind, name, description)."""
        from gi.repository import GLib

        context = GLib.MainContext.default()

        def heard():
            while context.pending():
                context.iteration(False)
            return any(wanted(*event) for event in self.events)

        return wait_for(heard, what, timeout)

    def close(self):
        import pyatspi

        pyatspi.Registry.deregisterEventListener(self._record, *self._kinds)
