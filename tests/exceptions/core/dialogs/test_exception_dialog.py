"""The exception dialog of a sample report, driven with real clicks, and the screenshot."""

import struct
import subprocess

import pytest

from exceptions.core.dialogs.dialog_driver import (
    ID_COPY,
    ID_DETAILS,
    ID_MESSAGE,
    ID_OK,
    ID_PAGE_LABEL,
    ID_TABS,
    ID_TERMINATE,
    LOOKS,
    PAGES,
    TCM_GETCURSEL,
    TCM_GETITEMCOUNT,
    Dialog,
    assert_inside_and_apart,
    assert_nothing_cut_off_or_overlapping,
    client_rect,
    dialog_desktop,  # noqa: F401 (a fixture)
    differing_box,
    shoot,
    wait_for_laid_out_dialog,
)
from exceptions.core.dialogs.remote_memory import RemoteMemory
from harness.desktop import FIXTURES, new_desktop
from harness.probe import ANSI, Buffer
from wine_session import SCREEN_SIZE, wait_until

LVM_GETITEMCOUNT, LVM_GETCOLUMNWIDTH, LVM_SETCOLUMNWIDTH = 0x1004, 0x101D, 0x101E
BM_GETCHECK = 0xF0
SPI_GETWORKAREA = 0x30
EM_GETLINECOUNT = 0xBA
SM_CXSIZE, SM_CXSMSIZE, SM_CYCAPTION, SM_CYSMCAPTION = 30, 52, 4, 51
WS_EX_TOOLWINDOW, GWL_EXSTYLE = 0x80, -20
REQUEST_LINES = 30
EM_SETSEL, EM_GETCHARFORMAT, SCF_SELECTION, CFE_BOLD = 0xB1, 0x43A, 1, 1
CHARFORMAT_SIZE, CHARFORMAT_FACE, FACE_SIZE = 60, 26, 32
TEXTMETRIC_SIZE, TMPF_TRUETYPE, BOLD = 56, 4, 700
SECRET = "Hidden-Passw0rd-42"  # the fixture's password edit holds it


@pytest.mark.parametrize("look", LOOKS)
def test_details_every_tab_a_group_sign_and_copy(dialog_desktop, tmp_path, look):
    desktop = dialog_desktop
    dialog = Dialog(desktop, *LOOKS[look])
    shoot(desktop, tmp_path, f"{look}_compact", dialog.window)
    assert "Bitmap image is not valid." in dialog.item(ID_MESSAGE).text
    assert not dialog.tabs().visible
    assert_nothing_cut_off_or_overlapping(dialog)

    dialog.open_details()
    assert dialog.tabs().send(TCM_GETITEMCOUNT) == 5
    assert_nothing_cut_off_or_overlapping(dialog)
    for index, name in enumerate(PAGES):
        dialog.select_tab(index)
        shoot(desktop, tmp_path, f"{look}_{name}", dialog.window)
        view = dialog.page_view()
        page_left, page_top, page_right, page_bottom = dialog.page().rect
        left, top, right, bottom = view.rect
        assert page_left <= left and page_top <= top and right <= page_right
        assert bottom <= page_bottom
        if name == "general":
            assert "1.5 Message : Bitmap image is not valid." in view.text
        if name == "stack":
            rows = view.send(LVM_GETITEMCOUNT)
            assert rows == 8  # two groups, a separator, five entries
            header_bottom = top + 22
            # The sign of the first group, at the item's left edge.
            desktop.click(left + 2 + 7, header_bottom + 7)
            wait_until(lambda: view.send(LVM_GETITEMCOUNT) == 5, "the first group to close")
            shoot(desktop, tmp_path, f"{look}_stack_closed", dialog.window)
            desktop.click(left + 2 + 7, header_bottom + 7)
            wait_until(lambda: view.send(LVM_GETITEMCOUNT) == rows, "the group to open")
        if name == "modules":
            assert view.send(LVM_GETITEMCOUNT) == 4
        if name == "cpu":
            assert dialog.page().item(ID_PAGE_LABEL).text == "CPU Information"
            assert "EDX: 00000007   EIP: 00401234" in view.text
            assert "0012FF04: 0040A010" in view.text
        if name == "other":
            assert dialog.page().item(ID_PAGE_LABEL).text == "Other Information"
            assert view.class_name.upper() == "EDIT"
            assert view.text == "Last file: C:\\pictures\\broken.bmp\r\nZoom: 100 %"

    dialog.click_item(ID_COPY)
    wait_until(lambda: dialog.item(ID_COPY).send(BM_GETCHECK) == 1, "the copy check box")
    dialog.click_item(ID_OK)
    wait_until(lambda: dialog.choice, "the choice")
    assert "copy=1" in dialog.choice and "terminate=0" in dialog.choice
    assert "1.5 Message : Bitmap image is not valid." in desktop.clipboard_text()


def test_restart_starts_the_program_again_with_its_arguments(dialog_desktop):
    desktop = dialog_desktop
    dialog = Dialog(desktop, "details")
    assert dialog.item(ID_TERMINATE).visible and dialog.item(ID_TERMINATE).text == "&Restart"
    dialog.click_item(ID_TERMINATE)
    wait_until(lambda: dialog.choice, "the choice")
    assert "terminate=1" in dialog.choice
    assert dialog.process.wait(60) == 1
    again = wait_for_laid_out_dialog(desktop, other_than=dialog.window)
    assert again.item(ID_TABS).visible  # started with "details" again
    again.command(ID_OK)
    wait_until(lambda: not again.exists, "the restarted program's dialog to close")


def test_a_kept_program_shows_the_dialog_again_after_terminate(dialog_desktop):
    desktop = dialog_desktop
    dialog = Dialog(desktop, "keep")
    dialog.click_item(ID_TERMINATE)
    # A dialog of its own, laid out again, in the same run of the program.
    again = wait_for_laid_out_dialog(desktop, other_than=dialog.window)
    assert dialog.choice is None and dialog.process.poll() is None
    again.command(ID_OK)
    wait_until(lambda: dialog.choice, "the choice")
    assert "terminate=0" in dialog.choice and "asked=1" in dialog.choice
    assert dialog.process.wait(60) == 0


def test_first_tab_naming_a_missing_page_opens_general(dialog_desktop):
    dialog = Dialog(dialog_desktop, "details", "nomodules", "tab", 2)
    assert dialog.tabs().send(TCM_GETITEMCOUNT) == 4
    assert dialog.tabs().send(TCM_GETCURSEL) == 0
    assert dialog.page().item(ID_PAGE_LABEL).text == "General Information"
    # The tab at position 2 is the CPU page now.
    dialog.select_tab(2)
    assert dialog.page().item(ID_PAGE_LABEL).text == "CPU Information"


MESSAGES = {
    "long": "".join(f"Line {n:05d}: the picture could not be read.\r\n" for n in range(2400)),
    "rtf-like": "{\\rtf1\\b bold}} \\par C:\\temp\\{x}\\ \\\\ caf\xe9 \xfc\xdf \xff}{",
}


@pytest.mark.parametrize("kind", MESSAGES)
def test_a_hostile_message_shows_as_plain_text_and_the_dialog_stays_usable(
    dialog_desktop, tmp_path, kind
):
    desktop = dialog_desktop
    message = MESSAGES[kind]
    assert kind != "long" or len(message) >= 100_000
    dialog = Dialog(desktop, "message", "message.txt", files={"message.txt": message.encode(ANSI)})
    assert dialog.item(ID_MESSAGE).text == message
    screen_width, screen_height = (
        desktop.probe.call("user32", "GetSystemMetrics", n) for n in (0, 1)
    )
    left, top, right, bottom = dialog.window.rect
    assert 0 <= left and 0 <= top and right <= screen_width and bottom <= screen_height
    shoot(desktop, tmp_path, f"{kind}_message", dialog.window)
    assert_nothing_cut_off_or_overlapping(dialog)
    dialog.open_details()
    # The General page shows the message inside the report, character for character.
    assert message.split("\r\n")[0] in dialog.page_view().text
    dialog.click_item(ID_OK)
    wait_until(lambda: dialog.choice, "the choice")


def test_auto_close_ends_the_dialog_as_ok(dialog_desktop):
    dialog = Dialog(dialog_desktop, "close", 1)
    wait_until(lambda: dialog.choice, "the dialog to close by itself")
    assert "shown=1" in dialog.choice and "terminate=0" in dialog.choice


def test_a_password_shows_nowhere_and_the_dialog_keeps_in_front(dialog_desktop):
    desktop = dialog_desktop
    dialog = Dialog(desktop, "password")
    dialog.open_details()
    texts = []
    for index in range(len(PAGES)):
        dialog.select_tab(index)
        texts += [w.text for w in dialog.window.descendants()]
    assert texts and not any(SECRET in text for text in texts)
    dialog.click_item(ID_COPY)
    wait_until(lambda: dialog.item(ID_COPY).send(BM_GETCHECK) == 1, "the copy check box")

    # The program's own window, which was open before the dialog, does not keep the front.
    other = desktop.find_window("#32770", "Sign in")
    foreground = lambda: desktop.probe.call("user32", "GetForegroundWindow")  # noqa: E731
    other.user32("SetForegroundWindow")
    wait_until(lambda: foreground() == dialog.window.handle, "the dialog to take the front back")

    # While the front changes hands a click may go to the activation: the button is chosen.
    dialog.window.command(ID_OK)
    wait_until(lambda: dialog.choice, "the choice")
    assert "copy=1" in dialog.choice
    assert SECRET not in (desktop.clipboard_text() or "")
    written = [f for f in dialog.program.parent.iterdir() if f != dialog.program]
    for file in [*written, desktop.wine.drive_c / "windows/OstrelLog.ini"]:
        assert SECRET.encode() not in file.read_bytes(), file


def test_the_details_placement_is_stored_and_comes_back(dialog_desktop):
    desktop = dialog_desktop
    ini = desktop.wine.drive_c / "windows/OstrelLog.ini"
    ini.write_text("[Coordinates]\r\nWidth=wide\r\nHeight=468\r\n")
    dialog = Dialog(desktop, "details")
    left, top, right, bottom = dialog.window.rect
    assert right - left == 745  # no number: the default
    dialog.window.user32("MoveWindow", 30, 40, 800, 500, 1)
    wait_until(lambda: dialog.window.rect == (30, 40, 830, 540), "the moved dialog")
    dialog.click_item(ID_OK)
    wait_until(lambda: dialog.choice, "the choice")
    stored = dict(line.split("=", 1) for line in ini.read_text().splitlines() if "=" in line)
    assert (stored["Left"], stored["Top"], stored["Width"]) == ("30", "40", "800")
    assert stored["WindowsState"] == "1"

    again = Dialog(desktop, "details")
    assert again.window.rect == (30, 40, 830, 540)
    again.click_item(ID_OK)
    wait_until(lambda: again.choice, "the second choice")


def test_column_widths_are_stored_under_their_keys_and_come_back(dialog_desktop):
    desktop = dialog_desktop
    ini = desktop.wine.drive_c / "windows/OstrelLog.ini"
    dialog = Dialog(desktop, "details", "tab", 2)
    view = dialog.page_view()
    assert dialog.page().item(ID_PAGE_LABEL).text == "Modules Information"
    fitted = [view.send(LVM_GETCOLUMNWIDTH, c) for c in range(7)]
    view.send(LVM_SETCOLUMNWIDTH, 5, 123)  # the file time
    view.send(LVM_SETCOLUMNWIDTH, 6, 321)  # the folder
    dialog.click_item(ID_OK)
    wait_until(lambda: dialog.choice, "the choice")
    stored = dict(line.split("=", 1) for line in ini.read_text().splitlines() if "=" in line)
    # The file time's width goes under the folder's key and the other way round, as stored
    # files have them.
    assert (stored["ColMod6"], stored["ColMod5"]) == ("123", "321")
    assert "ColMod3" not in stored  # fitted to its texts, and fitted again next time

    again = Dialog(desktop, "details", "tab", 2)
    widths = [again.page_view().send(LVM_GETCOLUMNWIDTH, c) for c in range(7)]
    assert widths == [*fitted[:5], 123, 321]
    again.click_item(ID_OK)
    wait_until(lambda: again.choice, "the second choice")


def stack_columns(desktop, *arguments):
    """The call-stack page's column widths and the view's client width, in a dialog of its own."""
    dialog = Dialog(desktop, "details", "tab", 1, *arguments)
    view = dialog.page_view()
    widths = [view.send(LVM_GETCOLUMNWIDTH, c) for c in range(6)]
    view.user32("GetClientRect", rect := Buffer(16))
    dialog.click_item(ID_OK)
    wait_until(lambda: dialog.choice, "the choice")
    return widths, rect.unpack("4i")[2]


def test_columns_fit_each_dialog_and_the_line_column_stays_in_view(dialog_desktop):
    short, view_width = stack_columns(dialog_desktop)
    long, _ = stack_columns(dialog_desktop, "long")
    # Unit, class and procedure grew to the longer names of the second dialog.
    assert all(long[c] > short[c] for c in (2, 3, 4)), (short, long)
    assert sum(long) <= view_width, (long, view_width)
    assert long[5] >= 61  # the line column keeps its width


def close_box(desktop, window):
    """The middle of the close box, at the caption's right end above the client area."""
    metric = lambda n: desktop.probe.call("user32", "GetSystemMetrics", n)  # noqa: E731
    tool = window.user32("GetWindowLongA", GWL_EXSTYLE) & WS_EX_TOOLWINDOW
    button = metric(SM_CXSMSIZE if tool else SM_CXSIZE)
    caption = metric(SM_CYSMCAPTION if tool else SM_CYCAPTION)
    _, top, right, _ = client_rect(window)
    return right - button // 2, top - caption // 2


@pytest.mark.parametrize("look", LOOKS)
def test_the_request_dialog_takes_every_line_and_keeps_them_when_closed_by_its_close_box(
    dialog_desktop, tmp_path, look
):
    desktop = dialog_desktop
    program = desktop.install(FIXTURES / "report_dialog.exe")
    process = desktop.start(program, *LOOKS[look], "request")
    window = desktop.wait_for_dialog("Request")
    edit = window.item(101)
    wait_until(lambda: edit.visible, "the edit")
    desktop.click(*edit.centre)
    desktop.type("  open a broken bitmap  ")
    wait_until(lambda: edit.text == "  open a broken bitmap  ", "the typed text")
    # More lines than the edit shows: it scrolls on and takes them all.
    desktop.type("\n" * REQUEST_LINES + "  ")
    typed = "  open a broken bitmap  " + "\r\n" * REQUEST_LINES + "  "
    wait_until(lambda: edit.text == typed, "the typed lines")
    assert edit.send(EM_GETLINECOUNT) == REQUEST_LINES + 1
    shoot(desktop, tmp_path, f"{look}_request", window)
    assert_inside_and_apart(window)
    desktop.click(*close_box(desktop, window))
    assert process.wait(60) == 0  # the steps are written whole only once the program has ended
    assert (program.parent / "steps.txt").read_text() == "open a broken bitmap"


@pytest.mark.parametrize("look", LOOKS)
def test_the_progress_dialog_runs_in_its_own_thread_until_ended(dialog_desktop, tmp_path, look):
    desktop = dialog_desktop
    program = desktop.install(FIXTURES / "report_dialog.exe")
    process = desktop.start(program, *LOOKS[look], "progress")
    window = desktop.wait_for_dialog("Send.")
    report = program.parent / "progress.txt"
    wait_until(lambda: report.exists() and "shown=1" in report.read_text(), "the started dialog")
    wait_until(lambda: window.item(100).text == "Sending 1 of 2", "the status line")
    assert window.item(101).send(0x0408) == 50  # PBM_GETPOS
    shoot(desktop, tmp_path, f"{look}_progress", window)
    assert_inside_and_apart(window)
    (program.parent / "end").write_bytes(b"")
    assert process.wait(60) == 0
    assert report.read_text().split() == ["shown=1", "after=0"]
    assert not window.exists


def red_box(path):
    """The size of the smallest rectangle that holds every pure red pixel, and their count."""
    result = subprocess.run(
        ["convert", str(path), "-fill", "black", "+opaque", "red", "-fill", "white", "-opaque"]
        + ["red", "-format", "%@ %[fx:int(mean*w*h)]", "info:"],
        capture_output=True,
        text=True,
        check=True,
    )
    box, count = result.stdout.split()
    width, height = box.split("+")[0].split("x")
    return (int(width), int(height)), int(count)


def test_the_screenshot_is_the_screen_with_the_cursor_and_the_focus_frame(tmp_path):
    # A desktop of its own: earlier tests' windows may linger in what Wine draws.
    with new_desktop() as desktop:
        cursor = (600, 500)
        desktop.xdotool("mousemove", *cursor)
        program = desktop.install(FIXTURES / "report_dialog.exe")
        bare = program.parent / "bare.png"

        def still_screen_taken():
            """The screen may still change as earlier windows go: a moment when it holds still."""
            before = desktop.screenshot(tmp_path / "before.png")
            assert desktop.run(program, "screenshot", "bare.png")[0] == 0
            grab = desktop.screenshot(tmp_path / "grab.png")
            whole = (0, 0, *SCREEN_SIZE)
            return differing_box(before, grab, whole) is None and grab

        grab = wait_until(still_screen_taken, "a still screen")
        assert subprocess.run(["pngcheck", "-q", str(bare)]).returncode == 0
        # A screen of fewer than 256 colours comes through the reduction unchanged, with the cursor
        # drawn in where the screen (a virtual display, which draws it itself) shows it too.
        # Copies of the screen leave out the desktop's task bar under Wine, so the work area counts.
        desktop.probe.call(
            "user32", "SystemParametersInfoA", SPI_GETWORKAREA, 0, work := Buffer(16), 0
        )
        assert differing_box(bare, grab, work.unpack("4i")) is None
        x, y = cursor
        colours = subprocess.run(
            ["convert", str(bare), "-crop", f"32x32+{x}+{y}", "-format", "%k", "info:"],
            capture_output=True,
            text=True,
            check=True,
        )
        assert int(colours.stdout) >= 3  # the desktop, the cursor's outline and its fill

        # With the focus in a password edit of the program, the edit is framed in red, twice.
        process = desktop.start(program, "password", "screenshot", "framed.png")
        assert process.wait(60) == 0
        framed = program.parent / "framed.png"
        assert subprocess.run(["pngcheck", "-q", str(framed)]).returncode == 0
        # The edit is 200 x 24 pixels: two rings of red along its edges, nothing red inside.
        size, count = red_box(framed)
        assert size == (200, 24)
        assert count == RED_RINGS

        # Of the foreground window alone: the program's window, its frame included, with the
        # edit framed where it lies in that window.
        process = desktop.start(program, "password", "window", "screenshot", "window.png")
        assert process.wait(60) == 0
        window = program.parent / "window.png"
        assert subprocess.run(["pngcheck", "-q", str(window)]).returncode == 0
        assert picture_size(window) == (300, 120)
        size, count = red_box(window)
        assert size == (200, 24) and count == RED_RINGS


# Two rings of red along the edges of the fixture's 200 x 24 edit.
RED_RINGS = (2 * (200 + 24) - 4) + (2 * (198 + 22) - 4)


def picture_size(path):
    size = subprocess.run(
        ["identify", "-format", "%w %h", str(path)], capture_output=True, text=True, check=True
    )
    return tuple(int(n) for n in size.stdout.split())


def first_run_format(rich_edit):
    """The face and the bold flag of a rich edit's first character."""
    rich_edit.send(EM_SETSEL, 0, 1)
    with RemoteMemory(rich_edit, CHARFORMAT_SIZE) as memory:
        memory.write(struct.pack("<I", CHARFORMAT_SIZE) + bytes(CHARFORMAT_SIZE - 4))
        rich_edit.send(EM_GETCHARFORMAT, SCF_SELECTION, memory.address)
        data = memory.read(CHARFORMAT_SIZE)
    face = data[CHARFORMAT_FACE : CHARFORMAT_FACE + FACE_SIZE].split(b"\0")[0].decode(ANSI)
    return face, bool(struct.unpack_from("<I", data, 8)[0] & CFE_BOLD)


def bold_font_as_made(desktop, face):
    """The face, the weight and whether it is scalable, of the bold font the system makes for a
    face name."""
    call = desktop.probe.call
    font = call("gdi32", "CreateFontA", -11, 0, 0, 0, BOLD, 0, 0, 0, 1, 0, 0, 0, 0, face)
    dc = call("user32", "GetDC", 0)
    previous = call("gdi32", "SelectObject", dc, font)
    call("gdi32", "GetTextFaceA", dc, FACE_SIZE, made := Buffer(FACE_SIZE))
    call("gdi32", "GetTextMetricsA", dc, metrics := Buffer(TEXTMETRIC_SIZE))
    call("gdi32", "SelectObject", dc, previous)
    call("gdi32", "DeleteObject", font)
    call("user32", "ReleaseDC", 0, dc)
    weight = metrics.unpack("11i")[7]
    return made.text, weight, bool(metrics.bytes[51] & TMPF_TRUETYPE)


@pytest.mark.parametrize("look", LOOKS)
def test_titles_are_bold_in_a_fixed_face_that_has_bold(dialog_desktop, tmp_path, look):
    desktop = dialog_desktop
    assert bold_font_as_made(desktop, "Lucida Console")[0] != "Lucida Console"  # not here
    dialog = Dialog(desktop, *LOOKS[look], "details")
    face, bold = first_run_format(dialog.page_view())
    assert bold
    made, weight, scalable = bold_font_as_made(desktop, face)
    assert (made, scalable) == (face, True) and weight >= BOLD
    shoot(desktop, tmp_path, f"{look}_general_bold", dialog.window)
    dialog.click_item(ID_OK)
    wait_until(lambda: dialog.choice, "the choice")
