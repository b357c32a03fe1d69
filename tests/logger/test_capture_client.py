"""capture.exe as a client of the real log server, each alone in a folder of its own: with logging
on, ending capture starts the server by its stored path and leaves capture's two lines there."""

from capture.capture_desktop import Capture
from logger.server_harness import SERVER_CLASS, SERVER_TITLE

FINAL_LINE = "  ZrLogr.Finalization"


def test_ending_capture_starts_the_log_server_with_its_two_lines(desktop, server):
    server.configure(LogPath=desktop.windows_path(server.program), LogRunning=True, LogToFile=True)
    program = Capture(desktop)
    assert desktop.find_window(SERVER_CLASS, SERVER_TITLE, visible=False) is None
    program.desktop.click(*program.form.centre)
    program.desktop.press("shift+Escape")
    assert program.process.wait(30) == 0
    server.wait()
    lines = server.wait_for_lines(lambda lines: lines and lines[-1].startswith(FINAL_LINE))
    filed = server.file_lines()
    # The server's own first line, then capture's two.
    assert lines[0].startswith("|ZrSrvr.FormCreate")
    assert len(lines) == 3, lines
    assert lines[1].startswith("*** LogrInit *** ")
    assert lines[2].endswith(" DONE Designing=F")
    assert len(filed) == 3 and filed[1].startswith("*** LogrInit *** "), filed
    assert filed[2].startswith(FINAL_LINE) and filed[2].endswith(" DONE Designing=F")
