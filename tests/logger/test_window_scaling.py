"""The log window on a standard screen and on ones of one and a half and twice as many pixels to
the inch: the same layout, only sharper. Nothing lies outside its parent, no text is too wide for
its control, and the window at its first size shows as many lines."""

import pytest

from harness.layout import inside, overlaps, scaled, screen_dpi, size_of
from harness.probe import ANSI, Buffer
from logger.test_window import SHOTS, client_area, ink_rows, send_record, shown_server
from wine_session import wait_until

SM_CXMENUCHECK, BS_TYPEMASK, GWL_STYLE = 71, 0xF, -16
BS_AUTOCHECKBOX, SB_GETRECT, SB_GETPARTS = 3, 0x40A, 0x406
TOOL_FONT = ("MS Sans Serif", -11)  # 8 points at 96 pixels to the inch
LINES_AT_96_DPI = 4
# Texts that panels show besides their first ones: the states and the full window's notice.
LATER_TEXTS = {2: ["Suspended", "Active", "Unknown"], 15: ["Full"]}


@pytest.fixture(scope="module", params=[96, 144, 192], ids=lambda dpi: f"{dpi}dpi")
def desktop_dpi(request):
    return request.param


class TextMeasure:
    """Widths of texts in the tool bar's font at the screen's size, made here: a font of another
    process cannot be selected into a DC of this one."""

    def __init__(self, desktop, dpi):
        self.call = desktop.probe.call
        face, height = TOOL_FONT
        size = -scaled(-height, dpi)
        self.font = self.call(
            "gdi32", "CreateFontA", size, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0, face
        )
        self.dc = self.call("user32", "GetDC", 0)
        self.previous = self.call("gdi32", "SelectObject", self.dc, self.font)

    def close(self):
        self.call("gdi32", "SelectObject", self.dc, self.previous)
        self.call("user32", "ReleaseDC", 0, self.dc)
        self.call("gdi32", "DeleteObject", self.font)

    def width(self, text):
        data = text.replace("&", "").encode(ANSI)
        self.call("gdi32", "GetTextExtentPoint32A", self.dc, data, len(data), size := Buffer(8))
        return size.unpack("2i")[0]


@pytest.fixture
def measure(desktop, desktop_dpi):
    assert screen_dpi(desktop) == desktop_dpi
    measure = TextMeasure(desktop, desktop_dpi)
    yield measure
    measure.close()


def panel_rects(server, bar):
    """Each status panel's rectangle in the bar's client area, read from the server's memory."""
    count = bar.send(SB_GETPARTS)
    rects = []
    with server.memory() as (process, remote):
        for index in range(count):
            bar.send(SB_GETRECT, index, remote)
            rect = Buffer(16)
            server.probe.call("kernel32", "ReadProcessMemory", process, remote, rect, 16, 0)
            rects.append(rect.unpack("4i"))
    return rects


def test_every_control_and_text_fits_as_at_96_dpi(desktop, server, measure, desktop_dpi):
    shown_server(server)
    window = server.window
    metric = lambda n: desktop.probe.call("user32", "GetSystemMetrics", n)  # noqa: E731
    gap = scaled(4, desktop_dpi)  # between a check box's square and its text
    margin = scaled(3, desktop_dpi)  # each side of a text in a panel or a field

    def check(parent):
        shown = [control for control in parent.children() if control.visible]
        for index, control in enumerate(shown):
            for other in shown[index + 1 :]:
                assert not overlaps(control.rect, other.rect), (control.text, other.text)
        for control in shown:
            assert inside(control.rect, client_area(parent)), (control.class_name, control.text)
            text, room = control.text, size_of(control.rect)[0]
            style = control.user32("GetWindowLongA", GWL_STYLE)
            if control.class_name == "Button" and style & BS_TYPEMASK == BS_AUTOCHECKBOX:
                room -= metric(SM_CXMENUCHECK) + gap
            elif control.class_name in ("Edit", "TPanelButton"):
                room -= 2 * margin
            if control.class_name != "TLogWindow" and text.strip():
                assert measure.width(text) <= room, (control.class_name, text, room)
            check(control)

    check(window)

    bar = next(c for c in window.children() if c.class_name == "msctls_statusbar32")
    rects = panel_rects(server, bar)
    assert len(rects) == 16
    _, _, bar_right, _ = client_area(bar)
    bar_left = client_area(bar)[0]
    for index, rect in enumerate(rects):
        assert rect[2] <= bar_right - bar_left, ("panel outside the bar", index, rect)
        for text in [server.panel(index), *LATER_TEXTS.get(index, [])]:
            if not text.strip():
                continue  # a spacer
            room = size_of(rect)[0] - 2 * margin
            assert measure.width(text) <= room, ("panel", index, text, room)


def test_the_first_size_shows_as_many_lines(desktop, server, desktop_dpi):
    shown_server(server)
    for number in range(LINES_AT_96_DPI + 4):
        send_record(server, b"W" * 20 + b" %d" % number)
    server.wait_for_lines(lambda lines: lines[-1].endswith(f" {LINES_AT_96_DPI + 3}"))
    shot = SHOTS / f"lines_{desktop_dpi}dpi.png"
    SHOTS.mkdir(exist_ok=True)

    def rows():
        desktop.screenshot(shot, client_area(server.memo))
        return ink_rows(shot)

    # The last line arrived last: the window shows it once it has painted.
    wait_until(lambda: len(rows()) >= 2, "the lines to be drawn")
    # The system's own parts take a little less than twice their room at twice the pixels.
    assert len(rows()) >= LINES_AT_96_DPI

    # For the eye: the window, its menu and its find dialog at this size.
    desktop.screenshot(SHOTS / f"window_{desktop_dpi}dpi.png", server.window.rect)
    left, top, _, _ = server.memo.rect
    desktop.click(left + 100, top + 30, button=3)
    desktop.wait_for_window("#32768")
    desktop.screenshot(SHOTS / f"menu_{desktop_dpi}dpi.png")
    desktop.press("Escape")
    wait_until(lambda: desktop.find_window("#32768") is None, "the menu to close")
    desktop.click(*server.control("&Find").centre)
    find = desktop.wait_for_dialog("Find")
    desktop.screenshot(SHOTS / f"find_{desktop_dpi}dpi.png", find.rect)
