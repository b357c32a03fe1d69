"""The log server and its clients on a test desktop."""

import shutil
import struct
import subprocess
import threading

from harness.desktop import DIST, FIXTURES
from harness.probe import Buffer, Probe
from harness.window import IDOK, Window
from wine_session import wait_until

KEY = r"Software\Kelmar\ZrLogger"
SERVER_CLASS, SERVER_TITLE = "TfZrSrvr", "ZrLogger"
LOG_WINDOW_CLASS = "TLogWindow"
WM_COPYDATA, WM_CLOSE, EM_GETSEL, EM_SETSEL = 0x4A, 0x10, 0xB0, 0xB1
SB_GETTEXTA, EM_SETLIMITTEXT = 0x402, 0xC5
FONT_REPLACEMENTS = r"Software\Wine\Fonts\Replacements"
PROCESS_ACCESS = 0x0001 | 0x0008 | 0x0010 | 0x0020 | 0x0400  # terminate, memory, query
MEM_COMMIT, MEM_RELEASE, PAGE_READWRITE = 0x1000, 0x8000, 4
NOTIFICATION_AREA_WIDTH = 64  # at the right end of the taskbar; holds the server's icon alone


class LogClient:
    """A program that logs (tests/fixtures/log_sender), driven line by line."""

    def __init__(self, desktop, *parameters):
        self.process = desktop.start(
            FIXTURES / "log_sender.exe",
            *parameters,
            stdin=subprocess.PIPE,
            stdout=subprocess.PIPE,
            text=True,
        )

    def _ask(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        return self.process.stdout.readline().strip()

    def line(self, routine, message=""):
        assert self._ask(f"line {routine}\t{message}" if message else f"line {routine}") == "ok"

    def burst(self, count, routine, text=""):
        """Logs `count` lines, their messages `text` and the line's number; returns the
        microseconds they took."""
        return float(
            self._ask(f"burst {count} {routine}\t{text}" if text else f"burst {count} {routine}")
        )

    def close(self):
        """Ends the program, whose shut-down logs its closing line; returns its exit code."""
        self.process.stdin.close()
        return self.process.wait(60)


class LogServer:
    """ZrLogger.exe, installed in a folder with a blank in its name."""

    def __init__(self, desktop):
        self.desktop = desktop
        self.probe = desktop.probe
        self.program = desktop.install(DIST / "ZrLogger.exe")
        self.folder = self.program.parent
        self.log_file = self.folder / "LogFile.TXT"
        self.window = None
        # The log window's font, for screenshots; Wine has a metric twin of it.
        desktop.set_registry(FONT_REPLACEMENTS, "Courier New", "Liberation Mono")

    def configure(self, **values):
        for name, value in values.items():
            self.desktop.set_registry(KEY, name, int(value) if isinstance(value, bool) else value)

    def setting(self, name):
        return self.desktop.registry(KEY, name)

    def start(self, *parameters):
        self.desktop.start(self.program, *parameters)
        return self.wait()

    def wait(self):
        self.window = self.desktop.wait_for_window(SERVER_CLASS, SERVER_TITLE, visible=False)
        # The window exists a moment before its status bar does.
        active = lambda: self._children("msctls_statusbar32") and self.panel(2) == "Active"
        wait_until(active, "the server to be active")
        return self

    # The window's parts

    def _children(self, class_name):
        return [child for child in self.window.descendants() if child.class_name == class_name]

    @property
    def memo(self):
        return next(c for c in self.window.children() if c.class_name == LOG_WINDOW_CLASS)

    @property
    def debug_line(self):
        return self._children("Edit")[0]

    def control(self, text):
        """The tool-bar button or box with that caption."""
        return next(c for c in self.window.descendants() if c.text == text)

    def lines(self):
        return self.memo.text.split("\r\n")[:-1]

    def wait_for_lines(self, condition, what="the lines"):
        return wait_until(lambda: condition(lines := self.lines()) and lines, what)

    def panel(self, index):
        """A status-bar panel's text, read from the server's memory; None before there is one."""
        bars = self._children("msctls_statusbar32")
        if not bars:
            return None  # the window is there, its controls are still being made
        status = bars[0]
        with self.memory() as (process, remote):
            status.send(SB_GETTEXTA, index, remote)
            text = Buffer(256)
            self.probe.call("kernel32", "ReadProcessMemory", process, remote, text, 256, 0)
            return text.text

    def wait_for_panels(self, expected):
        """Waits until each panel {index: text} reads as expected, as the user sees them settle;
        at the deadline the assertion shows what they read then."""
        read = lambda: {index: self.panel(index) for index in expected}
        try:
            wait_until(lambda: read() == expected, "the status panels", timeout=30)
        except TimeoutError:
            assert read() == expected

    def memory(self):
        return _RemoteMemory(self.probe, self.process_id())

    def process_id(self):
        self.window.user32("GetWindowThreadProcessId", pid := Buffer(4))
        return pid.unpack("I")[0]

    def kill(self):
        with self.memory() as (process, _):
            assert self.probe.call("kernel32", "TerminateProcess", process, 9)
        wait_until(lambda: not self.window.exists, "the server to end")

    def file_lines(self):
        return self.log_file.read_bytes().decode("cp1252").split("\r\n")[:-1]

    def tray_icon_centre(self, shot):
        """The middle of the icon in the notification area, found in a screenshot of it."""
        left, top, right, bottom = self.desktop.find_window("Shell_TrayWnd").rect
        area = (right - NOTIFICATION_AREA_WIDTH, top, right, bottom)
        self.desktop.screenshot(shot, area)
        trimmed = ["convert", shot, "-fuzz", "10%", "-trim", "-format", "%w %h %X %Y", "info:"]
        width, height, x, y = map(
            int, subprocess.run(trimmed, capture_output=True, text=True, check=True).stdout.split()
        )
        return area[0] + x + width // 2, top + y + height // 2

    # Error boxes

    def answer_box(self, caption="Kelmar", button=IDOK):
        """Waits for a message box, presses a button in it and returns its text."""
        box = self.desktop.wait_for_dialog(caption)
        text = box.message
        box.command(button)
        wait_until(lambda: not box.exists, "the box to close")
        return text

    def send_copydata(self, data, size=None, null_data=False):
        """Sends WM_COPYDATA from a second process, which waits for the answer in a thread of the
        test, so that boxes that the server shows meanwhile can be answered."""
        other = Probe(self.desktop.wine, FIXTURES / "probe.exe")
        address = 0 if null_data else other.store(bytes(data) or b"\0")
        record = other.store(struct.pack("<III", 7, len(data) if size is None else size, address))
        result = {}
        thread = threading.Thread(
            target=lambda: result.update(
                reply=other.call(
                    "user32", "SendMessageA", self.window.handle, WM_COPYDATA, 0, record
                )
            )
        )
        thread.start()
        return thread, result


class _RemoteMemory:
    def __init__(self, probe, pid):
        self.probe, self.pid = probe, pid

    def __enter__(self):
        call = self.probe.call
        self.process = call("kernel32", "OpenProcess", PROCESS_ACCESS, 0, self.pid)
        assert self.process, "cannot open the server's process"
        self.remote = call(
            "kernel32", "VirtualAllocEx", self.process, 0, 4096, MEM_COMMIT, PAGE_READWRITE
        )
        return self.process, self.remote

    def __exit__(self, *_):
        call = self.probe.call
        call("kernel32", "VirtualFreeEx", self.process, self.remote, 0, MEM_RELEASE)
        call("kernel32", "CloseHandle", self.process)


def expanded(routine, message, width):
    """A line as the server lays it out: the message in column width + 1."""
    return routine.ljust(width) + message
