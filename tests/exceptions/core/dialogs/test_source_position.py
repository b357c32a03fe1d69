"""A double click on a call-stack row of a real failure hands the row's source position to a
development environment that listens on the mailslot. See tests/fixtures/failing."""

import struct

from exceptions.core.dialogs.remote_memory import LVM_GETITEMRECT, cell_text, rect_of
from exceptions.core.dialogs.test_exception_dialog import shoot
from exceptions.core.handling.dialog_output.test_failure_dialog import Failing
from harness.desktop import FIXTURES
from harness.probe import Buffer
from wine_session import wait_until

MAILSLOT = r"\\.\mailslot\OstrelLog"
MAILSLOT_NO_MESSAGE = INVALID_HANDLE = 0xFFFFFFFF
RECORD = "<2048s1024s1024sdii"  # unit, class, procedure, build date, line, line offset
ID_OK, ID_DETAILS, ID_TABS, ID_PAGE_VIEW = 2, 4, 1000, 103
TCM_GETITEMRECT, TCM_GETCURSEL, LVM_GETITEMCOUNT = 0x130A, 0x130B, 0x1004
CALL_STACK_TAB, LINE_COLUMN = 1, 5
UNIX_EPOCH_AS_DATE_TIME, SECONDS_PER_DAY = 25569, 86400


class Mailslot:
    """The mailslot a development environment reads, made by the probe and kept open by it."""

    def __init__(self, probe):
        self.call = probe.call
        self.handle = self.call("kernel32", "CreateMailslotA", MAILSLOT, 0, 0, 0)
        assert self.handle not in (0, INVALID_HANDLE)

    def close(self):
        self.call("kernel32", "CloseHandle", self.handle)

    def next_size(self):
        self.call("kernel32", "GetMailslotInfo", self.handle, 0, size := Buffer(4), 0, 0)
        return None if size.unpack("I")[0] == MAILSLOT_NO_MESSAGE else size.unpack("I")[0]

    def read(self):
        size = wait_until(self.next_size, "a record in the mailslot")
        assert self.call("kernel32", "ReadFile", self.handle, data := Buffer(size), size, 0, 0)
        return data.bytes


def screen_point(window, x, y):
    window.user32("ClientToScreen", point := Buffer(struct.pack("<2i", x, y)))
    return point.unpack("2i")


def open_call_stack(desktop, dialog):
    desktop.click(*dialog.item(ID_DETAILS).centre)
    tabs = dialog.item(ID_TABS)
    wait_until(lambda: tabs.visible, "the details")
    left, top, right, bottom = rect_of(tabs, TCM_GETITEMRECT, CALL_STACK_TAB)
    desktop.click(*screen_point(tabs, (left + right) // 2, (top + bottom) // 2))
    wait_until(lambda: tabs.send(TCM_GETCURSEL) == CALL_STACK_TAB, "the call-stack tab")
    page = wait_until(lambda: [w for w in tabs.children() if w.visible], "the page")[0]
    view = page.item(ID_PAGE_VIEW)
    wait_until(lambda: view.send(LVM_GETITEMCOUNT) > 0, "the call-stack rows")
    return view


def first_row_with_a_line(view):
    for item in range(view.send(LVM_GETITEMCOUNT)):
        if cell_text(view, item, LINE_COLUMN).strip().isdigit():
            return item
    raise AssertionError("no row with a line")


def double_click_row(desktop, view, item):
    left, top, _, bottom = rect_of(view, LVM_GETITEMRECT, item)
    desktop.click(*screen_point(view, left + 40, (top + bottom) // 2), repeat=2)


def text(field):
    return field.split(b"\0")[0].decode("cp1252")


def test_a_double_clicked_row_goes_to_the_mailslot_with_its_source_position(desktop, tmp_path):
    failing = Failing(desktop, "exception")
    dialog = failing.dialog()
    view = open_call_stack(desktop, dialog)
    shoot(desktop, tmp_path, "failure_stack", dialog)
    item = first_row_with_a_line(view)
    cells = [cell_text(view, item, column).strip() for column in range(6)]

    mailslot = Mailslot(desktop.probe)
    try:
        double_click_row(desktop, view, item)
        record = mailslot.read()
        assert mailslot.next_size() is None  # one record for one double click
    finally:
        mailslot.close()
    # Nobody listens any more: nothing happens, and the dialog goes on (OK below).
    double_click_row(desktop, view, item)

    assert len(record) == struct.calcsize(RECORD) == 4112
    unit, class_name, procedure, date, line, offset = struct.unpack(RECORD, record)
    assert (text(unit), text(class_name), text(procedure)) == tuple(cells[2:5])
    assert (line, offset) == (int(cells[LINE_COLUMN]), -1)  # no offsets shown by default
    assert text(unit).endswith(".cpp") and text(procedure)
    # The build date of the program's embedded data: the time it was built, in UTC.
    built = (FIXTURES / "failing_window_program.exe").stat().st_mtime
    assert abs(date - (UNIX_EPOCH_AS_DATE_TIME + built / SECONDS_PER_DAY)) < 1 / 24

    assert dialog.exists
    desktop.click(*dialog.item(ID_OK).centre)
    code, _ = failing.finish()
    assert code == 0
