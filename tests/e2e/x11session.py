"""A private X display and the tools to drive one program on it like a person would.

Starts Xvfb on a display number of its own choosing (-displayfd), runs a program there, finds its
window with xdotool, clicks and types through XTEST (xdotool), reads the clipboard with xclip and
takes pictures of the window with ImageMagick's `import`. Every wait polls against a deadline.
On request a small window manager (openbox) draws title bars, as on a user's desktop.
"""
import os
import shutil
import subprocess
import tempfile
import time
import traceback

DEFAULT_TIMEOUT_S = 10.0

# Clearlooks, one of the themes openbox ships, with the captions in the Japanese Gothic the
# program uses for its own texts: a title such as 「Pekano  式を入力して…」 is drawn in one face.
OPENBOX_CONFIG = """<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme>
    <name>Clearlooks</name>
    <titleLayout>NLIMC</titleLayout>
    <font place="ActiveWindow"><name>IPAPGothic</name><size>10</size><weight>Bold</weight></font>
    <font place="InactiveWindow"><name>IPAPGothic</name><size>10</size><weight>Bold</weight></font>
  </theme>
</openbox_config>
"""
DESKTOP_COLOUR = "#5a7a94"


class Failure(Exception):
    pass


def end_program(process):
    """Kills the program if it still runs, and prints what it wrote, for a failure's reader."""
    if process is None:
        return
    if process.poll() is None:
        process.kill()
    output = process.communicate()[0].decode(errors="replace")
    if output.strip():
        print("program output:\n" + output)


def run_session(display, steps, on_failure=lambda: None, closing=lambda: None):
    """The end every script's session shares: runs steps(); prints "ok" and returns 0 when they
    pass, or prints the failure, runs on_failure() (a picture of the window, while the program
    still runs) and returns 1. Either way closing() runs (the program ended, the buses closed),
    then the display closes."""
    try:
        steps()
        print("ok", flush=True)
        return 0
    except Failure:
        traceback.print_exc()
        on_failure()
        return 1
    finally:
        closing()
        display.close()


def poll(what, probe, timeout=DEFAULT_TIMEOUT_S, interval=0.02):
    """Calls probe() until it returns something other than None; fails naming `what` at the
    deadline."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value is not None:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(interval)


class Display:
    """Xvfb on a free display; fails loudly when it does not come up."""

    def __init__(self, size="1280x1024x24"):
        for tool in ("Xvfb", "xdotool", "xclip", "xmodmap", "xwininfo", "import"):
            if shutil.which(tool) is None:
                raise Failure(f"{tool} is not installed (scripts/setup installs it)")
        self.runtime_dir = tempfile.mkdtemp(prefix="pekano-x11-")
        self.xvfb_log = open(os.path.join(self.runtime_dir, "xvfb.log"), "w+b")
        read_end, write_end = os.pipe()
        # -noreset: the server keeps its state (the keyboard map set up below) when the last
        # client disconnects, as it does between two tool runs before the program starts.
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", size, "-nolisten", "tcp",
             "-noreset"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=self.xvfb_log)
        os.close(write_end)
        number = self._read_display_number(read_end)
        os.close(read_end)
        self.name = f":{number}"
        self.env = dict(os.environ, DISPLAY=self.name, QT_QPA_PLATFORM="xcb",
                        XDG_RUNTIME_DIR=self.runtime_dir)
        self.env.pop("WAYLAND_DISPLAY", None)
        self.window_manager = None

    def _read_display_number(self, read_end):
        text = b""
        deadline = time.monotonic() + 15
        os.set_blocking(read_end, False)
        while not text.endswith(b"\n"):
            if self.xvfb.poll() is not None:
                self.xvfb_log.seek(0)
                reason = self.xvfb_log.read().decode(errors="replace")
                raise Failure("Xvfb could not start: " + reason)
            if time.monotonic() > deadline:
                self.xvfb.kill()
                raise Failure("Xvfb did not report a display within 15 s")
            try:
                text += os.read(read_end, 16)
            except BlockingIOError:
                time.sleep(0.02)
        return int(text)

    def start_window_manager(self):
        """Starts openbox with our own configuration (none of the user's is read) and paints the
        desktop one plain colour; returns once the manager has taken the screen."""
        if shutil.which("openbox") is None:
            raise Failure("openbox is not installed (scripts/setup installs it)")
        home = os.path.join(self.runtime_dir, "openbox")
        os.makedirs(home)
        config = os.path.join(home, "rc.xml")
        with open(config, "w", encoding="utf-8") as file:
            file.write(OPENBOX_CONFIG)
        self.window_manager_log = open(os.path.join(self.runtime_dir, "openbox.log"), "w+b")
        self.window_manager = subprocess.Popen(
            ["openbox", "--sm-disable", "--config-file", config],
            env=dict(self.env, XDG_CONFIG_HOME=home, XDG_DATA_HOME=home),
            stdout=subprocess.DEVNULL, stderr=self.window_manager_log)

        def running():
            if self.window_manager.poll() is not None:
                self.window_manager_log.seek(0)
                reason = self.window_manager_log.read().decode(errors="replace")
                raise Failure("openbox could not start: " + reason)
            found = self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False)
            return True if "window id" in found else None
        poll("openbox to manage the screen", running)
        self.run("xsetroot", "-solid", DESKTOP_COLOUR)

    def run(self, *command, check=True):
        result = subprocess.run(command, env=self.env, capture_output=True, timeout=30)
        if check and result.returncode != 0:
            raise Failure(f"{' '.join(command)} failed: {result.stderr.decode(errors='replace')}")
        return result.stdout.decode()

    def start(self, *command, extra_env=None):
        """Starts a program on the display; extra_env adds variables to its environment, or takes
        them out where the value is None."""
        env = {name: value for name, value in {**self.env, **(extra_env or {})}.items()
               if value is not None}
        return subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)

    def bind_keys(self, characters):
        """Gives each character its own key in the keyboard map.

        xdotool can type a character that has no key by binding a spare key for the moment of
        the keystroke, but a program that reads the new map a moment too late sees a key without
        a symbol and drops it. Binding the keys before the program starts avoids that race."""
        table = self.run("xmodmap", "-pke").splitlines()
        spare = [int(line.split()[1]) for line in table if len(line.split()) == 3]
        spare = [keycode for keycode in spare if keycode > 8]
        needed = sorted(set(characters))
        if len(spare) < len(needed):
            raise Failure(f"only {len(spare)} spare keys for {len(needed)} characters")
        for keycode, character in zip(spare, needed):
            keysym = f"U{ord(character):04X}"
            self.run("xmodmap", "-e", f"keycode {keycode} = {keysym} {keysym}")

    # Keyboard and mouse, through XTEST: the events reach the program as real input.
    def type(self, text):
        self.run("xdotool", "type", "--delay", "25", "--", text)

    def key(self, *keys):
        self.run("xdotool", "key", "--delay", "25", *keys)

    def click(self, x, y, button=1):
        self.run("xdotool", "mousemove", "--sync", str(x), str(y))
        self.run("xdotool", "click", str(button))

    # The clipboard, or with selection="primary" the selection a middle click pastes.
    def clipboard(self, selection="clipboard"):
        result = subprocess.run(["xclip", "-o", "-selection", selection], env=self.env,
                                capture_output=True, timeout=10)
        return result.stdout.decode() if result.returncode == 0 else None

    def set_clipboard(self, text, selection="clipboard"):
        # xclip stays behind to serve the selection until another client takes it over.
        subprocess.run(["xclip", "-i", "-selection", selection], input=text.encode(),
                       env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=10, check=True)
        poll(f"xclip to own the {selection} selection",
             lambda: True if self.clipboard(selection) == text else None)

    # Windows.
    def windows_of(self, pid):
        found = self.run("xdotool", "search", "--onlyvisible", "--pid", str(pid), check=False)
        return found.split()

    def wait_windows(self, pid, count):
        """Waits until the process shows `count` windows, and returns them."""
        return poll(f"{count} windows of process {pid}",
                    lambda: found if len(found := self.windows_of(pid)) == count else None)

    def window_of(self, pid):
        return poll(f"a visible window of process {pid}",
                    lambda: (self.windows_of(pid) or [None])[0])

    def geometry(self, window):
        """The window's position on the screen and its size. Read with xwininfo: xdotool's
        position of a window inside a window manager's frame is off by the frame's title bar."""
        fields = {}
        for line in self.run("xwininfo", "-id", window).splitlines():
            name, _, value = line.strip().partition(":")
            fields[name] = value.strip()
        return tuple(int(fields[name]) for name in (
            "Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))

    def frame(self, window):
        """The window manager's frame around the window (the window itself without a manager):
        its ancestor just below the root."""
        while True:
            tree = self.run("xwininfo", "-tree", "-id", window)
            root = parent = None
            for line in tree.splitlines():
                line = line.strip()
                if line.startswith("Root window id:"):
                    root = line.split()[3]
                elif line.startswith("Parent window id:"):
                    parent = line.split()[3]
            if parent is None or parent == root:
                return window
            window = parent

    def title(self, window):
        return self.run("xdotool", "getwindowname", window).rstrip("\n")

    def settled_geometry(self, window, quiet_s=0.3, timeout=DEFAULT_TIMEOUT_S):
        """Waits until the window's geometry has not changed for quiet_s and returns it."""
        last, since = None, time.monotonic()
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            now = self.geometry(window)
            if now != last:
                last, since = now, time.monotonic()
            elif time.monotonic() - since >= quiet_s:
                return now
            time.sleep(0.02)
        raise Failure(f"the window kept changing size for {timeout:.0f} s")

    def screenshot(self, window, path):
        self.run("import", "-window", window, path)

    def screenshot_framed(self, windows, path, margin=0):
        """One picture of the windows in their frames, title bars included: the smallest part of
        the screen that holds them all, widened by margin pixels of desktop on every side."""
        boxes = [self.geometry(self.frame(window)) for window in windows]
        left = max(0, min(x for x, _, _, _ in boxes) - margin)
        top = max(0, min(y for _, y, _, _ in boxes) - margin)
        right = max(x + width for x, _, width, _ in boxes) + margin
        bottom = max(y + height for _, y, _, height in boxes) + margin
        self.run("import", "-window", "root", "-crop",
                 f"{right - left}x{bottom - top}+{left}+{top}", "+repage", path)

    def pixels(self, window):
        """The window's picture as (width, height, rows of (r, g, b))."""
        data = subprocess.run(["import", "-window", window, "-depth", "8", "ppm:-"], env=self.env,
                              capture_output=True, timeout=30, check=True).stdout
        magic, width, height, maxval, raster = data.split(maxsplit=4)
        if magic != b"P6" or maxval != b"255":
            raise Failure("unexpected picture format from import")
        width, height = int(width), int(height)
        rows = [[tuple(raster[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
                for y in range(height)]
        return width, height, rows

    def close(self):
        if self.window_manager is not None:
            self.window_manager.terminate()
            try:
                self.window_manager.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.window_manager.kill()
            self.window_manager_log.close()
        self.xvfb.terminate()
        try:
            self.xvfb.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.xvfb.kill()
        self.xvfb_log.close()
        shutil.rmtree(self.runtime_dir, ignore_errors=True)
