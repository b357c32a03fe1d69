"""A Windows desktop for tests and benchmarks: programs, windows, real input, screenshots."""

import contextlib
import shutil
import struct
import subprocess
import tempfile
from pathlib import Path

from harness.probe import ANSI, Buffer, Probe
from harness.window import DIALOG_CLASS, Window
from wine_session import BUILD, SCREEN_SIZE, STANDARD_DPI, throwaway_session, wait_until

DIST = BUILD / "dist"
FIXTURES = BUILD / "windows/fixtures"

# The X window that Wine's X driver keeps for a top-level window, as a window property.
X_WINDOW_PROPERTY = "__wine_x11_whole_window"
SYNCHRONIZE, WAIT_OBJECT_0 = 0x00100000, 0

HKEY_CLASSES_ROOT, HKEY_CURRENT_USER = 0x80000000, 0x80000001
REG_SZ, REG_DWORD = 1, 4
CF_TEXT = 1


class Desktop:
    def __init__(self, wine):
        self.wine = wine
        self.probe = Probe(wine, FIXTURES / "probe.exe")
        self._processes = []

    # Programs

    def new_folder(self):
        """An empty folder on drive C, with a blank in its name."""
        return Path(tempfile.mkdtemp(prefix="my files ", dir=self.wine.drive_c))

    def install(self, *files):
        """Copies the files into a new folder, and returns the copy of the first."""
        folder = self.new_folder()
        return [Path(shutil.copy(file, folder)) for file in files][0]

    def windows_path(self, path):
        """The name by which a Windows program reaches a file of the host."""
        path = Path(path).absolute()
        if path.is_relative_to(self.wine.drive_c):
            return "C:\\" + str(path.relative_to(self.wine.drive_c)).replace("/", "\\")
        return "Z:" + str(path).replace("/", "\\")

    def start(self, program, *arguments, **options):
        """Starts a program in its own folder. It is ended, at the latest, with the test."""
        options.setdefault("stdin", subprocess.DEVNULL)
        options.setdefault("cwd", Path(program).parent)
        process = self.wine.start(self.windows_path(program), *arguments, **options)
        self._processes.append(process)
        return process

    def run(self, program, *arguments, timeout=60, **options):
        """Runs a program to its end; returns its exit code and its standard output."""
        with tempfile.TemporaryFile() as output:  # a pipe would stay open in the program's children
            code = self.start(program, *arguments, stdout=output, **options).wait(timeout)
            output.seek(0)
            return code, output.read().decode(ANSI, "replace")

    def end_programs(self):
        while self._processes:
            process = self._processes.pop()
            process.kill()
            process.wait()

    # Windows

    def find_window(self, class_name=None, title=None, visible=True):
        """The first top-level window that matches, or None. visible=False admits hidden ones."""
        handle = 0
        while handle := self.probe.call("user32", "FindWindowExA", 0, handle, class_name, title):
            window = Window(self.probe, handle)
            if not visible or window.visible:
                return window
        return None

    def wait_for_window(self, class_name=None, title=None, visible=True):
        return wait_until(
            lambda: self.find_window(class_name, title, visible), f"window {class_name} {title}"
        )

    def wait_for_dialog(self, title=None):
        return self.wait_for_window(DIALOG_CLASS, title)

    def wait_for_thread_end(self, thread_id, what):
        """Waits until a thread of a program has ended."""
        call = self.probe.call
        if not (thread := call("kernel32", "OpenThread", SYNCHRONIZE, 0, thread_id)):
            return  # it has ended and no one holds it any more
        try:
            wait_until(
                lambda: call("kernel32", "WaitForSingleObject", thread, 0) == WAIT_OBJECT_0, what
            )
        finally:
            call("kernel32", "CloseHandle", thread)

    # Real input and output

    def xdotool(self, *arguments):
        self._x_client("xdotool", *arguments)

    def press(self, *keys):
        """Presses keys, named as xdotool names them, in the window in front."""
        self._focus_keyboard()
        self.xdotool("key", *keys)

    def type(self, text):
        """Types a text in the window in front."""
        self._focus_keyboard()
        self.xdotool("type", "--delay", 20, text)

    def _focus_keyboard(self):
        """Gives the X keyboard focus to the window that is in front, as a window manager would.

        The X server sends keys to the X window that holds its focus, and Wine passes them on to
        that window's program. With no window manager, Wine moves the X focus itself when a window
        becomes active, by a request stamped with a time that each process converts from its own
        clock. On a loaded machine the X server sometimes drops that request as out of date:
        Windows then has one program in front while the keys go to the program that was in front
        before, or are lost on the desktop after a window that had the focus has closed."""
        front = self.probe.call("user32", "GetForegroundWindow")
        x_window = front and self.probe.call("user32", "GetPropA", front, X_WINDOW_PROPERTY)
        if x_window and self._x_focus() != x_window:
            self.xdotool("windowfocus", "--sync", x_window)

    def _x_focus(self):
        output = subprocess.run(
            ["xdotool", "getwindowfocus"], env=self.wine.env, capture_output=True, text=True
        ).stdout
        return int(output or 0)

    def click(self, x, y, button=1, repeat=1):
        self.xdotool("mousemove", x, y, "click", "--repeat", repeat, "--delay", 30, button)

    def screenshot(self, path, rect=None):
        """Saves the screen, or the part (left, top, right, bottom), in the format of the suffix."""
        crop = []
        if rect:
            left, top, right, bottom = rect
            crop = ["-crop", f"{right - left}x{bottom - top}+{left}+{top}", "+repage"]
        self._x_client("import", "-silent", "-window", "root", *crop, path)
        return path

    def _x_client(self, *command):
        subprocess.run(list(map(str, command)), env=self.wine.env, check=True, timeout=60)

    # Registry and clipboard

    def set_registry(self, key, name, value, root=HKEY_CURRENT_USER):
        """Stores a text as REG_SZ and a number as REG_DWORD."""
        if isinstance(value, str):
            kind, data = REG_SZ, value.encode(ANSI) + b"\0"
        else:
            kind, data = REG_DWORD, struct.pack("<i", value)
        assert (
            self.probe.call("shlwapi", "SHSetValueA", root, key, name, kind, data, len(data)) == 0
        )

    def registry(self, key, name):
        """A text or number below HKEY_CURRENT_USER, or None."""
        kind, data, size = Buffer(4), Buffer(1024), Buffer(struct.pack("<I", 1024))
        if self.probe.call(
            "shlwapi", "SHGetValueA", HKEY_CURRENT_USER, key, name, kind, data, size
        ):
            return None
        return data.unpack("i")[0] if kind.unpack("I")[0] == REG_DWORD else data.text

    def delete_registry_key(self, key, root=HKEY_CURRENT_USER):
        self.probe.call("shlwapi", "SHDeleteKeyA", root, key)

    def clipboard(self, data_format):
        """The clipboard's bytes in a format, or None."""
        call = self.probe.call
        wait_until(lambda: call("user32", "OpenClipboard", 0), "the clipboard")
        try:
            if not (block := call("user32", "GetClipboardData", data_format)):
                return None
            address = call("kernel32", "GlobalLock", block)
            data = self.probe.read(address, call("kernel32", "GlobalSize", block))
            call("kernel32", "GlobalUnlock", block)
            return data
        finally:
            call("user32", "CloseClipboard")

    def clipboard_text(self):
        data = self.clipboard(CF_TEXT)
        return data and Buffer(data).text


@contextlib.contextmanager
def new_desktop(size=None, dpi=STANDARD_DPI):
    """A desktop of its own, with `dpi` pixels to the inch; without a size, as many inches
    across as the standard screen."""
    size = size or tuple(n * dpi // STANDARD_DPI for n in SCREEN_SIZE)
    with throwaway_session(size=size, dpi=dpi) as wine:
        desktop = Desktop(wine)
        # The desktop closes with its last program; the probe keeps it open between tests.
        desktop.probe.call("user32", "GetDesktopWindow")
        try:
            yield desktop
        finally:
            desktop.end_programs()
