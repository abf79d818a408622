#!/usr/bin/env python3
"""The calculator as a screen reader and other accessibility clients see it, over AT-SPI.

usage: pekano_atspi_e2e.py <path to pekano>

Starts a private Xvfb with a window manager, a private session bus with the accessibility bus on
it, and the program with Qt's accessibility switched on, listening to state changes as a screen
reader does. Walks the program's whole accessible tree; on every object reads every property of
every interface the object has with org.freedesktop.DBus.Properties.GetAll and checks it against
Get, property by property; sends calls with too few arguments and calls to interfaces the object
lacks; checks that a status message shown in the title reaches a screen reader as the line's new
description; checks that a screen reader reads the whole line when the focus comes back to it
after a keypad key and after the error box, and each line Up and Down bring back; checks each
menu command's key binding, and that each
command, by mouse, shortcut or the keyboard's way through the menu bar, tells a screen reader what
it did, with a screen reader that follows focus events as Orca does following the line when it is
said; that a paste too long for the line is refused and said; then checks that the program still answers, over the bus and at the keyboard, and that
what it says there follows what the window shows.
"""
import os
import subprocess
import sys

import dbus

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi import ACCESSIBLE, PROPERTIES, AccessibilityBus  # noqa: E402
from pekano_window import (PASTE_TOO_LONG, PROMPT, PekanoWindow,  # noqa: E402
                           close_by_the_menu, picture_on_failure)
from x11session import Display, Failure, end_program, poll, run_session  # noqa: E402

FAILURE_PICTURE = "pekano-atspi-failure.png"
INVALID_ARGS = "org.freedesktop.DBus.Error.InvalidArgs"
UNKNOWN_INTERFACE = "org.freedesktop.DBus.Error.UnknownInterface"


def step(text):
    print(f"-- {text}", flush=True)


def check(condition, message):
    if not condition:
        raise Failure(message)


class Survival:
    """Turns a call the program did not live through into a failure that says so."""

    # What the bus answers for a program that went away while the call was under way.
    GONE = ("org.freedesktop.DBus.Error.NoReply", "org.freedesktop.DBus.Error.ServiceUnknown")

    def __init__(self, process):
        self.process = process

    def died(self, error):
        """Whether the program has ended; after an answer that says it went away, waits for the
        end to be seen."""
        if error.get_dbus_name() in self.GONE:
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                pass
        return self.process.poll() is not None

    def __call__(self, what, call):
        try:
            return call()
        except dbus.DBusException as error:
            if self.died(error):
                raise Failure(f"the program died (exit status {self.process.returncode}) on "
                              f"{what}") from None
            raise Failure(f"{what}: {error.get_dbus_name()}: {error.get_dbus_message()}") from None


def every_property_of_every_object(app, survive):
    step("GetAll on every interface of every object, each value as Get reads it")
    objects = survive("walking the tree with GetChildren", app.walk)
    read = 0
    for node in objects:
        interfaces = survive(f"GetInterfaces on {node.path}", node.interfaces)
        check(ACCESSIBLE in interfaces, f"{node.path} lacks {ACCESSIBLE}: {interfaces}")
        for interface in interfaces:
            values = survive(f"GetAll({interface}) on {node.path}",
                             lambda: node.get_all(interface))
            for name, value in values.items():
                single = survive(f"Get({interface}, {name}) on {node.path}",
                                 lambda: node.get(interface, name))
                check(single == value, f"{node.path} {interface}.{name}: GetAll says {value!r}, "
                                       f"Get says {single!r}")
            read += len(values)
        accessible = values_of(node, survive)
        check({"Name", "Description", "Parent", "ChildCount"} <= accessible.keys(),
              f"{node.path}: GetAll({ACCESSIBLE}) gave only {sorted(accessible)}")
        children = node.children()
        check(accessible["ChildCount"] == len(children),
              f"{node.path}: ChildCount {accessible['ChildCount']}, {len(children)} children")
        for child in children:
            check(child.parent() == node, f"{child.path}: Parent is not {node.path}")
    print(f"   {len(objects)} objects, {read} property values")
    return objects


def values_of(node, survive):
    return survive(f"GetAll({ACCESSIBLE}) on {node.path}", lambda: node.get_all(ACCESSIBLE))


def expression_line(objects):
    """The one editable text that is not the multi-line history box."""
    lines = [node for node in objects if "org.a11y.atspi.EditableText" in node.interfaces()
             and "multi_line" not in node.states()]
    check(len(lines) == 1, f"expected one single-line editable text, found {lines}")
    return lines[0]


def malformed_calls(app, objects, survive):
    step("calls with too few arguments, or to a missing interface, are refused")
    window = app.children()[0]
    line = expression_line(objects)
    button = next(node for node in objects if node.role_name() == "push button")
    # (object, interface, method, signature, arguments, expected error)
    cases = [
        (app, PROPERTIES, "GetAll", "", (), INVALID_ARGS),
        (window, PROPERTIES, "Get", "s", (ACCESSIBLE,), INVALID_ARGS),
        (app, PROPERTIES, "Set", "ss", ("org.a11y.atspi.Application", "Id"), INVALID_ARGS),
        (window, ACCESSIBLE, "GetChildAtIndex", "", (), INVALID_ARGS),
        (window, "org.a11y.atspi.Component", "GetExtents", "", (), INVALID_ARGS),
        (button, "org.a11y.atspi.Action", "DoAction", "", (), INVALID_ARGS),
        (line, "org.a11y.atspi.Text", "GetText", "i", (0,), INVALID_ARGS),
        (line, "org.a11y.atspi.EditableText", "CopyText", "i", (0,), INVALID_ARGS),
        (button, PROPERTIES, "GetAll", "s", ("org.a11y.atspi.Text",), UNKNOWN_INTERFACE),
        (button, "org.a11y.atspi.EditableText", "CopyText", "ii", (0, 1), UNKNOWN_INTERFACE),
    ]
    for node, interface, method, signature, arguments, expected in cases:
        what = f"{interface}.{method}{arguments} on {node.path}"
        try:
            node.call(interface, method, signature, *arguments)
            raise Failure(f"{what} was answered")
        except dbus.DBusException as error:
            check(not survive.died(error),
                  f"the program died (exit status {survive.process.returncode}) on {what}")
            check(error.get_dbus_name() == expected,
                  f"{what}: {error.get_dbus_name()}, expected {expected}")


# The keypad's keys as a screen reader names them and, where the name leaves a key's work unclear,
# describes them.
KEYS = {
    **{digit: "" for digit in "1234567890"},
    "小数点": "",
    "足す": "",
    "引く": "",
    "掛ける": "",
    "割る": "",
    "開き括弧": "",
    "閉じ括弧": "",
    "計算": "式を計算して答えを表示します",
    "一文字消去": "カーソルの前の一文字を消します",
    "全消去": "式をすべて消します",
}
KEYPAD_NAME = "キーボード"

# What a screen reader says for each control: its name and its description.
CONTROL_NAMES = {
    ("text", "式"): "",
    ("menu bar", "メニュー"): "",
    **{("push button", name): description for name, description in KEYS.items()},
}


def controls_have_japanese_names(app, window, display):
    step("every control has a Japanese name, and a description where the name is unclear")
    window.menu("式の消去")
    display.type("1+2")
    display.key("Return")
    window.expect_line("1+2=3")
    display.type("+")  # the answer goes into the history box, which shows from now on
    window.expect_line("1+2+")
    expected = dict(CONTROL_NAMES)
    expected[("text", "履歴")] = ""
    expected[("scroll bar", "履歴のスクロールバー")] = ""

    def seen():
        found = {(node.role_name(), node.accessible_name()): node.description()
                 for node in app.walk()}
        return found if all(key in found for key in expected) else None
    found = poll("the history box in the accessible tree", seen)
    for (role, name), description in expected.items():
        check(found[(role, name)] == description,
              f"the {role} {name!r} is described as {found[(role, name)]!r}")
    controls = ("text", "push button", "frame", "menu bar", "menu item", "scroll bar")
    unnamed = [key for key in found if key[0] in controls and not key[1]]
    check(not unnamed, f"controls without a name: {unnamed}")
    keypad_is_named_and_holds_the_keys(app)


def keypad_is_named_and_holds_the_keys(app):
    """The keypad is the one object whose children are the keys. It is known by that rather than
    by its role, which Qt names differently from one version to the next (a frame in Qt 6.4, a
    panel in 6.8)."""
    def key_names(node):
        return {child.accessible_name() for child in node.children()
                if child.role_name() == "push button"}
    holders = [node for node in app.walk() if key_names(node) >= KEYS.keys()]
    check(len(holders) == 1, f"expected one object holding the keys, found {holders}")
    keypad = holders[0]
    check(keypad.accessible_name() == KEYPAD_NAME and keypad.description() == "",
          f"the keypad reads as {keypad!r} described as {keypad.description()!r}, "
          f"expected the name {KEYPAD_NAME!r}")
    check(key_names(keypad) == KEYS.keys(),
          f"the keypad holds more than its keys: {sorted(key_names(keypad) - KEYS.keys())}")


def status_messages_reach_a_screen_reader(bus, app, window, display):
    def paste(text):
        display.set_clipboard(text)
        display.key("ctrl+v")

    line = expression_line(app.walk())
    cases = (("typed 5*", lambda: display.type("5*"), "式の最後に記号があります。"),
             ("a pasted spreadsheet column", lambda: paste("1,200\n3,400\n5,600"),
              "数の間の「改行」は読めません。"))
    for how, enter, message in cases:
        step(f"{how}: the status message in the title becomes the line's description, sent as "
             "spoken text")
        changes = bus.events("org.a11y.atspi.Event.Object", "PropertyChange")
        try:
            window.menu("式の消去")
            enter()
            display.key("Return")
            window.wait_title("Pekano  " + message)

            def told(sender, path, arguments):
                return (sender, path) == (line.name, line.path) and \
                    arguments[:4] == ("accessible-description", 0, 0, message)
            changes.wait_for(f"the line's description {message!r} in a PropertyChange event", told)
            check(line.description() == message,
                  f"the line's description reads {line.description()!r} over AT-SPI")

            step("the status message goes from the line's description once the line is corrected")
            display.type("3")
            poll("the status message gone from the line's description",
                 lambda: True if line.description() == "" else None)
            window.wait_title("Pekano  " + message)  # the title keeps it
        finally:
            changes.close()


def the_whole_line_reaches_a_screen_reader(bus, app, window, display):
    step("a screen reader reads the whole line when the focus comes back to it")
    line = expression_line(app.walk())
    states = bus.events("org.a11y.atspi.Event.Object", "StateChanged")

    def focus_back(since, after_what):
        """Waits for the line to take the focus again, then reads it as a screen reader does
        at that moment."""
        states.wait_for(f"the focus back in the line after {after_what}",
                        lambda sender, path, arguments: (sender, path) == (line.name, line.path)
                        and arguments[:2] == ("focused", 1), since=since)
        return line.line_as_read()

    def every_run_holds_its_offset():
        text = line.text()
        for offset in range(len(text)):
            _, start, end = line.attribute_run(offset)
            check(start <= offset < end,
                  f"the attribute run at {offset} of {text!r} is {start}..{end}")
    try:
        window.menu("式の消去")
        window.toggle_keypad()
        # (key, the line after it)
        for key, expected in (("8", "8"), ("×", "8*"), ("3", "8*3"), ("＝", "8*3=24")):
            since = states.mark()
            window.button(key)
            read = focus_back(since, f"the keypad key {key}")
            check(read == expected, f"after the keypad key {key} a screen reader reads {read!r}, "
                                    f"the line is {expected!r}")
        every_run_holds_its_offset()
        window.toggle_keypad()

        window.menu("式の消去")
        display.type("1/0")
        since = states.mark()
        display.key("Return")
        states.wait_for("the focus on the error box's button",
                        lambda sender, path, arguments: sender == line.name
                        and path != line.path and arguments[:2] == ("focused", 1), since=since)
        since = states.mark()
        display.key("Return")
        read = focus_back(since, "the error box")
        check(read == "1/0", f"after the error box a screen reader reads {read!r}, the line is "
                             f"'1/0'")
    finally:
        states.close()


def a_recalled_line_reaches_a_screen_reader(bus, app, window, display):
    step("a screen reader reads each line Up and Down bring back, whole")
    line = expression_line(app.walk())
    carets = bus.events("org.a11y.atspi.Event.Object", "TextCaretMoved")
    try:
        window.answer_afresh(("1+2", "3*4", "10-5"))
        display.type("7+")
        # Three and four characters in turn, and two of the same length one after the other.
        for key, expected in (("Up", "10-5"), ("Up", "3*4"), ("Up", "1+2"), ("Down", "3*4"),
                              ("Down", "10-5"), ("Down", "7+")):
            since = carets.mark()
            display.key(key)
            # Orca says the caret's line when the caret moves after Up or Down.
            carets.wait_for(f"the caret moving in the line after {key}",
                            lambda sender, path, arguments: (sender, path) == (line.name,
                                                                               line.path),
                            since=since)
            read = poll(f"the line {expected!r} over AT-SPI",
                        lambda: line.line_as_read() if line.text() == expected else None)
            check(read == expected, f"after {key} a screen reader reads {read!r}, the line is "
                                    f"{expected!r}")
    finally:
        carets.close()


# Each menu command's key binding, as a screen reader reads it.
KEY_BINDINGS = {"閉じる": "Ctrl+Q", "式の消去": "Esc", "式の貼り付け": "Ctrl+Shift+V",
                "答えのコピー": "Ctrl+Shift+C", "履歴の消去": "Ctrl+Shift+D",
                "キーボードの表示": "Ctrl+Shift+K"}


def menu_commands_are_announced(bus, app, window, display):
    step("each menu command names its shortcut, and says what it did, by mouse and keyboard")
    for item in app.find(role_name="menu item"):
        binding = item.call("org.a11y.atspi.Action", "GetKeyBinding", "i", 0)
        check(binding == KEY_BINDINGS[item.accessible_name()],
              f"the menu item {item.accessible_name()} gives the key binding {binding!r}")
    line = expression_line(app.walk())
    changes = bus.events("org.a11y.atspi.Event.Object", "PropertyChange")
    reader = bus.screen_reader()

    def said(text, since, heard_from):
        """Waits for `text` to be sent as the line's description, after an empty one (which has a
        screen reader say a repeated text again), and to be said: a screen reader following the
        focus follows the line."""
        def told(sender, path, arguments):
            return (sender, path) == (line.name, line.path) and \
                arguments[:4] == ("accessible-description", 0, 0, text)
        changes.wait_for(f"{text!r} said", told, since=since)
        found = [arguments[3] for sender, path, arguments in changes.events[since:]
                 if (sender, path) == (line.name, line.path)
                 and arguments[0] == "accessible-description"]
        check(found[-2:] == ["", text], f"the descriptions sent were {found!r}")
        reader.wait_said(line, text, heard_from)
        check(reader.focus == (line.name, line.path),
              f"a screen reader follows {reader.focus}, not the line, after {text!r}")

    def menu(caption):
        return lambda: window.menu(caption)

    def keys(*names):
        return lambda: display.key(*names)
    try:
        window.menu("式の消去")
        display.type("1+2")
        display.key("Return")
        window.expect_line("1+2=3")
        display.type("4")  # the answer goes into the history box
        display.key("Return")
        window.expect_line("1+24=25")
        display.set_clipboard("5")
        # (what the user does, what a screen reader says)
        cases = [
            (menu("答えのコピー"), "答え「25」をコピーしました。"),
            (keys("F10", "Right", "Right", "Right", "Right", "Return"),
             "答え「25」をコピーしました。"),
            (menu("履歴の消去"), "履歴を消去しました。"),
            (keys("ctrl+shift+d"), "履歴を消去しました。"),
            (menu("式の消去"), "式を消去しました。"),
            (keys("ctrl+shift+c"), "コピーする答えがありません。"),
            (menu("式の貼り付け"), "式を貼り付けました。"),
            (keys("Escape"), "式を消去しました。"),
            (keys("ctrl+shift+k"), "キーボードを表示しました。"),
            (menu("キーボードの表示"), "キーボードを非表示にしました。"),
            (keys("F10", "Right", "Right", "Return"), "式を消去しました。"),
        ]
        for act, text in cases:
            since, heard_from = changes.mark(), reader.mark()
            act()
            said(text, since, heard_from)
        display.set_clipboard("")
        since, heard_from = changes.mark(), reader.mark()
        display.key("ctrl+shift+v")
        said("貼り付ける式がありません。", since, heard_from)
        display.settled_geometry(window.id)  # the keypad back in

        step("a paste the line cannot hold is refused, and a screen reader hears why")
        display.set_clipboard("1+" * 20_000)
        since, heard_from = changes.mark(), reader.mark()
        window.menu("式の貼り付け")
        said("貼り付ける式が長すぎます。", since, heard_from)
        window.wait_title(PASTE_TOO_LONG)
        check(line.description() == "貼り付ける式が長すぎます。",
              f"the line's description reads {line.description()!r}")
        display.type("7")
        poll("the refused paste's message gone from the line's description",
             lambda: True if line.description() == "" else None)
    finally:
        reader.close()
        changes.close()


def still_answers(app, window, display, survive):
    step("the program still answers over the bus and at the keyboard")
    check(survive("Get(Name) on the root", app.accessible_name) == "pekano",
          "the application's accessible name is not the program's name")
    frame = app.children()[0]
    check(frame.role_name() == "frame" and frame.accessible_name() == window.title(),
          f"the window reads as {frame!r}, its title is {window.title()!r}")
    window.menu("式の消去")
    display.type("1+2")
    display.key("Return")
    window.expect_line("1+2=3")
    window.wait_title(PROMPT)
    poll("the window's new title over AT-SPI",
         lambda: True if frame.accessible_name() == PROMPT else None)
    line = expression_line(frame.walk())
    check(line.text() == "1+2=3", f"the line reads {line.text()!r} over AT-SPI")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    display = Display()
    bus = None
    process = None
    window = None

    def steps():
        nonlocal bus, process, window
        # A window manager gives the focus back to the window when the error box closes, as on
        # a user's desktop.
        display.start_window_manager()
        bus = AccessibilityBus(display)
        print(f"display {display.name}, accessibility bus {bus.address}", flush=True)
        bus.listen("object:state-changed")
        bus.listen("object:text-caret-moved")
        process = display.start(sys.argv[1], extra_env=bus.program_env())
        window = PekanoWindow(display, process)
        app = bus.application(process.pid)
        survive = Survival(process)
        objects = every_property_of_every_object(app, survive)
        malformed_calls(app, objects, survive)
        window.focus_line()
        controls_have_japanese_names(app, window, display)
        status_messages_reach_a_screen_reader(bus, app, window, display)
        the_whole_line_reaches_a_screen_reader(bus, app, window, display)
        a_recalled_line_reaches_a_screen_reader(bus, app, window, display)
        menu_commands_are_announced(bus, app, window, display)
        still_answers(app, window, display, survive)
        step("閉じる closes the window and ends the program")
        close_by_the_menu(window)

    def closing():
        end_program(process)
        if bus is not None:
            bus.close()

    return run_session(
        display, steps,
        on_failure=lambda: picture_on_failure(display, window, process, FAILURE_PICTURE),
        closing=closing)


if __name__ == "__main__":
    sys.exit(main())
