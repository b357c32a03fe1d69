"""The log window, its tool bar, status bar and menu, as a user meets them."""

import shutil
import subprocess
from pathlib import Path

import pytest

from harness.desktop import FIXTURES, HKEY_CLASSES_ROOT, HKEY_CURRENT_USER
from harness.probe import Buffer
from logger.server_harness import (
    EM_GETSEL,
    EM_SETLIMITTEXT,
    EM_SETSEL,
    FONT_REPLACEMENTS,
    KEY,
    WM_CLOSE,
)
from wine_session import wait_until

FIRST_RUN = {
    "LogDesigning": 0,
    "LogRunning": 1,
    "LogToFile": 0,
    "LogToScreen": 1,
    "MinimizeToTray": 1,
    "ProgToLog": 0,
    "Debugging": 0,
}
SHOTS = Path("screenshots")


def printed_lines(job):
    """The lines of a landscape print job, as Ghostscript finds its text."""
    rows = subprocess.run(
        ["gs", "-q", "-dNOPAUSE", "-dBATCH", "-sDEVICE=txtwrite", "-sOutputFile=-", job],
        capture_output=True,
        text=True,
        check=True,
        timeout=60,
    ).stdout.splitlines()
    # The page is turned: each row of the text holds one column of the printed lines.
    width = max(map(len, rows))
    rows = [row.ljust(width) for row in reversed(rows)]
    columns = ("".join(row[i] for row in rows).replace("\xa0", " ") for i in range(width))
    return [column.rstrip() for column in columns if column.strip()]


def shown_server(server, **settings):
    server.configure(MinimizeToTray=False, LogRunning=True, **settings)
    return server.start()


def click(desktop, window):
    desktop.click(*window.centre)


def test_first_run_writes_the_settings_and_starts_in_the_tray(server):
    server.desktop.start(server.program, "Fs?x", "S")
    help_text = server.answer_box("ZrLogger")
    assert help_text.startswith("ZrLogger Parms: Input Parm=Fs?x\r  R - Log while running\r")
    assert help_text.endswith("\r\r(Uppercase enables, Lowercase disables)")
    server.wait()

    for name, value in FIRST_RUN.items():
        expected = {"LogToFile": 1, "LogToScreen": 0}.get(name, value)  # the letters F and s
        assert server.setting(name) == expected, name
    program = server.desktop.windows_path(server.program)
    assert server.setting("LogPath") == program
    assert server.setting("LogFile") == server.desktop.windows_path(server.log_file)
    assert not server.window.visible
    # Filed, not shown; the second parameter was not read.
    assert server.file_lines() == [
        "|ZrSrvr.FormCreate".ljust(50)
        + r"Path=\Software\Kelmar\ZrLogger Key=LogPath Value="
        + program
    ]
    assert server.lines() == []
    # The counters follow the state panel by a moment.
    server.wait_for_panels({2: "Active", 4: "<Rcvd>", 6: "", 8: "1", 10: "1", 12: "", 14: "0"})


def test_the_tray_menu_shows_and_hides_the_window(desktop, server, tmp_path):
    server.start()  # a first run starts in the notification area
    assert not server.window.visible
    desktop.click(*server.tray_icon_centre(tmp_path / "tray.png"), button=3)
    left, top, _, _ = desktop.wait_for_window("#32768").rect
    desktop.click(left + 30, top + 10)  # "&Display", the first item
    wait_until(lambda: server.window.visible, "the window to show")

    left, top, _, _ = server.memo.rect
    desktop.click(left + 100, top + 30, button=3)
    left, top, _, _ = desktop.wait_for_window("#32768").rect
    desktop.screenshot(tmp_path / "menu.png")
    desktop.click(left + 30, top + 10)  # now "&Hide"
    wait_until(lambda: not server.window.visible, "the window to hide")


def test_a_clear_command_from_any_sender_empties_the_window(server, client):
    shown_server(server)
    sender = client()
    sender.line("One", "1")
    sender.close()
    server.wait_for_lines(lambda lines: len(lines) == 4)
    # The client never puts "=" in the first two places; another sender may.
    command = b"x=clear\tnow"
    thread, result = server.send_copydata(bytes([len(command)]) + command)
    thread.join(30)
    assert result["reply"] == 2
    lines = server.wait_for_lines(lambda lines: len(lines) == 1)
    assert lines == ["x=clear".ljust(45) + "now"]
    server.wait_for_panels({4: "4", 6: "1", 8: "", 10: "", 12: ""})


def test_write_files_the_lines_whole_and_empties_the_window(desktop, server, client):
    shown_server(server, LogToFile=False)
    sender = client()
    sender.line("Tabbed", "part one\t" + "x" * 60 + "\tpart three")
    sender.line("Plain", "two")
    lines = server.wait_for_lines(lambda lines: len(lines) == 4)

    click(desktop, server.control("&Write"))
    path = desktop.windows_path(server.log_file)
    done = "|ZrSrvr.bWrite".ljust(45) + f"Wrote 4 lines to {path}"
    server.wait_for_lines(lambda lines: lines == [done])
    # Laid out as filed lines are: the message in column 51; nothing after it cut or padded.
    written = server.file_lines()
    assert written[0] == lines[0][:45].ljust(50) + lines[0][45:]
    assert written[1] == lines[1]  # the opening line has no TAB
    assert written[2:] == [line[:45].ljust(50) + line[45:] for line in lines[2:]]
    assert written[2].endswith("part one\t" + "x" * 60 + "\tpart three")
    sender.close()


def test_a_log_file_opened_again_is_appended_to(desktop, server, client):
    shown_server(server, LogToFile=True)
    sender = client()
    sender.line("Kept", "in the file")
    lines = server.wait_for_lines(lambda lines: len(lines) == 3)
    filed = server.file_lines()
    assert len(filed) == 3

    click(desktop, server.control("&Write"))  # closes the file; its own line opens it again
    server.wait_for_lines(lambda lines: len(lines) == 1 and "Wrote 3 lines" in lines[0])
    *kept, last = server.file_lines()
    assert kept == filed + filed  # one layout for filed and written lines
    assert last.startswith("|ZrSrvr.bWrite".ljust(50) + "Wrote 3 lines to ")
    sender.close()


def test_a_failed_write_keeps_the_lines_and_gives_the_button_back(desktop, server):
    server.log_file.mkdir()  # nothing can be filed
    server.configure(MinimizeToTray=False, LogToFile=True)
    desktop.start(server.program)
    for _ in range(3):  # the server's own first line fails to be filed
        server.answer_box(caption=None)
    server.wait()
    lines = server.wait_for_lines(lambda lines: len(lines) == 1)

    button = server.control("&Write")
    click(desktop, button)
    assert server.answer_box().startswith("Msg=Cannot open file")  # Write's own open
    assert server.answer_box().startswith("Msg=Cannot open file")  # for the closing own line
    assert server.answer_box().startswith("ZrSrvr: Cannot write to LogFile=")
    path = desktop.windows_path(server.log_file)
    assert server.answer_box("ZrLogger") == f'File "{path}" is not open'  # the failure itself
    wait_until(lambda: button.enabled, "the button to come back")
    shown = server.wait_for_lines(lambda lines: len(lines) == 2)
    assert shown[0] == lines[0]
    assert shown[1].startswith("|ZrSrvr.bWrite".ljust(45) + "Wrote 0 lines to ")


def test_settings_of_the_wrong_type_are_reported_and_their_defaults_used(server):
    server.configure(MinimizeToTray=False, LogToScreen="yes", ScreenTabWidth="wide")
    server.desktop.start(server.program)
    assert (
        server.answer_box()
        == "ZrRegs.GetRegInteger: BYPASS Err=Invalid data type for 'ScreenTabWidth'"
    )
    assert (
        server.answer_box()
        == "ZrRegs.GetRegBoolean: BYPASS Err=Invalid data type for 'LogToScreen'"
    )
    server.wait()
    assert server.control("45").exists  # the "Scr" width
    lines = server.wait_for_lines(lambda lines: lines)  # shown, as the default says
    assert lines[0].startswith("|ZrSrvr.FormCreate".ljust(45))


def test_find_selects_each_match_in_turn_and_starts_behind_a_selection(desktop, server, client):
    shown_server(server)
    sender = client()
    sender.line("Find.Me", "WORD then word")
    server.wait_for_lines(lambda lines: len(lines) == 3)
    text = server.memo.text
    first = text.index("WORD")
    second = text.index("word")

    click(desktop, server.memo)
    server.memo.send(EM_SETSEL, first, first + 4)
    desktop.press("F3")
    dialog = desktop.wait_for_dialog("Find")
    assert dialog.item(0x480).text == "WORD"
    dialog.command(1)  # Find Next
    wait_until(lambda: server.memo.send(EM_GETSEL) == (second + 4) << 16 | second, "the match")
    dialog.command(1)  # once round from the top, to the selected word
    wait_until(lambda: server.memo.send(EM_GETSEL) == (first + 4) << 16 | first, "the match")
    dialog.command(1)  # no more: the dialog closes
    wait_until(lambda: not dialog.exists, "the dialog to close")
    sender.close()


def test_email_puts_the_lines_on_the_clipboard_before_it_empties_the_window(
    desktop, server, client
):
    caught = desktop.new_folder() / "mail.txt"
    mail_program = f'"{desktop.windows_path(FIXTURES / "mail_catcher.exe")}" "{desktop.windows_path(caught)}" "%1"'
    desktop.set_registry(r"mailto\shell\open\command", "", mail_program, root=HKEY_CLASSES_ROOT)
    shown_server(server)
    sender = client()
    sender.line("Mail", "me")
    server.wait_for_lines(lambda lines: len(lines) == 3)
    text = server.memo.text

    click(desktop, server.control("&Email"))
    wait_until(lambda: caught.exists() and caught.read_text(), "the mail program")
    assert desktop.clipboard_text() == text
    assert server.lines() == []
    assert caught.read_text().startswith(
        "mailto:zrlogger-support@example.com?Subject=ZrLogger 1.0.0 "
    )
    sender.close()


def test_print_renders_every_line_with_its_margin(desktop, server, client):
    output = desktop.new_folder() / "job.ps"
    code, said = desktop.run(FIXTURES / "file_printer.exe", desktop.windows_path(output))
    assert (code, said.strip()) == (0, "ok")
    shown_server(server)
    sender = client()
    for number in range(1, 4):
        sender.line(f"Printed.Line{number}", f"message {number}")
    lines = server.wait_for_lines(lambda lines: len(lines) == 5)

    click(desktop, server.control("&Print"))
    server.wait_for_lines(lambda lines: lines == ["|ZrSrvr.bPrint".ljust(45) + "Printed 5 lines"])
    wait_until(lambda: output.exists() and b"%%EOF" in output.read_bytes(), "the print job")
    printed = printed_lines(output)
    assert len(printed) == len(lines)
    # Every line keeps its own indentation behind the same margin of at least five blanks.
    margins = {
        len(copy) - len(copy.lstrip()) - (len(line) - len(line.lstrip()))
        for copy, line in zip(printed, lines)
    }
    assert len(margins) == 1 and margins.pop() >= 5
    assert [copy.lstrip() for copy in printed] == [line.lstrip() for line in lines]
    sender.close()


def button_colour(desktop, button, path):
    """The colour of a tool bar button's face beside its text, as the screen shows it."""
    left, top, _, bottom = button.rect
    spot = (left + 3, (top + bottom) // 2, left + 4, (top + bottom) // 2 + 1)
    shot = desktop.screenshot(path, spot)
    pixel = ["convert", shot, "-format", "%[pixel:p{0,0}]", "info:"]
    return subprocess.run(pixel, capture_output=True, text=True, check=True).stdout


PRESSED = "srgb(128,128,128)"
DEFAULT_PRINTER = (r"Software\Microsoft\Windows NT\CurrentVersion\Windows", "Device")


@pytest.mark.parametrize(
    "printer, told",
    [
        ("none", "There is no default printer currently selected"),
        ("gone", "The print job could not be finished"),
    ],
)
def test_a_print_that_fails_keeps_the_lines_and_says_so(
    desktop, server, client, tmp_path, printer, told
):
    if printer == "none":  # as on a fresh system, whatever an earlier test installed
        desktop.set_registry(DEFAULT_PRINTER[0], DEFAULT_PRINTER[1], "")
    if printer == "gone":
        folder = desktop.new_folder() / "printer"
        folder.mkdir()
        job = desktop.windows_path(folder / "job.ps")
        code, said = desktop.run(FIXTURES / "file_printer.exe", job)
        assert (code, said.strip()) == (0, "ok")
        shutil.rmtree(folder)  # the printer's port now names a file that cannot be made
    shown_server(server)
    sender = client()
    sender.line("Unprinted.Line", "message")
    lines = server.wait_for_lines(lambda lines: len(lines) == 3)

    button = server.control("&Print")
    click(desktop, button)
    # The failure itself, shown by the default handling of exceptions.
    assert server.answer_box("ZrLogger") == told
    wait_until(lambda: button.enabled, "the button to come back")
    # The failure cut the command short, and the button no longer looks pressed.
    wait_until(lambda: button_colour(desktop, button, tmp_path / "face.png") != PRESSED, "its face")
    shown = server.wait_for_lines(lambda lines: len(lines) == 4)
    assert shown[:3] == lines
    assert shown[3] == "|ZrSrvr.bPrint".ljust(45) + "Printed 0 lines"
    sender.close()


def test_the_debug_line_logs_what_is_typed_and_takes_parameter_letters(desktop, server):
    shown_server(server, LogToFile=False)
    click(desktop, server.debug_line)
    desktop.type("?F")
    desktop.press("Return")
    assert server.answer_box("ZrLogger").startswith("ZrLogger Parms: Input Parm=?F\r")
    separator = "|=-=".ljust(45)  # the TAB of an empty message is expanded too
    lines = server.wait_for_lines(lambda lines: len(lines) >= 4 and lines[-1] == separator)
    assert lines[-3:] == [separator, "|=-= Parm=".ljust(45) + "?F", separator]
    assert server.setting("LogToFile") == 1


def test_the_debug_button_flips_its_setting_and_shows_it_in_red(desktop, server, tmp_path):
    shown_server(server)
    button = server.control("Debu&g")

    def colour_after_click(name):
        click(desktop, button)
        wait_until(lambda: button.enabled, "the button to come back")
        return button_colour(desktop, button, tmp_path / name)

    assert server.setting("Debugging") is None  # reads as off
    assert colour_after_click("on.png") == "srgb(255,0,0)"  # it was off: now red, and on
    assert server.setting("Debugging") == 1
    assert colour_after_click("off.png") != "srgb(255,0,0)"
    assert server.setting("Debugging") == 0


def test_closing_the_window_stops_filing_and_keeps_the_server(server):
    shown_server(server, LogToFile=True)
    server.window.post(WM_CLOSE)
    # Without "Minimize to Tray" the window is minimised as usual.
    wait_until(lambda: server.window.user32("IsIconic"), "the window to be minimised")
    wait_until(lambda: server.setting("LogToFile") == 0, "filing to stop")
    assert server.window.exists


def test_the_window_and_its_menu(desktop, server, client):
    shown_server(server, LogToFile=True)
    sender = client()
    sender.line("<Load", "")
    sender.line("Step", "inside the block")
    sender.line(">Load", "done")
    server.wait_for_lines(lambda lines: len(lines) == 5)
    SHOTS.mkdir(exist_ok=True)
    desktop.screenshot(SHOTS / "window.png", server.window.rect)

    left, top, _, _ = server.memo.rect
    desktop.click(left + 100, top + 30, button=3)
    desktop.wait_for_window("#32768")
    desktop.screenshot(SHOTS / "menu.png")
    # "Log to &File" is checked, so its letter switches filing off.
    desktop.press("f")
    wait_until(lambda: server.setting("LogToFile") == 0, "filing to stop")
    assert desktop.find_window("#32768") is None
    sender.line("After", "filing stopped")
    sender.close()
    server.wait_for_lines(lambda lines: "filing stopped" in lines[-2])
    assert not any("filing stopped" in line for line in server.file_lines())


def ink_rows(shot):
    """The left and right ends of the dark pixels in each band of rows of a screenshot that holds
    some, top to bottom."""
    gray = subprocess.run(
        ["convert", shot, "-colorspace", "gray", "-depth", "8", "pgm:-"],
        capture_output=True,
        check=True,
    ).stdout
    _, width, height, _, pixels = gray.split(maxsplit=4)
    width, height = int(width), int(height)
    bands, current = [], None
    for y in range(height):
        row = pixels[y * width : (y + 1) * width]
        dark = [x for x in range(width) if row[x] < 80]
        if dark:
            current = [min(dark), max(dark)] if current is None else current
            current = [min(current[0], dark[0]), max(current[1], dark[-1])]
        elif current is not None:
            bands.append(tuple(current))
            current = None
    return bands


def client_area(window):
    """Left, top, right and bottom of a window's client area on the screen."""
    window.user32("GetClientRect", size := Buffer(16))
    window.user32("ClientToScreen", corner := Buffer(8))
    (left, top), (_, _, width, height) = corner.unpack("2i"), size.unpack("4i")
    return left, top, left + width, top + height


def send_record(server, text):
    thread, result = server.send_copydata(bytes([len(text)]) + text)
    thread.join(30)
    assert result["reply"] == 2


def test_a_nul_inside_a_line_shows_as_a_mark_and_keeps_every_line(server, client):
    shown_server(server, LogToFile=True)
    sender = client()
    sender.line("Before", "one")
    send_record(server, b"ab\0cd")  # another sender's record, between the client's lines
    sender.line("After", "two")
    lines = server.wait_for_lines(lambda lines: len(lines) == 5)
    assert lines[3] == "ab\xa4cd"
    assert lines[4].startswith("  After".ljust(45)) and lines[4].endswith(" two")
    # The counters say what the window holds; the file keeps the NUL.
    wait_until(lambda: server.panel(14) == str(len(server.memo.text)), "the character count")
    assert server.panel(6) == "5"
    assert server.file_lines()[3] == "ab\0cd"
    sender.close()


def test_the_columns_line_up_where_the_named_face_is_missing(desktop, server, tmp_path):
    # No mapping for the window's face: the system chooses what stands in for it.
    desktop.probe.call(
        "shlwapi", "SHDeleteValueA", HKEY_CURRENT_USER, FONT_REPLACEMENTS, "Courier New"
    )
    shown_server(server)
    send_record(server, b"i" * 30)
    send_record(server, b"W" * 30)
    server.wait_for_lines(lambda lines: lines[-1] == "W" * 30)
    shot = tmp_path / "font.png"

    def last_two_rows():
        desktop.screenshot(shot, client_area(server.memo))
        bands = ink_rows(shot)
        return len(bands) >= 3 and bands[-2:]

    (i_left, i_right), (w_left, w_right) = wait_until(last_two_rows, "the lines to be drawn")
    # Thirty narrow and thirty wide letters take one width in a monospaced face.
    assert i_left - w_left < 8 and abs((i_right - i_left) - (w_right - w_left)) < 16


def test_find_right_after_arrivals_starts_at_the_top_and_wraps_once(desktop, server, client):
    shown_server(server)
    sender = client()
    for word in ("Alpha", "Beta", "alpha"):
        sender.line("Find.Me", f"{word} here")
    server.wait_for_lines(lambda lines: len(lines) == 5)
    text = server.memo.text
    first = text.index("Alpha")
    second = text.index("alpha")
    selection = lambda: server.memo.send(EM_GETSEL)
    assert selection() == len(text) << 16 | len(text)  # every arrival leaves the caret behind it

    def find(start_from=None):
        if start_from is not None:
            server.memo.send(EM_SETSEL, start_from, start_from)
        click(desktop, server.control("&Find"))
        dialog = desktop.wait_for_dialog("Find")
        dialog.item(0x480).set_text("ALPHA")
        return dialog

    def find_next(dialog, match):
        dialog.command(1)  # Find Next
        wait_until(lambda: selection() == (match + 5) << 16 | match, f"the match at {match}")

    dialog = find()
    find_next(dialog, first)
    find_next(dialog, second)
    dialog.command(1)  # started at the top: nothing is left
    wait_until(lambda: not dialog.exists, "the dialog to close")

    dialog = find(start_from=first + 2)  # inside the first match
    find_next(dialog, second)
    find_next(dialog, first)  # once round from the top
    dialog.command(1)
    wait_until(lambda: not dialog.exists, "the dialog to close")
    sender.close()


def test_a_full_window_takes_no_half_line_and_says_so(desktop, server, client):
    shown_server(server, LogToFile=True)
    sender = client()
    sender.line("Before", "the limit")
    server.wait_for_lines(lambda lines: len(lines) == 3)
    # Room for one more line of the burst, above what the window keeps for its notice.
    notice_room = 512
    server.memo.send(EM_SETLIMITTEXT, len(server.memo.text) + notice_room + 60)
    sender.burst(5, "Over")
    lines = server.wait_for_lines(lambda lines: len(lines) == 5)
    assert lines[3].startswith("  Over".ljust(45)) and lines[3].endswith(" 1")
    assert lines[4].startswith("|ZrSrvr.ShowLine".ljust(45) + "*** The window is full at ")
    wait_until(lambda: server.panel(15) == "Full", "the notice in the status bar")
    wait_until(lambda: server.panel(14) == str(len(server.memo.text)), "the character count")
    assert server.panel(6) == "5"  # the lines that the window holds
    filed = server.file_lines()
    assert [line.split()[-1] for line in filed if line.startswith("  Over ")] == list("12345")

    click(desktop, server.control("&Clear"))
    wait_until(lambda: server.panel(15) == " ", "the notice to go")
    sender.line("After", "the clear")
    lines = server.wait_for_lines(lambda lines: len(lines) == 1)
    assert lines[0].endswith(" the clear")
    sender.close()


def test_a_tab_width_of_zero_stored_is_not_used(server):
    shown_server(server, ScreenTabWidth=0)
    assert server.control("45").exists  # the "Scr" width
    lines = server.wait_for_lines(lambda lines: lines)
    assert lines[0].startswith("|ZrSrvr.FormCreate".ljust(45) + "Path=")


def test_the_menu_hides_a_window_that_started_shown(desktop, server):
    shown_server(server)
    left, top, _, _ = server.memo.rect
    desktop.click(left + 100, top + 30, button=3)
    left, top, _, _ = desktop.wait_for_window("#32768").rect
    desktop.click(left + 30, top + 10)  # the first item, "&Hide" while the window is shown
    # Without "Minimize to Tray" the window is minimised as usual.
    wait_until(lambda: server.window.user32("IsIconic"), "the window to be minimised")


def test_email_keeps_the_lines_when_the_mail_program_cannot_start(desktop, server, client):
    command = '"C:\\no such folder\\mail.exe" "%1"'
    desktop.set_registry(r"mailto\shell\open\command", "", command, root=HKEY_CLASSES_ROOT)
    shown_server(server)
    sender = client()
    sender.line("Mail", "me")
    lines = server.wait_for_lines(lambda lines: len(lines) == 3)
    click(desktop, server.control("&Email"))
    said = server.answer_box("ZrLogger")
    assert said.startswith("Unable to start Internet mail client. Error=")
    assert server.lines() == lines
    assert desktop.clipboard_text() == server.memo.text
    sender.close()
