"""The report dialogs on a standard screen and on ones of one and a half and twice as many pixels
to the inch: the same layout, nothing cut and no text too wide for its control."""

import pytest

from exceptions.core.dialogs.dialog_driver import (
    LOOKS,
    PAGES,
    Dialog,
    TextMeasure,
    assert_laid_out,
    dialog_desktop,  # noqa: F401 (a fixture)
    inside,
    screen_dpi,
    shoot,
)
from harness.desktop import FIXTURES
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
