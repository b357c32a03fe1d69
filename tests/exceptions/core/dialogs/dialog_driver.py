"""The exception dialog of the sample fixture, as a user sees and drives it."""

import os
import struct
import subprocess
from pathlib import Path

import pytest

from exceptions.core.dialogs.remote_memory import RemoteMemory, rect_of
from harness.desktop import FIXTURES
from harness.layout import inside, overlaps, screen_dpi, size_of
from harness.probe import ANSI, Buffer
from wine_session import wait_until

TCM_GETITEMCOUNT, TCM_GETITEMA, TCM_GETITEMRECT, TCM_GETCURSEL = 0x1304, 0x1305, 0x130A, 0x130B
TCIF_TEXT, TCITEM_SIZE, TAB_TEXT_CAPACITY = 1, 28, 128
# Each side of a tab's label, on a standard screen: the tab control's own padding.
TAB_LABEL_MARGIN = 6
ID_OK, ID_TERMINATE, ID_DETAILS, ID_MESSAGE, ID_TABS, ID_COPY = 2, 3, 4, 101, 1000, 5000
ID_PAGE_LABEL, ID_PAGE_VIEW = 102, 103
SPI_GETNONCLIENTMETRICS, NONCLIENTMETRICS_SIZE, MESSAGE_FONT, LOGFONT_SIZE = 0x29, 340, 280, 60
SM_CXMENUCHECK, GWL_STYLE = 71, -16
BS_TYPEMASK, BS_CHECKBOX, BS_AUTOCHECKBOX, BS_GROUPBOX = 0xF, 2, 3, 7
SS_NOPREFIX = 0x80
WM_NULL = 0
# Where a look's screenshots go to be looked at; a temporary folder otherwise.
SHOTS = os.environ.get("DIALOG_SHOTS")
PAGES = ["general", "stack", "modules", "cpu", "other"]
LOOKS = {"system": [], "own": ["own"]}


class Dialog:
    def __init__(self, desktop, *arguments, files=None):
        self.desktop = desktop
        self.program = desktop.install(FIXTURES / "report_dialog.exe")
        for name, data in (files or {}).items():
            (self.program.parent / name).write_bytes(data)
        self.process = desktop.start(self.program, *arguments)
        self.window = wait_for_laid_out_dialog(desktop)
        # A click that reaches a window before it is active may go to its activation alone.
        wait_until(
            lambda: desktop.probe.call("user32", "GetForegroundWindow") == self.window.handle,
            "the dialog in front",
        )
        # The dialog shows only once it is laid out: were it to show where its template puts it
        # and then move, a click aimed at a control could land where the control no longer is.
        assert wait_until(self.first_shown, "the dialog's first show") == self.window.rect

    def first_shown(self):
        """The dialog's rectangle when it first showed, as the fixture noted it, or None."""
        path = self.program.parent / "shown.txt"
        return tuple(int(n) for n in path.read_text().split()) if path.exists() else None

    @property
    def choice(self):
        path = self.program.parent / "choice.txt"
        return path.read_text().split() if path.exists() else None

    def item(self, control_id):
        return self.window.item(control_id)

    def click_item(self, control_id):
        self.desktop.click(*self.item(control_id).centre)

    def tabs(self):
        return self.item(ID_TABS)

    def page(self):
        """The page shown in the tab control."""
        pages = self.shown_pages()
        assert len(pages) == 1
        return pages[0]

    def page_view(self):
        return self.page().item(ID_PAGE_VIEW)

    def tab_rect(self, index):
        """The tab's rectangle on the screen."""
        left, top, right, bottom = rect_of(self.tabs(), TCM_GETITEMRECT, index)
        x, y, _, _ = self.tabs().rect
        return x + left, y + top, x + right, y + bottom

    def shown_pages(self):
        return [w for w in self.tabs().children() if w.visible] if self.tabs().visible else []

    def open_details(self):
        self.click_item(ID_DETAILS)
        wait_until(lambda: len(self.shown_pages()) == 1, "the details with their page")

    def select_tab(self, index):
        """Clicks the tab itself, and waits for its page."""
        left, top, right, bottom = self.tab_rect(index)
        self.desktop.click((left + right) // 2, (top + bottom) // 2)
        wait_until(lambda: self.tabs().send(TCM_GETCURSEL) == index, f"tab {index}")
        wait_until(lambda: len(self.shown_pages()) == 1, "the page")


def client_rect(window):
    """The client area on the screen."""
    window.user32("GetClientRect", rect := Buffer(16))
    window.user32("ClientToScreen", corner := Buffer(8))
    _, _, width, height = rect.unpack("4i")
    x, y = corner.unpack("2i")
    return x, y, x + width, y + height


def laid_out(window):
    """The buttons stand where the size handler puts them: OK in the middle of the client area.
    The dialog's template has OK in the middle too; that it shows only once laid out is what
    Dialog checks."""
    if not window.visible:
        return False
    left, _, right, _ = client_rect(window)
    ok_left, _, ok_right, _ = window.item(ID_OK).rect
    return abs((ok_left + ok_right) - (left + right)) <= 2


def wait_for_laid_out_dialog(desktop, other_than=None):
    def dialog():
        window = desktop.find_window("#32770", "Error.")
        # Closed before its first paint, a dialog counts as one that could not be shown, and the
        # library puts the message into a box of the system's instead.
        ready = window and window != other_than and laid_out(window) and window.painted
        return window if ready else None

    return wait_until(dialog, "the laid-out dialog")


def shoot(desktop, tmp_path, name, window):
    """The window once it has finished painting: nothing in it waits to be painted, its thread
    has come back to its messages, and two pictures in a row are the same. Under load a new page
    may take most of a second to paint, and two pictures of the blank area before it would be the
    same too."""
    folder = Path(SHOTS) if SHOTS else tmp_path
    folder.mkdir(parents=True, exist_ok=True)
    path, previous = folder / f"{name}.png", tmp_path / "previous.png"

    def painted():
        if any(w.user32("GetUpdateRect", 0, 0) for w in [window, *window.descendants()]):
            return False
        # Answered between two messages, so once the paint that is under way has ended.
        window.send(WM_NULL)
        desktop.screenshot(previous, window.rect)
        desktop.screenshot(path, window.rect)
        return differing_box(previous, path, (0, 0, *size_of(window.rect))) is None

    wait_until(painted, f"{name} painted")
    return path


def assert_nothing_cut_off_or_overlapping(dialog):
    assert_inside_and_apart(dialog.window)


def assert_inside_and_apart(window):
    """Every shown control lies inside the client area, and none covers another."""
    area = client_rect(window)
    shown = [w for w in window.children() if w.visible and w.rect[2] > w.rect[0]]
    for control in shown:
        left, top, right, bottom = control.rect
        assert area[0] <= left and area[1] <= top and right <= area[2] and bottom <= area[3], (
            control.class_name,
            control.text,
        )
    for i, a in enumerate(shown):
        for b in shown[i + 1 :]:
            assert not overlaps(a.rect, b.rect), (a.text, b.text)


class TextMeasure:
    """Measures texts as the dialogs show them, in the system's message font, made here.
    (A font of another process cannot be selected into a DC of this one.)"""

    def __init__(self, desktop):
        self.call = desktop.probe.call
        metrics = Buffer(
            struct.pack("<I", NONCLIENTMETRICS_SIZE) + bytes(NONCLIENTMETRICS_SIZE - 4)
        )
        self.call("user32", "SystemParametersInfoA", SPI_GETNONCLIENTMETRICS, 0, metrics, 0)
        logfont = Buffer(metrics.bytes[MESSAGE_FONT : MESSAGE_FONT + LOGFONT_SIZE])
        self.font = self.call("gdi32", "CreateFontIndirectA", logfont)
        self.dc = self.call("user32", "GetDC", 0)
        self.previous = self.call("gdi32", "SelectObject", self.dc, self.font)
        self.check_box = self.call("user32", "GetSystemMetrics", SM_CXMENUCHECK)
        self.dpi = screen_dpi(desktop)

    def close(self):
        self.call("gdi32", "SelectObject", self.dc, self.previous)
        self.call("user32", "ReleaseDC", 0, self.dc)
        self.call("gdi32", "DeleteObject", self.font)

    def extent(self, text):
        """Width and height of one line."""
        data = text.encode(ANSI) or b" "
        self.call("gdi32", "GetTextExtentPoint32A", self.dc, data, len(data), size := Buffer(8))
        return size.unpack("2i")

    def assert_fits(self, control):
        """Each line of the control's text fits across it, and all of them into its height."""
        style = control.user32("GetWindowLongA", GWL_STYLE)
        is_button = control.class_name.upper() == "BUTTON"
        text = control.text
        if is_button or not style & SS_NOPREFIX:
            text = text.replace("&&", "\0").replace("&", "").replace("\0", "&")
        lines = text.replace("\r\n", "\n").split("\n")
        room_across, room_down = size_of(control.rect)
        kind = style & BS_TYPEMASK
        if is_button and kind in (BS_CHECKBOX, BS_AUTOCHECKBOX):
            room_across -= self.check_box + self.dpi // 24  # the square and the gap after it
        elif is_button and kind != BS_GROUPBOX:
            room_across -= 2 * (self.dpi // 48)  # the button's edges
        widths = [self.extent(line)[0] for line in lines]
        height = self.extent(text)[1] * len(lines)
        what = (control.class_name, text, widths, height, room_across, room_down)
        assert max(widths) <= room_across and height <= room_down, what


def tab_text(tabs, index):
    with RemoteMemory(tabs, TCITEM_SIZE + TAB_TEXT_CAPACITY) as memory:
        text = memory.address + TCITEM_SIZE
        # mask, state, state mask, text, capacity, image, data
        memory.write(struct.pack("<3IIiiI", TCIF_TEXT, 0, 0, text, TAB_TEXT_CAPACITY, -1, 0))
        assert tabs.send(TCM_GETITEMA, index, memory.address)
        return memory.read(TAB_TEXT_CAPACITY, TCITEM_SIZE).split(b"\0")[0].decode(ANSI)


def assert_tab_labels_fit(tabs, measure):
    """Each tab holds its label with as much room at each side as a standard screen gives it,
    scaled to this one."""
    margin = TAB_LABEL_MARGIN * measure.dpi // 96
    for index in range(tabs.send(TCM_GETITEMCOUNT)):
        text = tab_text(tabs, index).replace("&", "")
        across, down = size_of(rect_of(tabs, TCM_GETITEMRECT, index))
        width, height = measure.extent(text)
        assert width + 2 * margin <= across and height < down, (text, width, margin, across, down)


def assert_laid_out(window, measure):
    """Every shown control lies inside its parent and none covers another, and each text fits
    its control; so too on the page that the tab control shows, and each tab's label in it."""
    windows = [window]
    for tabs in window.children():
        if tabs.visible and tabs.class_name == "SysTabControl32":
            assert_tab_labels_fit(tabs, measure)
            windows += [page for page in tabs.children() if page.visible]
            for page in windows[1:]:
                assert inside(page.rect, tabs.rect), "the page"
    for parent in windows:
        assert_inside_and_apart(parent)
        for control in parent.children():
            if control.visible and control.class_name.upper() in ("BUTTON", "STATIC"):
                if control.text:
                    measure.assert_fits(control)


def remove_stored_placement(desktop):
    (desktop.wine.drive_c / "windows/OstrelLog.ini").unlink(missing_ok=True)


@pytest.fixture
def dialog_desktop(desktop):
    remove_stored_placement(desktop)
    yield desktop


def differing_box(first, second, area):
    """The smallest rectangle (left, top, right, bottom) of the area (the same) that holds every
    pixel that differs between the pictures, or None."""
    left, top, right, bottom = area
    crop = ["-crop", f"{right - left}x{bottom - top}+{left}+{top}", "+repage"]
    result = subprocess.run(
        ["convert", str(first), *crop, str(second), *crop, "-compose", "difference", "-composite"]
        + ["-threshold", "0", "-format", "%@", "info:"],
        capture_output=True,
        text=True,
        check=True,
    )
    width, rest = result.stdout.split("x")
    height, x, y = (int(n) for n in rest.split("+"))
    if int(width) == 0 or height == 0 or int(width) > 10_000:
        return None
    return x, y, x + int(width), y + height
