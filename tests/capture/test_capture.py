"""capture.exe end to end: another program's window, PAUSE, real dragging, the real dialogs."""

import subprocess

import pytest

from capture.capture_desktop import CF_DIB, Capture, dib_pixels, image_pixels, pattern_colour
from capture.file_printer import add_file_printer
from wine_session import wait_until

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


def printed_page(postscript, png):
    """Renders the job with Ghostscript; the page's size and the box round what is not white."""
    subprocess.run(
        [
            "gs",
            "-q",
            "-dSAFER",
            "-dNOPAUSE",
            "-dBATCH",
            "-sDEVICE=png16m",
            "-r20",
            f"-sOutputFile={png}",
            str(postscript),
        ],
        check=True,
        timeout=60,
    )
    box = subprocess.run(
        ["convert", str(png), "-fuzz", "10%", "-format", "%w %h %@", "info:"],
        capture_output=True,
        text=True,
        check=True,
    ).stdout
    width, height, geometry = box.split()
    size, left, top = geometry.split("+")
    box_width, box_height = map(int, size.split("x"))
    return int(width), int(height), box_width, box_height


@pytest.mark.parametrize("orientation", ["Portrait", "Landscape"])
def test_prints_in_either_orientation(capture, desktop, tmp_path, orientation):
    postscript = desktop.new_folder() / f"{orientation}.ps"
    add_file_printer(desktop, f"Capture {orientation}", postscript)
    capture.choose(f"Print {orientation}")
    wait_until(lambda: postscript.exists() and b"%%EOF" in postscript.read_bytes(), "the job")
    width, height, box_width, box_height = printed_page(postscript, tmp_path / "page.png")
    output_ratio = (TRIM[1][0] - TRIM[0][0]) / (TRIM[1][1] - TRIM[0][1])
    if orientation == "Landscape" and width < height:
        box_width, box_height = box_height, box_width  # the job turned the page itself
    assert abs(box_width / box_height / output_ratio - 1) < 0.15, (box_width, box_height)
    assert box_width < max(width, height) and box_height < max(width, height)
