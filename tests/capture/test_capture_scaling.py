"""capture's form on a standard screen and on ones of one and a half and twice as many pixels to
the inch: its caption, which is its read-out, is read whole and its hint is not tiny."""

import struct
import subprocess

import pytest

from capture.capture_desktop import PATTERN_CLASS, Capture, image_pixels, pattern_colour
from harness.desktop import FIXTURES
from harness.layout import scaled, screen_dpi
from harness.probe import ANSI, Buffer
from wine_session import wait_until

PATTERN = (600, 300, 300, 200)  # left, top, width, height on the screen
HINT = "PAUSE to capture."
SPI_GETNONCLIENTMETRICS, NONCLIENTMETRICS_SIZE, CAPTION_FONT, LOGFONT_SIZE = 0x29, 340, 24, 60
SM_CXSIZE, SM_CXSMICON, SM_CXFRAME = 30, 49, 32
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
    assert screen_dpi(desktop) == desktop_dpi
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


MAG_START, MAG_OFFSET = 150, (8, 28)  # the magnifier's picture and its place by the form, at 96
MAG_PATTERN = (40, 560, 300, 200)  # left of the form and the magnifier at every DPI


def test_the_magnifier_scales_its_window_and_shows_the_pointer_pixel_true(
    desktop, desktop_dpi, tmp_path
):
    capture = Capture(desktop)
    desktop.start(FIXTURES / "pattern.exe", *MAG_PATTERN)
    desktop.wait_for_window(PATTERN_CLASS)
    capture.choose_item(10)  # "Magnifier"
    host = desktop.wait_for_window("TZrMagHost")
    form_left, form_top, _, _ = capture.form.rect
    left, top, _, _ = host.rect
    assert (left - form_left, top - form_top) == tuple(scaled(n, desktop_dpi) for n in MAG_OFFSET)
    picture = next(w for w in host.descendants() if w.class_name == "TImage")
    p_left, p_top, p_right, p_bottom = picture.rect
    size = width, height = p_right - p_left, p_bottom - p_top
    # Its window keeps its least size, which leaves the picture a few pixels taller.
    side = scaled(MAG_START, desktop_dpi)
    assert side <= width <= side * 11 // 10 and side <= height <= side * 11 // 10, size

    # The pointer over the pattern: the picture is the screen round it, each pixel doubled at x4
    # where the picture's side is a multiple of four, and within a pixel of that elsewhere.
    pointer = (MAG_PATTERN[0] + 150, MAG_PATTERN[1] + 100)
    desktop.xdotool("mousemove", *pointer)
    half = [(n + 2) // 4 for n in size]  # of the screen rectangle shown, rounded
    slack = [0 if n % 4 == 0 else 1 for n in size]
    pen = scaled(1, desktop_dpi)
    centre = [2 * ((n + 3) // 4) for n in size]  # of the crosshairs

    def source(n, axis):  # the pattern's pixel, in its own coordinates, under picture pixel n
        at = pointer[axis] - MAG_PATTERN[axis]
        return at - half[axis] + n * 2 * half[axis] // size[axis]

    def near(x, y, colour):
        sx, sy = source(x, 0), source(y, 1)
        return any(
            pattern_colour(sx + dx, sy + dy) == colour
            for dx in range(-slack[0], slack[0] + 1)
            for dy in range(-slack[1], slack[1] + 1)
        )

    def shows_the_pointer():
        path = desktop.screenshot(tmp_path / f"magnifier_{desktop_dpi}.png", picture.rect)
        _, _, rows = image_pixels(path)
        return all(
            near(x, y, rows[y][x])
            for y in range(height)
            for x in range(width)
            if abs(x - centre[0]) > pen and abs(y - centre[1]) > pen  # off the crosshairs
        )

    wait_until(shows_the_pointer, "the magnified pattern round the pointer")
