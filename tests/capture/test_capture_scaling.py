"""capture's form on a standard screen and on ones of one and a half and twice as many pixels to
the inch: its caption, which is its read-out, is read whole and its hint is not tiny."""

import struct
import subprocess

import pytest

from capture.capture_desktop import Capture
from harness.probe import ANSI, Buffer

PATTERN = (600, 300, 300, 200)  # left, top, width, height on the screen
HINT = "PAUSE to capture."
SPI_GETNONCLIENTMETRICS, NONCLIENTMETRICS_SIZE, CAPTION_FONT, LOGFONT_SIZE = 0x29, 340, 24, 60
SM_CXSIZE, SM_CXSMICON, SM_CXFRAME, LOGPIXELSY = 30, 49, 32, 90
CAPTION_BUTTONS = 3  # minimise, maximise, close
POINT = 1 / 72  # of an inch


@pytest.fixture(scope="module", params=[96, 144, 192], ids=lambda dpi: f"{dpi}dpi")
def desktop_dpi(request):
    return request.param


def caption_text_width(desktop, text):
    """The width of a caption's text in the system's caption font, made here."""
    call = desktop.probe.call
    metrics = Buffer(struct.pack("<I", NONCLIENTMETRICS_SIZE) + bytes(NONCLIENTMETRICS_SIZE - 4))
    call("user32", "SystemParametersInfoA", SPI_GETNONCLIENTMETRICS, 0, metrics, 0)
    font = call("gdi32", "CreateFontIndirectA", Buffer(metrics.bytes[CAPTION_FONT:][:LOGFONT_SIZE]))
    dc = call("user32", "GetDC", 0)
    previous = call("gdi32", "SelectObject", dc, font)
    data = text.encode(ANSI)
    call("gdi32", "GetTextExtentPoint32A", dc, data, len(data), size := Buffer(8))
    call("gdi32", "SelectObject", dc, previous)
    call("user32", "ReleaseDC", 0, dc)
    call("gdi32", "DeleteObject", font)
    return size.unpack("2i")[0]


def ink_box(path):
    """Left, top, right and bottom of the dark pixels of a picture."""
    result = subprocess.run(
        ["convert", str(path), "-colorspace", "gray", "-threshold", "50%", "-negate"]
        + ["-format", "%@", "info:"],
        capture_output=True,
        text=True,
        check=True,
    )
    size, x, y = result.stdout.split("+")
    width, height = (int(n) for n in size.split("x"))
    return int(x), int(y), int(x) + width, int(y) + height


def test_the_caption_reads_whole_and_the_hint_has_the_form_font(desktop, desktop_dpi, tmp_path):
    metric = lambda n: desktop.probe.call("user32", "GetSystemMetrics", n)  # noqa: E731
    dc = desktop.probe.call("user32", "GetDC", 0)
    assert desktop.probe.call("gdi32", "GetDeviceCaps", dc, LOGPIXELSY) == desktop_dpi
    desktop.probe.call("user32", "ReleaseDC", 0, dc)
    capture = Capture(desktop)
    capture.capture_pattern(*PATTERN)
    title = capture.form.title
    assert title.endswith("300:200")  # the pattern's pixels, whatever the screen
    left, _, right, _ = capture.form.rect
    room = right - left - 2 * metric(SM_CXFRAME) - CAPTION_BUTTONS * metric(SM_CXSIZE)
    room -= metric(SM_CXSMICON)
    assert caption_text_width(desktop, title) <= room, (title, room)

    hint = next(w for w in capture.form.descendants() if w.text.strip().startswith(HINT))
    picture = desktop.screenshot(tmp_path / f"hint_{desktop_dpi}.png", hint.rect)
    ink_left, ink_top, ink_right, ink_bottom = ink_box(picture)
    hint_left, hint_top, hint_right, hint_bottom = hint.rect
    # An 8-point font: its letters, from the capitals' tops to the descenders' ends, take more
    # than 6 points; the line ends before the panel does, and no letter is cut at the bottom.
    assert ink_bottom - ink_top > 6 * POINT * desktop_dpi, (ink_top, ink_bottom)
    assert ink_right < hint_right - hint_left and ink_bottom < hint_bottom - hint_top
