"""capture.exe end to end: another program's window, PAUSE, real dragging, the real dialogs."""

import re
import struct
import subprocess
from pathlib import Path

import pytest
from PIL import Image

from capture.capture_desktop import CF_DIB, Capture, dib_pixels, image_pixels, pattern_colour
from capture.file_printer import add_file_printer
from capture.rle4_file import rle4_bmp
from exceptions.core.handling.test_failing_program import stored_reports
from harness.desktop import FIXTURES, new_desktop
from harness.probe import Buffer
from wine_session import wait_until

PATTERN = (600, 300, 300, 200)  # left, top, width, height on the screen
TRIM = ((20, 30), (220, 150))
CLEARED = ((50, 60), (90, 100))
WHITE, BLACK = (255, 255, 255), (0, 0, 0)
SETTINGS = "Software\\Kelmar\\ZrCapture"
WM_KEYDOWN, VK_LEFT, VK_RIGHT, VK_ADD, VK_SUBTRACT = 0x0100, 0x25, 0x27, 0x6B, 0x6D
PROCESS_VM_OPERATION, PROCESS_QUERY = 0x0008, 0x0400
MEM_RESERVE, MEM_RELEASE, RESERVE_BLOCK = 0x2000, 0x8000, 16 * 2**20
GW_HWNDNEXT = 2


def expected_output(trim=TRIM):
    """The trimmed pattern, the cleared area white, in a black frame."""
    (left, top), (right, bottom) = trim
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
    """A file that cannot be read is a failure of the program: the exception dialog tells of it,
    OK returns to the picture as it was, and the report is kept in the log beside the program."""
    folder = desktop.new_folder()
    capture.save(folder / "good.bmp")
    capture.save(folder / "good.jpg")
    names = bad_files(folder)
    for name in names:
        capture.read(folder / name)
        message = capture.exception_dialog()
        assert name in message and ("BMP" in message or "JPEG" in message or "large" in message), (
            name,
            message,
        )
        assert capture.picture_size == (300, 200), name
    capture.read(folder / "good.bmp")
    capture.settle()
    assert capture.picture_size == expected_output()[:2]
    assert (capture.program.parent / "capture.olf").is_file()
    messages = [report["2.5"] for report in stored_reports(capture.program)]
    assert len(messages) == len(names) and all(
        name in message for name, message in zip(names, messages)
    ), messages


def largest_difference(first, second):
    """Of two (width, height, rows) readings of the same size: the largest channel difference."""
    assert first[:2] == second[:2]
    return max(
        abs(a - b)
        for row_a, row_b in zip(first[2], second[2])
        for pixel_a, pixel_b in zip(row_a, row_b)
        for a, b in zip(pixel_a, pixel_b)
    )


def files_of_other_writers(folder):
    """Valid files that other programs write, each with the difference from ImageMagick's reading
    that it allows: JPEG decoders may round differently."""
    source = folder / "source.png"
    Image.merge(
        "RGB",
        [Image.linear_gradient("L").resize((90, 60)).rotate(angle) for angle in (0, 90, 180)],
    ).save(source)
    Image.open(source).convert("CMYK").save(folder / "pillow_cmyk.jpg")  # inverted CMYK
    subprocess.run(  # YCCK, inverted too
        ["convert", str(source), "-colorspace", "CMYK", str(folder / "magick_ycck.jpg")],
        check=True,
    )
    (folder / "runs4.bmp").write_bytes(rle4_bmp(61, 37, lambda x, y: (x // 3 + y // 2) % 16))
    return {"pillow_cmyk.jpg": 2, "magick_ycck.jpg": 2, "runs4.bmp": 0}


def test_files_of_other_writers_read_as_imagemagick_reads_them(desktop):
    desktop.set_registry(SETTINGS, "DrawBorder", 0)  # the saved copy is then the picture itself
    try:
        program = Capture(desktop)
        folder = desktop.new_folder()
        for name, allowed in files_of_other_writers(folder).items():
            program.read(folder / name)
            program.settle()
            copy = folder / (name + ".bmp")
            program.save(copy)
            expected = image_pixels(folder / name)
            assert largest_difference(image_pixels(copy), expected) <= allowed, name
    finally:
        desktop.end_programs()
        desktop.delete_registry_key(SETTINGS)  # the next program starts as on a new system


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


def test_a_failed_print_is_told_and_the_edits_stay():
    """A new system has no default printer: the box that tells so offers no way out."""
    with new_desktop() as desktop:
        capture = Capture(desktop)
        capture.capture_pattern(*PATTERN)
        capture.drag(*TRIM)
        capture.drag(*CLEARED)
        capture.choose("Print Portrait")
        box = desktop.wait_for_dialog()
        text = box.message
        assert box.item(1).exists and not box.item(2).exists  # OK, and no Cancel
        box.command(1)
        wait_until(lambda: not box.exists, "the box to close")
        assert text.startswith("ZrCapt.PrintImage: ") and "printer" in text, text
        assert capture.process.poll() is None
        bmp = desktop.new_folder() / "after.bmp"
        capture.save(bmp)
        assert image_pixels(bmp) == expected_output()


def test_what_is_pasted_is_the_picture_as_it_is_then(capture, desktop):
    """The clipboard is kept right through any number of nudges, and after the program ends."""
    capture.drag((150, 130), (151, 131))  # a click: the trim rectangle is current again
    (left, top), corner = TRIM
    for nudges, key in ((3, VK_RIGHT), (1, VK_LEFT)):
        for _ in range(nudges):
            capture.form.send(WM_KEYDOWN, key)
        capture.settle()
        left += nudges if key == VK_RIGHT else -nudges
        assert dib_pixels(desktop.clipboard(CF_DIB)) == expected_output(((left, top), corner))
    capture.form.send(WM_KEYDOWN, VK_LEFT)
    capture.desktop.press("shift+Escape")
    assert capture.process.wait(30) == 0
    assert dib_pixels(desktop.clipboard(CF_DIB)) == expected_output(((left - 1, top), corner))


def rle8_of_one_colour(width, height):
    """A run-length BMP that declares a large picture in a few bytes: all of it palette entry 0."""
    palette = bytes([200, 100, 50, 0, 0, 0, 0, 0])
    data = bytes([0, 1])  # the end of the picture at once
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 1, len(data), 0, 0, 2, 0)
    return header + info + palette + data


def resident_megabytes(process):
    """The resident size of a program, as Linux counts it."""
    status = Path(f"/proc/{process.pid}/status").read_text()
    assert "capture" in Path(f"/proc/{process.pid}/cmdline").read_text().lower()
    return int(re.search(r"VmRSS:\s+(\d+) kB", status).group(1)) / 1024


def fill_address_space(desktop, capture, leave):
    """Reserves all of the program's free address space in 16 MB blocks but `leave` of them."""
    call = desktop.probe.call
    capture.form.user32("GetWindowThreadProcessId", pid := Buffer(4))
    pid = pid.unpack("I")[0]
    handle = call("kernel32", "OpenProcess", PROCESS_VM_OPERATION | PROCESS_QUERY, 0, pid)
    assert handle
    blocks = []
    while block := call("kernel32", "VirtualAllocEx", handle, 0, RESERVE_BLOCK, MEM_RESERVE, 1):
        blocks.append(block)
    for block in blocks[-leave:]:
        call("kernel32", "VirtualFreeEx", handle, block, 0, MEM_RELEASE)
    return handle, blocks[:-leave]


def test_a_picture_of_8000_square_is_held_once_and_a_lack_of_memory_is_told(capture, desktop):
    big = desktop.new_folder() / "big.bmp"
    big.write_bytes(rle8_of_one_colour(8000, 8000))
    assert len(big.read_bytes()) < 120
    handle, blocks = fill_address_space(desktop, capture, leave=8)
    try:
        capture.read(big)
        message = capture.exception_dialog()
        assert "Not enough memory for a picture of 8000 x 8000 pixels" in message, message
        assert capture.picture_size == (300, 200)  # the old picture stays
    finally:
        for block in blocks:
            desktop.probe.call("kernel32", "VirtualFreeEx", handle, block, 0, MEM_RELEASE)
        desktop.probe.call("kernel32", "CloseHandle", handle)
    before = resident_megabytes(capture.process)
    capture.read(big)
    wait_until(lambda: capture.picture_size == (8000, 8000), "the large picture")
    capture.form.send(WM_KEYDOWN, VK_RIGHT)
    capture.settle()
    picture = 8000 * 8000 * 4 / 2**20
    assert resident_megabytes(capture.process) - before < 1.3 * picture


def test_a_picture_of_64_million_pixels_zooms_and_nudges(capture, desktop):
    wide = desktop.new_folder() / "wide.bmp"
    wide.write_bytes(rle8_of_one_colour(16000, 4000))
    capture.read(wide)
    wait_until(lambda: capture.picture_size == (16000, 4000), "the wide picture")
    for key, percent, size in ((VK_SUBTRACT, 90, (14400, 3600)), (VK_ADD, 100, (16000, 4000))):
        capture.form.send(WM_KEYDOWN, key)
        capture.settle()
        assert not desktop.find_window("#32770"), desktop.find_window("#32770").message
        assert capture.form.title.startswith(f"Percent={percent} ")
        assert capture.picture_size == size
        capture.form.send(WM_KEYDOWN, VK_RIGHT)
        capture.settle()
        assert capture.process.poll() is None


def test_a_fast_zoom_needs_no_room_beside_the_picture_and_a_save_without_room_is_told(
    capture, desktop
):
    big = desktop.new_folder() / "big.bmp"
    big.write_bytes(rle8_of_one_colour(6000, 6000))
    capture.read(big)
    wait_until(lambda: capture.picture_size == (6000, 6000), "the large picture")
    # Room for less than one picture of 5400 x 5400 pixels (111 MB).
    handle, blocks = fill_address_space(desktop, capture, leave=4)
    try:
        capture.form.post(WM_KEYDOWN, VK_SUBTRACT)  # Zoom Fast, as a new user has it
        capture.settle()
        assert not desktop.find_window("#32770"), desktop.find_window("#32770").message
        assert capture.form.title.startswith("Percent=90 ")
        assert capture.picture_size == (5400, 5400)
        capture.choose("Save to File")
        capture.file_dialog(desktop.new_folder() / "big.bmp")
        message = capture.exception_dialog()
        assert "Not enough memory for a picture of 5400 x 5400 pixels" in message, message
        assert capture.form.title.startswith("Percent=90 ")

        capture.choose_item(9)  # "Zoom Precise", which holds a zoomed copy
        for key in (VK_ADD, VK_SUBTRACT):
            capture.form.post(WM_KEYDOWN, key)
        message = capture.message_box()
        assert "Not enough memory for a picture of 5400 x 5400 pixels" in message, message
        capture.settle()
        assert capture.form.title.startswith("Percent=100 ")
    finally:
        for block in blocks:
            desktop.probe.call("kernel32", "VirtualFreeEx", handle, block, 0, MEM_RELEASE)
        desktop.probe.call("kernel32", "CloseHandle", handle)


def put_text_on_clipboard(desktop, text):
    call = desktop.probe.call
    data = text.encode() + b"\0"
    block = call("kernel32", "GlobalAlloc", 2, len(data))
    address = call("kernel32", "GlobalLock", block)
    desktop.probe._ask("write", f"{address:x}", data.hex())
    call("kernel32", "GlobalUnlock", block)
    assert call("user32", "OpenClipboard", 0)
    call("user32", "EmptyClipboard")
    assert call("user32", "SetClipboardData", 1, block)
    call("user32", "CloseClipboard")


def test_before_the_first_picture_keys_do_nothing_and_shift_esc_ends(desktop):
    program = Capture(desktop)
    put_text_on_clipboard(desktop, "kept")
    program.desktop.click(*program.form.centre)
    program.desktop.press("Left", "Escape", "KP_Add", "KP_Subtract", "ctrl+Right")
    program.settle()
    assert program.form.title == "ZrCapture"
    assert desktop.clipboard_text() == "kept"
    program.desktop.press("shift+Escape")
    assert program.process.wait(30) == 0


def test_closing_minimises_and_gray_plus_zooms(capture, desktop):
    capture.form.post(0x0112, 0xF060)  # WM_SYSCOMMAND SC_CLOSE: the close box
    wait_until(lambda: capture.form.user32("IsIconic"), "the form to minimise")
    assert capture.process.poll() is None
    capture.form.user32("ShowWindow", 9)  # SW_RESTORE
    capture.desktop.click(*capture.form.centre)
    capture.desktop.press("KP_Add")
    wait_until(lambda: capture.form.title.startswith("Percent=110 "), "the zoom")
    assert capture.picture_size == (330, 220)
    capture.desktop.press("Escape")
    wait_until(lambda: capture.form.title.startswith("Percent=100 "), "the reset")
    assert capture.picture_size == (300, 200)


def test_the_logging_client_sends_two_lines_at_exit(desktop):
    desktop.set_registry("Software\\Kelmar\\ZrLogger", "LogRunning", 1)
    try:
        desktop.start(FIXTURES / "bare_server.exe", "edit")
        server = desktop.wait_for_window("TfZrSrvr", "ZrLogger")
        program = Capture(desktop)
        program.desktop.click(*program.form.centre)
        program.desktop.press("shift+Escape")
        assert program.process.wait(30) == 0
        lines = next(server.children()).text.splitlines()
    finally:
        desktop.delete_registry_key("Software\\Kelmar\\ZrLogger")
    assert len(lines) == 2, lines
    assert "*** LogrInit *** " in lines[0]
    assert lines[1].startswith("  ZrLogr.Finalization\t") and lines[1].endswith("DONE Designing=F")


def test_pause_is_ignored_while_the_save_dialog_is_open(capture, desktop):
    capture.choose("Save to File")
    dialog = desktop.wait_for_dialog()
    other = desktop.start(FIXTURES / "pattern.exe", 100, 600, 200, 100)
    window = wait_until(lambda: capture.pattern_window(width=200), "the second window")
    window.user32("SetForegroundWindow")
    desktop.press("Pause")
    desktop.probe.call("user32", "SendMessageA", dialog.handle, 0, 0, 0)
    capture.settle()
    assert capture.picture_size == (300, 200)
    dialog.command(2)  # Cancel
    wait_until(lambda: not dialog.exists, "the dialog to close")
    other.kill()


def test_pause_while_minimised_restores_with_the_new_capture(capture, desktop):
    capture.form.user32("ShowWindow", 6)  # SW_MINIMIZE
    wait_until(lambda: capture.form.user32("IsIconic"), "the form to minimise")
    pattern = desktop.find_window("ZrPatternWindow")
    desktop.click(*pattern.centre)
    desktop.press("Pause")
    wait_until(lambda: not capture.form.user32("IsIconic"), "the form to come back")
    capture.settle()
    assert capture.form.title.startswith("Percent=100 ")
    assert capture.picture_size == (300, 200)


def test_a_clipboard_held_by_another_program_is_left_alone(capture, desktop):
    put_text_on_clipboard(desktop, "theirs")
    assert desktop.probe.call("user32", "OpenClipboard", 0)
    try:
        capture.form.send(0x0100, 0x27)  # WM_KEYDOWN Right: a nudge, which composes
        capture.settle()
    finally:
        desktop.probe.call("user32", "CloseClipboard")
    assert desktop.clipboard_text() == "theirs"
    capture.form.send(0x0100, 0x25)  # Left: the clipboard is free again
    capture.settle()
    assert desktop.clipboard(CF_DIB) is not None


def test_a_dragged_side_moves_the_trim_border(capture, desktop):
    capture.drag((150, 130), (151, 131))  # a click: the trim rectangle is current again
    capture.drag((TRIM[0][0], 120), (TRIM[0][0] + 30, 120))  # its left side
    bmp = desktop.new_folder() / "narrower.bmp"
    capture.save(bmp)
    width, height, rows = image_pixels(bmp)
    assert (width, height) == (TRIM[1][0] - TRIM[0][0] - 30, TRIM[1][1] - TRIM[0][1])
    assert rows[10][1] == pattern_colour(TRIM[0][0] + 31, TRIM[0][1] + 10)
    assert rows[10][0] == BLACK


def read_marks(desktop, menu, count, path):
    """Which of a menu's items show a mark, read from the screen: dark pixels left of the text.
    None while the menu's texts are not drawn yet."""
    left, top, right, bottom = menu.rect
    image = Image.open(desktop.screenshot(path, menu.rect)).convert("L")
    if not any(image.getpixel((x, y)) < 100 for y in range(bottom - top) for x in range(20, 60)):
        return None
    height = (bottom - top) / count
    marks = []
    for item in range(count):
        rows = range(int(item * height) + 2, int((item + 1) * height) - 2)
        dark = sum(1 for y in rows for x in range(2, 18) if image.getpixel((x, y)) < 100)
        marks.append(dark > 4)
    return marks


def marked_items(desktop, menu, count, path):
    """The marks once the menu is drawn and two readings in a row agree (a highlight may move)."""
    readings = []

    def settled():
        readings.append(read_marks(desktop, menu, count, path))
        return readings[-1] is not None and readings[-2:] == [readings[-1]] * 2

    wait_until(settled, "the menu to be drawn")
    return readings[-1]


def open_magnifier_menu(desktop, host):
    left, top, _, _ = host.rect
    desktop.xdotool("mousemove", left + 60, top + 60, "click", 3)
    return wait_until(lambda: desktop.find_window("#32768"), "the magnifier's menu")


def test_the_magnifier_mark_follows_the_chosen_factor(capture, desktop, tmp_path):
    capture.choose_item(10)  # "Magnifier"
    host = desktop.wait_for_window("TZrMagHost")
    menu = open_magnifier_menu(desktop, host)
    assert marked_items(desktop, menu, 5, tmp_path / "before.png") == [
        True,
        False,
        True,
        False,
        False,
    ]
    left, top, right, bottom = menu.rect
    desktop.xdotool("mousemove", left + 30, top + (bottom - top) * 9 // 10, "click", 1)  # "x8"
    wait_until(lambda: not desktop.find_window("#32768"), "the menu to close")
    menu = open_magnifier_menu(desktop, host)
    desktop.xdotool("mousemove", left - 20, top - 20)  # no item under the pointer
    marks = marked_items(desktop, menu, 5, tmp_path / "after.png")
    desktop.press("Escape")
    assert marks == [True, False, False, False, True]  # Crosshairs, x2, x4, x6, x8


def above(desktop, upper, lower):
    """Whether the window `upper` lies above `lower` in the order of top-level windows."""
    handle = desktop.probe.call("user32", "GetTopWindow", 0)
    while handle and handle != lower.handle:
        if handle == upper.handle:
            return True
        handle = desktop.probe.call("user32", "GetWindow", handle, GW_HWNDNEXT)
    return False


def test_the_magnifier_stays_above_the_form(capture, desktop, tmp_path):
    capture.choose_item(10)  # "Magnifier"
    host = desktop.wait_for_window("TZrMagHost")
    assert above(desktop, host, capture.form)
    left, top, right, _ = capture.form.rect
    for x in (right - 120, left + 60):  # clicks on the form's caption, beside the magnifier
        desktop.click(x, top + 10)
        capture.settle()
        assert above(desktop, host, capture.form)
        assert host.visible
    desktop.screenshot(tmp_path / "magnifier.png")


@pytest.mark.parametrize(
    "place, size, first",
    [
        ((-50, -30), (250, 170), (50, 30)),  # off the left and top: taken from the screen edge
        ((1100, 900), (180, 124), (0, 0)),  # off the right and bottom of 1280 x 1024: cut there
    ],
)
def test_a_window_partly_off_the_screen_is_cut_to_it(desktop, place, size, first):
    program = Capture(desktop)
    program.capture_pattern(*place, 300, 200, shown=size)
    width, height, rows = dib_pixels(desktop.clipboard(CF_DIB))
    assert (width, height) == size
    assert rows[0][0] == BLACK  # the border
    assert rows[1][1] == pattern_colour(first[0] + 1, first[1] + 1)
    assert rows[height - 2][width - 2] == pattern_colour(
        first[0] + width - 2, first[1] + height - 2
    )


def test_an_unknown_extension_is_refused_and_the_view_reset(capture, desktop):
    capture.form.send(0x0100, 0x6B)  # Gray+: 110 %
    wait_until(lambda: capture.form.title.startswith("Percent=110 "), "the zoom")
    text = desktop.new_folder() / "notes.txt"
    text.write_text("no picture")
    capture.read(text)
    assert capture.message_box().startswith("Capture.ReadFile: Unknown file extension in FileName=")
    capture.settle()
    assert capture.form.title.startswith("Percent=100 ")
    assert capture.picture_size == (300, 200)  # the unzoomed picture, not the zoomed one
