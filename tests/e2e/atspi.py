"""The program as a screen reader sees it: AT-SPI over a private accessibility bus.

AccessibilityBus starts a private D-Bus session bus and the accessibility bus launcher on it (which
brings up the accessibility bus and its registry), for programs on one X display. A Qt program
started with `bus.program_env()` in its environment exposes its widgets there; `application(pid)`
finds the program among the registry's applications and returns its root as an Accessible, whose
methods are the calls a screen reader makes: names, roles, states, children, interfaces and the
D-Bus properties of each interface.

`bus.events(interface, member)` records the AT-SPI events of one kind that the programs send, such
as org.a11y.atspi.Event.Object PropertyChange, the signal behind a screen reader's
object:property-change events.

D-Bus is spoken through Debian's python3-dbus (the `dbus` module), with GLib's main loop from
python3-gi to receive signals. Every wait polls against a deadline; every call has a timeout.
"""
import os
import signal
import subprocess

import dbus
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

from x11session import Failure, poll

LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
REGISTRY = "org.a11y.atspi.Registry"
ROOT_PATH = "/org/a11y/atspi/accessible/root"
ACCESSIBLE = "org.a11y.atspi.Accessible"
PROPERTIES = "org.freedesktop.DBus.Properties"
CALL_TIMEOUT_S = 5.0
LINE_START = 5  # ATSPI_TEXT_BOUNDARY_LINE_START

# The AT-SPI state bits a test is likely to ask about (AtspiStateType). Qt sets multi_line on a
# multi-line text and nothing on a single-line one.
STATES = {"editable": 7, "enabled": 8, "focusable": 11, "focused": 12, "multi_line": 17,
          "read_only": 43, "sensitive": 24, "showing": 25, "visible": 30}


def _plain(value):
    """dbus-python's typed values as plain Python ones."""
    if isinstance(value, (dbus.String, dbus.ObjectPath, dbus.Signature)):
        return str(value)
    if isinstance(value, dbus.Boolean):
        return bool(value)
    if isinstance(value, (dbus.Byte, dbus.Int16, dbus.UInt16, dbus.Int32, dbus.UInt32, dbus.Int64,
                          dbus.UInt64)):
        return int(value)
    if isinstance(value, dbus.Double):
        return float(value)
    if isinstance(value, dbus.Struct):
        return tuple(_plain(item) for item in value)
    if isinstance(value, dbus.Array):
        return [_plain(item) for item in value]
    if isinstance(value, dbus.Dictionary):
        return {_plain(key): _plain(item) for key, item in value.items()}
    return value


class AccessibilityBus:
    """A private session bus with the accessibility bus on it, for programs on `display`."""

    def __init__(self, display):
        if not os.access(LAUNCHER, os.X_OK):
            raise Failure(f"{LAUNCHER} is missing (scripts/setup installs at-spi2-core)")
        self._processes = []
        # The session bus: its own process group, so that closing it reaches what it started.
        self.session = self._spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                   display.env)
        self.session_address = self._read_line(self.session, "dbus-daemon's address")
        self.env = dict(display.env, DBUS_SESSION_BUS_ADDRESS=self.session_address)
        self.env.pop("AT_SPI_BUS_ADDRESS", None)
        # The launcher starts the accessibility bus (a second dbus-daemon) and, on first use, the
        # registry; it publishes the bus's address as org.a11y.Bus on the session bus.
        self.launcher = self._spawn([LAUNCHER, "--launch-immediately"], self.env)
        session_bus = dbus.bus.BusConnection(self.session_address)
        self._buses = [session_bus]

        def address():
            try:
                return str(session_bus.call_blocking(
                    "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", "", (),
                    timeout=CALL_TIMEOUT_S))
            except dbus.DBusException:
                return None
        self.address = poll("the accessibility bus's address (org.a11y.Bus.GetAddress)", address)
        self.bus = dbus.bus.BusConnection(self.address, mainloop=DBusGMainLoop())
        self._buses.append(self.bus)

    def _spawn(self, command, env):
        process = subprocess.Popen(command, env=env, stdout=subprocess.PIPE,
                                   stderr=subprocess.DEVNULL, start_new_session=True)
        self._processes.append(process)
        return process

    @staticmethod
    def _read_line(process, what):
        line = process.stdout.readline().decode().strip()
        if not line:
            raise Failure(f"no {what} (exit status {process.poll()})")
        return line

    def program_env(self):
        """Variables for a Qt program that should expose itself on this bus (for
        Display.start's extra_env): the bus is found through the session bus, never through an
        address inherited from the desktop the test runs in."""
        return {"DBUS_SESSION_BUS_ADDRESS": self.session_address,
                "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "AT_SPI_BUS_ADDRESS": None}

    def call(self, name, path, interface, method, signature="", *args):
        """One method call on the accessibility bus; the reply as plain Python values (a single
        value for a one-value reply)."""
        reply = self.bus.call_blocking(name, path, interface, method, signature, args,
                                       timeout=CALL_TIMEOUT_S)
        return _plain(reply)

    def listen(self, event):
        """Tells the registry that this client listens to `event` (such as
        "object:state-changed"), as a screen reader does: Qt's bridge sends only the kinds of
        event some client listens to. Call before the program starts, which reads the list as it
        joins the bus."""
        self.call(REGISTRY, "/org/a11y/atspi/registry", REGISTRY, "RegisterEvent", "sass", event,
                  dbus.Array([], signature="s"), "")

    def events(self, interface, member):
        """An EventLog of the signals `interface`.`member` sent from now on."""
        return EventLog(self.bus, interface, member)

    def screen_reader(self):
        """A ScreenReaderView of the events sent from now on."""
        return ScreenReaderView(self.bus)

    def application(self, pid, timeout=10):
        """The root of the program with process id `pid`, once it has joined the registry."""
        def find():
            for name, path in self.call(REGISTRY, ROOT_PATH, ACCESSIBLE, "GetChildren"):
                try:
                    owner_pid = self.call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                          "org.freedesktop.DBus", "GetConnectionUnixProcessID",
                                          "s", name)
                except dbus.DBusException:
                    continue
                if owner_pid == pid:
                    return Accessible(self, name, path)
            return None
        return poll(f"process {pid} among the accessibility registry's applications", find,
                    timeout=timeout, interval=0.1)

    def close(self):
        for bus in self._buses:
            bus.close()
        for process in reversed(self._processes):
            try:
                os.killpg(process.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
            process.stdout.close()


class EventLog:
    """Signals of one kind as they arrive: (sender, object path, arguments as plain values)."""

    def __init__(self, bus, interface, member):
        self.events = []
        self._match = bus.add_signal_receiver(self._record, signal_name=member,
                                              dbus_interface=interface, path_keyword="path",
                                              sender_keyword="sender")

    def _record(self, *arguments, path=None, sender=None):
        self.events.append((str(sender), str(path), tuple(_plain(value) for value in arguments)))

    def wait_for(self, what, matches, timeout=10, since=0):
        """The first event from the since-th on for which matches(sender, path, arguments) holds,
        waiting for it."""
        context = GLib.MainContext.default()

        def probe():
            while context.iteration(False):
                pass
            return next((event for event in self.events[since:] if matches(*event)), None)
        return poll(what, probe, timeout=timeout)

    def mark(self):
        """Where the events from now on start, for wait_for's since."""
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass
        return len(self.events)

    def close(self):
        self._match.remove()


class ScreenReaderView:
    """What a screen reader that follows focus events as Orca 43 does makes of the events, in the
    order they are sent: the object it follows is the last one whose focused state was set, and it
    says a new description only for that object (Orca drops the others as "for object other than
    the locusOfFocus")."""

    def __init__(self, bus):
        self.focus = None  # (sender, path) of the last object to gain the focus
        self.said = []  # (sender, path, description) said, in order
        self.unsaid = []  # the same, dropped for an object the reader did not follow
        self._match = bus.add_signal_receiver(
            self._record, dbus_interface="org.a11y.atspi.Event.Object", path_keyword="path",
            sender_keyword="sender", member_keyword="member")

    def _record(self, *arguments, path=None, sender=None, member=None):
        kind, detail = str(arguments[0]), int(arguments[1])
        source = (str(sender), str(path))
        if member == "StateChanged" and kind == "focused" and detail == 1:
            self.focus = source
        elif member == "PropertyChange" and kind == "accessible-description":
            text = str(_plain(arguments[3]))
            if text:
                (self.said if source == self.focus else self.unsaid).append((*source, text))

    def mark(self):
        """Where what is said from now on starts, for wait_said's since."""
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass
        return len(self.said), len(self.unsaid)

    def wait_said(self, accessible, text, since, timeout=10):
        """Waits for `text` to be said for `accessible`, from `since` (a mark) on; fails at once
        when it was sent for an object the reader was not following."""
        context = GLib.MainContext.default()
        wanted = (accessible.name, accessible.path, text)

        def probe():
            while context.iteration(False):
                pass
            if wanted in self.unsaid[since[1]:]:
                raise Failure(f"{text!r} was sent while a screen reader followed {self.focus}, "
                              f"not {accessible!r}")
            return True if wanted in self.said[since[0]:] else None
        poll(f"{text!r} said for {accessible!r}", probe, timeout=timeout)

    def close(self):
        self._match.remove()


class Accessible:
    """One object of a program's accessible tree: a bus name and an object path."""

    def __init__(self, bus, name, path):
        self.bus = bus
        self.name = name
        self.path = path

    def __eq__(self, other):
        return isinstance(other, Accessible) and (self.name, self.path) == (other.name, other.path)

    def __hash__(self):
        return hash((self.name, self.path))

    def __repr__(self):
        return f"<{self.role_name()} {self.accessible_name()!r} at {self.path}>"

    def call(self, interface, method, signature="", *args):
        return self.bus.call(self.name, self.path, interface, method, signature, *args)

    # Properties, through org.freedesktop.DBus.Properties.
    def get(self, interface, name):
        return self.call(PROPERTIES, "Get", "ss", interface, name)

    def get_all(self, interface):
        return self.call(PROPERTIES, "GetAll", "s", interface)

    # org.a11y.atspi.Accessible.
    def accessible_name(self):
        return self.get(ACCESSIBLE, "Name")

    def description(self):
        return self.get(ACCESSIBLE, "Description")

    def child_count(self):
        return self.get(ACCESSIBLE, "ChildCount")

    def parent(self):
        name, path = self.get(ACCESSIBLE, "Parent")
        return Accessible(self.bus, name, path)

    def children(self):
        return [Accessible(self.bus, name, path)
                for name, path in self.call(ACCESSIBLE, "GetChildren")]

    def child_at(self, index):
        name, path = self.call(ACCESSIBLE, "GetChildAtIndex", "i", index)
        return Accessible(self.bus, name, path)

    def role(self):
        return self.call(ACCESSIBLE, "GetRole")

    def role_name(self):
        return self.call(ACCESSIBLE, "GetRoleName")

    def interfaces(self):
        return self.call(ACCESSIBLE, "GetInterfaces")

    def states(self):
        """The names (from STATES) of the state bits that are set."""
        words = self.call(ACCESSIBLE, "GetState")
        bits = sum(word << (32 * index) for index, word in enumerate(words))
        return {state for state, bit in STATES.items() if bits >> bit & 1}

    def text(self):
        """The whole text of an object with org.a11y.atspi.Text."""
        count = self.get("org.a11y.atspi.Text", "CharacterCount")
        return self.call("org.a11y.atspi.Text", "GetText", "ii", 0, count)

    def caret_offset(self):
        return self.get("org.a11y.atspi.Text", "CaretOffset")

    def attribute_run(self, offset):
        """The text attributes around `offset` and the run of characters that shares them, as
        (attributes, start, end)."""
        return tuple(self.call("org.a11y.atspi.Text", "GetAttributeRun", "ib", offset, False))

    def line_as_read(self):
        """The caret's line as Orca 43 says it when the focus comes to a text or a click moves
        its caret: the line around the caret (asked at the last character when the caret is at
        the end), then, to find the line's languages, its attribute runs joined into ranges, the
        text of which is said."""
        count = self.get("org.a11y.atspi.Text", "CharacterCount")
        if count == 0:
            return ""
        offset = max(0, self.caret_offset())
        if offset == count:
            offset -= 1
        if count == 1:
            line = self.call("org.a11y.atspi.Text", "GetText", "ii", offset, offset + 1)
            start = offset
        else:
            line, start, _ = self.call("org.a11y.atspi.Text", "GetTextAtOffset", "iu", offset,
                                       LINE_START)
        line = line.rstrip("\n").rstrip("\r")
        end = start + len(line)
        ranges, at = [], start
        while at < end:
            attributes, run_start, run_end = self.attribute_run(at)
            language = attributes.get("language", "")
            if ranges and ranges[-1][2] == language:
                ranges[-1][1] = run_end
            else:
                ranges.append([max(run_start, at), run_end, language])
            at = max(run_end, at + 1)
        return "".join(self.call("org.a11y.atspi.Text", "GetText", "ii", max(first, start),
                                 min(last, end)) for first, last, _ in ranges)

    def walk(self, limit=500):
        """This object and every descendant, depth first, each once."""
        seen, stack, found = set(), [self], []
        while stack:
            node = stack.pop()
            if node in seen:
                continue
            seen.add(node)
            found.append(node)
            if len(found) > limit:
                raise Failure(f"more than {limit} accessible objects under {self.path}")
            stack.extend(reversed(node.children()))
        return found

    def find(self, role_name=None, name=None):
        """The descendants with the given role name and/or accessible name."""
        return [node for node in self.walk()
                if (role_name is None or node.role_name() == role_name)
                and (name is None or node.accessible_name() == name)]
