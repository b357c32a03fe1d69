"""capture.exe on a 1920 x 1080 picture: a nudge, the two zooms, and 200 rounds of use."""

import struct
import time

from capture.capture_desktop import Capture
from figure import Figure
from harness.desktop import FIXTURES, new_desktop
from harness.probe import Buffer
from wine_session import wait_until

SIZE = (1920, 1080)
SETTINGS = "Software\\Kelmar\\ZrCapture"
WM_NULL, WM_KEYDOWN, WM_HOTKEY = 0x0000, 0x0100, 0x0312
VK_LEFT, VK_RIGHT, VK_ADD, VK_SUBTRACT = 0x25, 0x27, 0x6B, 0x6D
NUDGES, ZOOMS, ROUNDS, WARM_ROUNDS, SAMPLES = 40, 10, 200, 20, 3
GDI_NOISE = 1.1
PROCESS_ACCESS = 0x0400 | 0x0040 | 0x0010  # query information, duplicate handles, read memory
DUPLICATE_SAME_ACCESS = 2
GDI_TABLE_SLOT = 0x94  # where a 32-bit process environment block points at its GDI handle table
GDI_ENTRIES, GDI_ENTRY_SIZE, GDI_TYPE_OFFSET = 0x4000, 16, 14
LAST_HANDLE = 0x2000


class Session:
    def __init__(self, desktop):
        self.desktop = desktop
        desktop.set_registry(SETTINGS, "AutoSaveToClipboard", 0)
        desktop.set_registry(SETTINGS, "DrawBorder", 1)
        self.capture = Capture(desktop)
        self.pattern = self.capture.capture_pattern(0, 0, *SIZE)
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

    def choose_precise(self):
        self.capture.choose_item(9)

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


def figures():
    with new_desktop(size=SIZE) as desktop:
        session = Session(desktop)
        overhead = session.round_trip()
        nudge = session.seconds(lambda: session.key(VK_RIGHT), NUDGES) - overhead
        _, blit = desktop.run(FIXTURES / "blit.exe", *SIZE, 50)
        yield Figure(
            "one arrow-key nudge, clipboard off",
            nudge * 1e3,
            "one bare BitBlt",
            float(blit) / 1e3,
            "ms",
            6,
        )

        fast = session.seconds(lambda: (session.key(VK_ADD), session.key(VK_SUBTRACT)), ZOOMS)
        session.choose_precise()
        precise = session.seconds(lambda: (session.key(VK_ADD), session.key(VK_SUBTRACT)), ZOOMS)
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
