"""Memory in the process of another program's window, for messages that take a pointer."""

import struct

from harness.probe import ANSI, Buffer

PROCESS_ALL_ACCESS = 0x1F0FFF
MEM_COMMIT_RESERVE, MEM_RELEASE, PAGE_READWRITE = 0x3000, 0x8000, 4
LVM_GETITEMTEXTA, LVM_GETITEMRECT = 0x102D, 0x100E
LVITEM_SIZE, CELL_CAPACITY = 64, 256


class RemoteMemory:
    """A block of `size` bytes in the window's process, given back when the block is closed."""

    def __init__(self, window, size):
        self.call = window.probe.call
        window.user32("GetWindowThreadProcessId", pid := Buffer(4))
        self.process = self.call(
            "kernel32", "OpenProcess", PROCESS_ALL_ACCESS, 0, pid.unpack("I")[0]
        )
        self.address = self.call(
            "kernel32", "VirtualAllocEx", self.process, 0, size, MEM_COMMIT_RESERVE, PAGE_READWRITE
        )
        assert self.address, "no memory in the window's process"

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.call("kernel32", "VirtualFreeEx", self.process, self.address, 0, MEM_RELEASE)
        self.call("kernel32", "CloseHandle", self.process)

    def write(self, data, offset=0):
        assert self.call(
            "kernel32",
            "WriteProcessMemory",
            self.process,
            self.address + offset,
            data,
            len(data),
            0,
        )

    def read(self, count, offset=0):
        data = Buffer(count)
        assert self.call(
            "kernel32", "ReadProcessMemory", self.process, self.address + offset, data, count, 0
        )
        return data.bytes


def rect_of(window, message, index, first=0):
    """The rectangle that a message fills for the item `index`, in the window's client area.
    `first` goes into the rectangle's first field beforehand, where some messages take a code."""
    with RemoteMemory(window, 16) as memory:
        memory.write(struct.pack("<4i", first, 0, 0, 0))
        assert window.send(message, index, memory.address)
        return struct.unpack("<4i", memory.read(16))


def cell_text(list_view, item, column):
    """The text of a list view's cell."""
    with RemoteMemory(list_view, LVITEM_SIZE + CELL_CAPACITY) as memory:
        text = memory.address + LVITEM_SIZE
        # mask, item, sub-item, state, state mask, text, capacity
        memory.write(struct.pack("<5I2I", 0, item, column, 0, 0, text, CELL_CAPACITY))
        length = list_view.send(LVM_GETITEMTEXTA, item, memory.address)
        return memory.read(length, LVITEM_SIZE).decode(ANSI)
