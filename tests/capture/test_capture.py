"""capture.exe end to end: another program's window, PAUSE, real dragging, the real dialogs."""

import subprocess

import pytest

from capture.capture_desktop import CF_DIB, Capture, dib_pixels, image_pixels, pattern_colour

PATTERN = (600, 300, 300, 200)  # left, top, width, height on the screen
TRIM = ((20, 30), (220, 150))
CLEARED = ((50, 60), (90, 100))
WHITE, BLACK = (255, 255, 255), (0, 0, 0)
SETTINGS = "Software\\Kelmar\\ZrCapture"


def expected_output():
    """The trimmed pattern, the cleared area white, in a black frame."""
    (left, top), (right, bottom) = TRIM
    (cleft, ctop), (cright, cbottom) = CLEARED
    width, height = right - left, bottom - top
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            if x in (0, width - 1) or y in (0, height - 1):
                row.append(BLACK)
            elif cleft <= x + left < cright and ctop <= y + top < cbottom:
                row.append(WHITE)
            else:
                row.append(pattern_colour(x + left, y + top))
        rows.append(row)
    return width, height, rows


@pytest.fixture
def capture(desktop):
    program = Capture(desktop)
    program.capture_pattern(*PATTERN)
    program.drag(*TRIM)
    program.drag(*CLEARED)
    return program


def test_the_saved_and_copied_picture_is_the_trimmed_window(capture, desktop, tmp_path):
    folder = desktop.new_folder()
    bmp = folder / "shot.bmp"
    capture.save(bmp)
    assert image_pixels(bmp) == expected_output()
    # Another process reads the same picture from the clipboard.
    assert dib_pixels(desktop.clipboard(CF_DIB)) == expected_output()

    jpeg = folder / "shot.jpg"
    capture.save(jpeg)
    quality, interlace = subprocess.run(
        ["identify", "-format", "%Q %[interlace]", str(jpeg)],
        capture_output=True,
        text=True,
        check=True,
    ).stdout.split()
    assert (quality, interlace) == ("90", "None")
    assert b"\xff\xc0" in jpeg.read_bytes()  # a baseline frame
    width, height, _ = image_pixels(jpeg)
    assert (width, height) == expected_output()[:2]
    assert desktop.registry(SETTINGS, "LastSaveExt") == "JPG"
    assert desktop.registry(SETTINGS, "CapturePath") == (desktop.windows_path(folder))


def bad_files(folder):
    good = folder / "good.bmp"
    files = {
        "empty.bmp": b"",
        "cut.bmp": good.read_bytes()[:200],
        "huge.bmp": good.read_bytes()[:18]
        + b"\xff\xff\x00\x00\xff\xff\x00\x00"
        + good.read_bytes()[26:],
        "text.jpg": b"this is not a picture",
        "cut.jpg": (folder / "good.jpg").read_bytes()[:300],
    }
    for name, data in files.items():
        (folder / name).write_bytes(data)
    return list(files)


def test_bad_files_leave_the_picture_as_it_was(capture, desktop):
    folder = desktop.new_folder()
    capture.save(folder / "good.bmp")
    capture.save(folder / "good.jpg")
    for name in bad_files(folder):
        capture.read(folder / name)
        message = capture.message_box()
        assert name in message and ("BMP" in message or "JPEG" in message or "large" in message), (
            name,
            message,
        )
        assert capture.picture_size == (300, 200), name
    capture.read(folder / "good.bmp")
    capture.settle()
    assert capture.picture_size == expected_output()[:2]
