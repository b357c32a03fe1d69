"""The report dialogs on a standard screen and on ones of one and a half and twice as many pixels
to the inch: the same layout, nothing cut and no text too wide for its control."""

import subprocess
from collections import Counter

import pytest

from exceptions.core.dialogs.dialog_driver import (
    ID_PAGE_LABEL,
    LOOKS,
    PAGES,
    Dialog,
    TextMeasure,
    assert_laid_out,
    client_rect,
    dialog_desktop,  # noqa: F401 (a fixture)
    shoot,
)
from exceptions.core.dialogs.remote_memory import rect_of
from harness.desktop import FIXTURES
from harness.layout import inside, scaled, screen_dpi, size_of
from wine_session import wait_until

IDOK = 2
SM_CXSCREEN, SM_CYSCREEN = 0, 1


@pytest.fixture(scope="module", params=[96, 144, 192], ids=lambda dpi: f"{dpi}dpi")
def desktop_dpi(request):
    return request.param


@pytest.fixture
def measure(dialog_desktop, desktop_dpi):
    assert screen_dpi(dialog_desktop) == desktop_dpi  # the desktop has the screen asked for
    measure = TextMeasure(dialog_desktop)
    yield measure
    measure.close()


def on_screen(desktop, window):
    width, height = (desktop.probe.call("user32", "GetSystemMetrics", n) for n in (0, 1))
    return inside(window.rect, (0, 0, width, height))


@pytest.mark.parametrize("look", LOOKS)
def test_the_exception_dialog_fits_in_both_modes_and_on_every_page(
    dialog_desktop, measure, desktop_dpi, tmp_path, look
):
    desktop = dialog_desktop
    dialog = Dialog(desktop, *LOOKS[look])
    shoot(desktop, tmp_path, f"{look}_{desktop_dpi}_compact", dialog.window)
    assert on_screen(desktop, dialog.window)
    assert_laid_out(dialog.window, measure)
    dialog.open_details()
    assert on_screen(desktop, dialog.window)
    for index, name in enumerate(PAGES):
        dialog.select_tab(index)
        shoot(desktop, tmp_path, f"{look}_{desktop_dpi}_{name}", dialog.window)
        assert_laid_out(dialog.window, measure)
    dialog.click_item(IDOK)
    wait_until(lambda: dialog.choice, "the choice")


@pytest.mark.parametrize("look", LOOKS)
def test_the_request_and_progress_dialogs_fit(dialog_desktop, measure, desktop_dpi, tmp_path, look):
    desktop = dialog_desktop
    program = desktop.install(FIXTURES / "report_dialog.exe")
    process = desktop.start(program, *LOOKS[look], "request")
    window = desktop.wait_for_dialog("Request")
    wait_until(lambda: window.item(101).visible, "the edit")
    shoot(desktop, tmp_path, f"{look}_{desktop_dpi}_request", window)
    assert_laid_out(window, measure)
    window.command(IDOK)
    assert process.wait(60) == 0

    process = desktop.start(program, *LOOKS[look], "progress")
    window = desktop.wait_for_dialog("Send.")
    wait_until(lambda: window.item(100).text == "Sending 1 of 2", "the status line")
    shoot(desktop, tmp_path, f"{look}_{desktop_dpi}_progress", window)
    assert_laid_out(window, measure)
    (program.parent / "end").write_bytes(b"")
    assert process.wait(60) == 0


LVM_GETITEMCOUNT, LVM_GETITEMRECT = 0x1004, 0x100E
STACK_PAGE = PAGES.index("stack")
# On a 96-DPI screen: the frame of a group's sign; the page that marks a row of a source file;
# where a group's caption begins, the band under a group row and the line under an entry.
SIGN_SIDE, PAGE_WIDTH, PAGE_HEIGHT, CAPTION_LEFT, BAND, LINE = 11, 10, 14, 15, 2, 1


def first_shape(path):
    """Left, top, right and bottom of the leftmost shape in a picture: the first run of columns
    that hold ink, a colour far from the picture's commonest."""
    width, height = (
        int(n)
        for n in subprocess.check_output(
            ["identify", "-format", "%w %h", str(path)], text=True
        ).split()
    )
    data = subprocess.check_output(["convert", str(path), "-depth", "8", "rgb:-"])
    pixels = [tuple(data[i : i + 3]) for i in range(0, len(data), 3)]
    background = Counter(pixels).most_common(1)[0][0]
    ink = [sum(abs(a - b) for a, b in zip(p, background)) > 160 for p in pixels]
    columns = [x for x in range(width) if any(ink[y * width + x] for y in range(height))]
    assert columns, path
    right = columns[0]
    while right + 1 in columns:
        right += 1
    rows = [
        y for y in range(height) if any(ink[y * width + x] for x in range(columns[0], right + 1))
    ]
    return columns[0], rows[0], right + 1, rows[-1] + 1


@pytest.mark.parametrize("look", LOOKS)
def test_list_rows_draw_their_icons_and_signs_at_the_screens_scale(
    dialog_desktop, desktop_dpi, tmp_path, look
):
    desktop = dialog_desktop
    dialog = Dialog(desktop, *LOOKS[look])
    dialog.open_details()
    dialog.select_tab(STACK_PAGE)
    shoot(desktop, tmp_path, f"{look}_{desktop_dpi}_rows", dialog.window)
    view = dialog.page_view()
    x, y, _, _ = client_rect(view)
    px = lambda length: scaled(length, desktop_dpi)  # noqa: E731

    def on_screen(item, right, below):
        """The item's rectangle on the screen, `right` wide, without the `below` last rows."""
        left, top, _, bottom = rect_of(view, LVM_GETITEMRECT, item)
        return x + left, y + top, x + left + right, y + bottom - below

    def shape(name, area):
        picture = desktop.screenshot(tmp_path / f"{look}_{desktop_dpi}_{name}.png", area)
        left, top, right, bottom = first_shape(picture)
        return area[0] + left, area[1] + top, area[0] + right, area[1] + bottom

    # Item 0 is the first group's row, with the sign before its caption; item 1 the first entry
    # under it, a line of a source file. Each is as large as the screen's scale makes it, to the
    # pixel that rounding may take.
    sign = shape("sign", on_screen(0, px(CAPTION_LEFT + 4), px(BAND)))
    page = shape("icon", on_screen(1, px(CAPTION_LEFT + 4), px(LINE)))
    for drawn, expected in ((sign, (SIGN_SIDE,) * 2), (page, (PAGE_WIDTH, PAGE_HEIGHT))):
        size = size_of(drawn)
        assert all(abs(n - px(e)) <= 1 for n, e in zip(size, expected)), (drawn, expected)
    _, top, _, bottom = on_screen(1, 0, 0)
    assert bottom - top > px(16), "the row holds its icon and its line"

    # The group opens and closes by the sign that the user sees: a click just past its far corner
    # does nothing, one on the corner closes the group (and would open it again, had the first
    # one closed it), and another one opens it. A click on the page's label between two of them
    # keeps them from making a double click, which opens or closes a group wherever it falls.
    rows = view.send(LVM_GETITEMCOUNT)
    label = dialog.page().item(ID_PAGE_LABEL)
    for point in ((sign[2], sign[3]), label.centre, (sign[2] - 1, sign[3] - 1)):
        desktop.click(*point)
    wait_until(lambda: view.send(LVM_GETITEMCOUNT) < rows, "the first group to close")
    shoot(desktop, tmp_path, f"{look}_{desktop_dpi}_closed", dialog.window)
    desktop.click(*label.centre)
    desktop.click(sign[2] - 1, sign[3] - 1)
    wait_until(lambda: view.send(LVM_GETITEMCOUNT) == rows, "the group to open")
    dialog.click_item(IDOK)
    wait_until(lambda: dialog.choice, "the choice")
