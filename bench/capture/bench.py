"""capture.exe with a new user's settings: a nudge at 1920 x 1080 and at 7680 x 4320 with the
clipboard on, and at 1920 x 1080 with it off; the two zooms; a zoom step of a 16000 x 4000
picture down and up; and 200 rounds of use."""

import struct
import time
from pathlib import Path

from capture.capture_desktop import Capture
from capture.test_capture import rle8_of_one_colour
from figure import Figure
from harness.desktop import FIXTURES, new_desktop
from harness.probe import Buffer
from wine_session import wait_until

SIZE = (1920, 1080)
SCREEN_8K = (7680, 4320)
WIDE = (16000, 4000)
SETTINGS = "Software\\Kelmar\\ZrCapture"
WM_NULL, WM_KEYDOWN, WM_HOTKEY = 0x0000, 0x0100, 0x0312
VK_LEFT, VK_RIGHT, VK_ADD, VK_SUBTRACT = 0x25, 0x27, 0x6B, 0x6D
NUDGES, ZOOMS, ROUNDS, WARM_ROUNDS, SAMPLES = 40, 10, 200, 20, 3
ZOOM_TURNS = 5  # of each method, taken in turns: the machine is shared and its load drifts
ZOOM_FAST_ITEM, ZOOM_PRECISE_ITEM = 8, 9  # of the popup menu
GDI_NOISE = 1.1
PROCESS_ACCESS = 0x0400 | 0x0040 | 0x0010  # query information, duplicate handles, read memory
DUPLICATE_SAME_ACCESS = 2
GDI_TABLE_SLOT = 0x94  # where a 32-bit process environment block points at its GDI handle table
GDI_ENTRIES, GDI_ENTRY_SIZE, GDI_TYPE_OFFSET = 0x4000, 16, 14
LAST_HANDLE = 0x2000


class Session:
    """capture.exe with a capture of a window as large as the screen."""

    def __init__(self, desktop, size=SIZE):
        self.desktop = desktop
        self.capture = Capture(desktop)
        self.pattern = self.capture.capture_pattern(0, 0, *size)
        self.form = self.capture.form
        self.image = self.capture.image

    def key(self, code):
        self.form.send(WM_KEYDOWN, code)
        self.image.user32("UpdateWindow")

    def seconds(self, action, count):
        start = time.perf_counter()
        for _ in range(count):
            action()
        return (time.perf_counter() - start) / count

    def round_trip(self):
        return self.seconds(
            lambda: (self.form.send(WM_NULL), self.image.user32("UpdateWindow")), NUDGES
        )

    def zoom_in_and_out(self, item):
        """One zoom in and out with the method of that menu item."""
        self.capture.choose_item(item)
        return self.seconds(lambda: (self.key(VK_ADD), self.key(VK_SUBTRACT)), ZOOMS)

    def zooms_in_turns(self):
        """The least time of a zoom in and out with each method, the methods taken in turns: the
        least is the one that the other users of the machine disturbed least."""
        fast, precise = [], []
        for _ in range(ZOOM_TURNS):
            fast.append(self.zoom_in_and_out(ZOOM_FAST_ITEM))
            precise.append(self.zoom_in_and_out(ZOOM_PRECISE_ITEM))
        return min(fast), min(precise)

    def nudge(self):
        overhead = self.round_trip()
        return self.seconds(lambda: self.key(VK_RIGHT), NUDGES) - overhead

    def steady_resources(self):
        """The least of a few readings: Wine keeps a few GDI objects for a moment now and then."""
        readings = [self.resources() for _ in range(SAMPLES)]
        return tuple(min(values) for values in zip(*readings))

    def resources(self):
        """Live GDI objects, open handles and private memory of the program.

        Wine answers GetGuiResources and the handle count with 0, so the objects are counted in
        the program's GDI handle table and the handles by trying to duplicate each value.
        """
        call = self.desktop.probe.call
        pid = Buffer(4)
        self.form.user32("GetWindowThreadProcessId", pid)
        process = call("kernel32", "OpenProcess", PROCESS_ACCESS, 0, pid.unpack("I")[0])
        try:
            return self.gdi_objects(process), self.handles(process), self.memory(process)
        finally:
            call("kernel32", "CloseHandle", process)

    def gdi_objects(self, process):
        call = self.desktop.probe.call
        basic = Buffer(24)
        assert call("ntdll", "NtQueryInformationProcess", process, 0, basic, 24, 0) == 0
        slot = Buffer(4)
        assert call(
            "kernel32",
            "ReadProcessMemory",
            process,
            basic.unpack("6I")[1] + GDI_TABLE_SLOT,
            slot,
            4,
            0,
        )
        table = Buffer(GDI_ENTRIES * GDI_ENTRY_SIZE)
        assert call(
            "kernel32",
            "ReadProcessMemory",
            process,
            slot.unpack("I")[0],
            table,
            len(table.bytes),
            0,
        )
        return sum(
            1
            for entry in range(GDI_ENTRIES)
            if table.bytes[entry * GDI_ENTRY_SIZE + GDI_TYPE_OFFSET]
        )

    def handles(self, process):
        call = self.desktop.probe.call
        me = call("kernel32", "GetCurrentProcess")
        count = 0
        for value in range(4, LAST_HANDLE, 4):
            copy = Buffer(4)
            if call(
                "kernel32", "DuplicateHandle", process, value, me, copy, 0, 0, DUPLICATE_SAME_ACCESS
            ):
                count += 1
                call("kernel32", "CloseHandle", copy.unpack("I")[0])
        return count

    def memory(self, process):
        counters = Buffer(40)
        assert self.desktop.probe.call("psapi", "GetProcessMemoryInfo", process, counters, 40)
        return struct.unpack_from("<10I", counters.bytes)[8]  # private bytes

    def use(self, rounds):
        for _ in range(rounds):
            self.pattern.user32("SetForegroundWindow")  # the whole screen is captured each time
            self.form.send(WM_HOTKEY, 0xFFFFFFFF)
            self.key(VK_LEFT)
            self.key(VK_ADD)
            self.key(VK_SUBTRACT)


def nudge_8k():
    with new_desktop(size=SCREEN_8K) as desktop:
        return Session(desktop, SCREEN_8K).nudge()


def wide_zoom_refusals(desktop):
    """How many of Gray- and Gray+ a picture of 16000 x 4000 refuses, each step timed."""
    session = Session(desktop)
    wide = Path(desktop.new_folder()) / "wide.bmp"
    wide.write_bytes(rle8_of_one_colour(*WIDE))
    session.capture.read(wide)
    wait_until(lambda: session.capture.picture_size == WIDE, "the wide picture")
    refused = 0
    for key, percent in ((VK_SUBTRACT, 90), (VK_ADD, 100)):
        session.key(key)
        session.form.send(WM_NULL)
        refused += not session.form.title.startswith(f"Percent={percent} ")
        if desktop.find_window("#32770"):  # a message that the zoom was refused
            refused += 1
            desktop.find_window("#32770").command(1)
    return refused


def figures():
    large_nudge = nudge_8k()
    with new_desktop(size=SIZE) as desktop:
        session = Session(desktop)  # a new user's settings: automatic copy to the clipboard on
        nudge = session.nudge()
        _, blit = desktop.run(FIXTURES / "blit.exe", *SIZE, 50)
        blit = float(blit) / 1e3
        yield Figure(
            "one arrow-key nudge, clipboard on", nudge * 1e3, "one bare BitBlt", blit, "ms", 6
        )
        desktop.end_programs()
        desktop.set_registry(SETTINGS, "AutoSaveToClipboard", 0)
        quiet = Session(desktop).nudge()
        yield Figure(
            "one arrow-key nudge, clipboard off", quiet * 1e3, "one bare BitBlt", blit, "ms", 6
        )
        yield Figure(
            "one nudge at 7680 x 4320", large_nudge * 1e3, "at 1920 x 1080", nudge * 1e3, "ms", 2
        )
        desktop.end_programs()
        desktop.delete_registry_key(SETTINGS)

        session = Session(desktop)
        fast, precise = session.zooms_in_turns()
        yield Figure("Zoom Fast in and out", fast * 1e3, "Zoom Precise", precise * 1e3, "ms", 1)
        yield Figure("Zoom Precise in and out", precise * 1e3, "Zoom Fast", fast * 1e3, "ms", 2)

        session.use(WARM_ROUNDS)
        gdi, handles, memory = session.steady_resources()
        session.use(ROUNDS)
        gdi_after, handles_after, memory_after = session.steady_resources()
        assert session.capture.picture_size == SIZE
        # Wine keeps a few objects of its own for a while; a leak of one a round would add 200.
        yield Figure(
            f"GDI objects after {ROUNDS} more rounds", gdi_after, "before", gdi, "", GDI_NOISE
        )
        yield Figure(f"handles after {ROUNDS} more rounds", handles_after, "before", handles, "", 1)
        yield Figure(
            f"private memory after {ROUNDS} more rounds",
            memory_after / 2**20,
            "before",
            memory / 2**20,
            "MB",
            1.1,
        )
        desktop.end_programs()
        yield Figure(
            "zoom steps of a 16000 x 4000 picture refused",
            wide_zoom_refusals(desktop),
            "steps",
            2,
            "",
            0,
        )
