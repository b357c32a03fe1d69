"""Clients and the server meet through the window message, the record and the stored path."""

import shutil

from harness.desktop import FIXTURES
from harness.window import WM_GETTEXTLENGTH
from logger.server_harness import SERVER_CLASS, SERVER_TITLE
from wine_session import wait_until

SCREEN_COLUMN, FILE_COLUMN = 45, 50  # the message starts one column further


def test_a_client_starts_the_server_through_a_stored_path_with_a_blank(desktop, server, client):
    # Unquoted, the stored path would run C:\my.exe, which stands in for a server of its own.
    folder = server.folder
    assert " " in str(folder) and folder.name.startswith("my ")
    shutil.copy(FIXTURES / "bare_server.exe", folder.parent / "my.exe")
    path = desktop.windows_path(server.program)
    server.configure(LogPath=path, LogRunning=True, LogToFile=True, LogToScreen=True)

    sender = client()
    sender.line("Main.Start", "ok")
    sender.line("0123456789", "ab")
    assert sender.close() == 0
    server.wait()

    assert server.memo.exists, "the real server answered"
    assert server.setting("LogPath") == path
    final = "  ZrLogr.Finalization".ljust(SCREEN_COLUMN)
    lines = server.wait_for_lines(lambda lines: lines and lines[-1].startswith(final))
    assert lines[-1].endswith(" DONE Designing=F")
    assert lines[0].startswith("|ZrSrvr.FormCreate")
    assert lines[1].startswith("*** LogrInit *** ") and " Ostrael not active. Parm=" in lines[1]
    # Each message follows the time since the line before: seven characters and a blank.
    for line, routine, message in (
        (lines[2], "  Main.Start", "ok"),
        (lines[3], "  0123456789", "ab"),
    ):
        assert line[:SCREEN_COLUMN] == routine.ljust(SCREEN_COLUMN)
        assert line[SCREEN_COLUMN + 7 :] == " " + message

    filed = server.file_lines()
    assert len(filed) == len(lines)
    for shown, kept in zip(lines[2:], filed[2:]):
        assert (
            kept
            == shown[:SCREEN_COLUMN] + " " * (FILE_COLUMN - SCREEN_COLUMN) + shown[SCREEN_COLUMN:]
        )
    assert filed[-1].startswith("  ZrLogr.Finalization".ljust(FILE_COLUMN))


def test_four_clients_at_once_lose_nothing(server, client):
    server.configure(LogRunning=True, LogToFile=True, MinimizeToTray=False)
    server.start()
    count = 400
    senders = [client() for _ in range(4)]
    for number, sender in enumerate(senders):
        sender.process.stdin.write(f"burst {count} C{number}\n")
        sender.process.stdin.flush()
    for sender in senders:
        assert float(sender.process.stdout.readline())
        assert sender.close() == 0

    filed = server.file_lines()
    for number in range(4):
        numbers = [line.split()[-1] for line in filed if line.startswith(f"  C{number} ")]
        assert numbers == [str(n) for n in range(1, count + 1)]
    assert sum("ZrLogr.Finalization" in line for line in filed) == 4
    shown = server.wait_for_lines(lambda lines: len(lines) == len(filed))
    assert len(shown) == 1 + 4 * (count + 2)
    assert len(server.memo.text) > 65535  # far beyond the edit control's default limit
    # Panels follow the lines with the next batch.
    wait_until(lambda: server.panel(4) == str(4 * (count + 2)), "the received count")


def test_every_answered_line_is_filed_when_the_server_is_killed(server, client):
    server.configure(LogRunning=True, LogToFile=True)
    server.start()
    sender = client()
    sender.burst(300, "Before")
    server.kill()
    filed = server.file_lines()
    assert [line.split()[-1] for line in filed if line.startswith("  Before ")] == [
        str(n) for n in range(1, 301)
    ]
    # The client falls silent for the rest of its run, and ends normally.
    sender.line("After", "the kill")
    assert sender.close() == 0
    assert server.file_lines() == filed


def test_without_a_server_or_a_stored_path_the_client_stays_quiet(desktop, server, client):
    server.configure(LogRunning=True, LogPath="")
    sender = client()
    sender.line("Nobody", "listens")
    assert sender.close() == 0
    assert desktop.find_window("TfZrSrvr", "ZrLogger", visible=False) is None


def test_damaged_messages_are_refused_or_kept_within_their_data(server):
    server.configure(MinimizeToTray=False)
    server.start()
    for size, null_data in ((0, False), (255, True)):
        thread, result = server.send_copydata(b"\x05hello", size=size, null_data=null_data)
        assert server.answer_box() == "ZrSrvr.WmCopyData: Received a nil msg"
        thread.join(30)
        assert result["reply"] == 2
    # A length byte that claims more than came: only what came is read.
    thread, result = server.send_copydata(b"\xc8abc")
    thread.join(30)
    assert result["reply"] == 2
    # A record longer than the channel's: at most 255 characters.
    thread, result = server.send_copydata(b"\xff" + b"x" * 4000)
    thread.join(30)
    lines = server.wait_for_lines(lambda lines: lines and lines[-1].startswith("x"))
    assert lines[-2:] == ["abc", "x" * 255]
    wait_until(lambda: server.panel(4) == "4", "the received count")


def test_a_log_file_that_cannot_be_written_is_reported_and_the_client_falls_silent(server, client):
    server.log_file.mkdir()
    server.configure(LogRunning=True, LogToFile=True, MinimizeToTray=False)
    server.desktop.start(server.program)
    # The server's own first line already fails to be filed.
    assert server.answer_box().startswith("Msg=Cannot open file")
    assert server.answer_box() == "ZrSrvr: Cannot write to LogFile=" + server.desktop.windows_path(
        server.log_file
    )
    server.answer_box("ZrLogger")  # the exception itself
    server.wait()

    # The client's opening line is shown, fails to be filed, and is answered with Unknown.
    sender = client()
    sender.process.stdin.write("line First\tline\n")
    sender.process.stdin.flush()
    assert server.answer_box().startswith("Msg=Cannot open file")
    assert server.answer_box().startswith("ZrSrvr: Cannot write to LogFile=")
    server.answer_box("ZrLogger")
    assert sender.process.stdout.readline().strip() == "ok"
    sender.line("Second", "line")
    assert sender.close() == 0
    lines = server.wait_for_lines(lambda lines: len(lines) == 2)
    assert lines[-1].startswith("*** LogrInit *** ")
    wait_until(lambda: server.panel(4) == "1", "the received count")  # nothing came after it


def test_a_client_waits_for_a_started_server_that_makes_its_window_late(desktop, server, client):
    # The stand-in waits for input a second before its window exists, as a server does that shows
    # a box while it starts; a client that gave up when the server first went idle lost its lines.
    program = desktop.windows_path(FIXTURES / "bare_server.exe")
    server.configure(LogRunning=True, LogPath=f'"{program}" late 1000 edit 0')
    sender = client()
    sender.line("Late.Server", "found")
    assert sender.close() == 0
    window = desktop.wait_for_window(SERVER_CLASS, SERVER_TITLE)
    edit = next(child for child in window.children() if child.class_name == "Edit")
    wait_until(lambda: "Late.Server" in edit.text, "the line to arrive")
    assert "ZrLogr.Finalization" in edit.text


def test_a_flood_keeps_its_pace_after_a_hundred_thousand_lines(server, client):
    server.configure(LogRunning=True, LogToFile=True, MinimizeToTray=False)
    server.start()
    sender = client()
    text = "m" * 200  # long lines: the window's text grows fast
    sender.burst(2000, "Flood", text)  # past the start's own costs
    early = min(sender.burst(1000, "Flood", text) for _ in range(3))
    sender.burst(100_000, "Flood", text)
    late = min(sender.burst(1000, "Flood", text) for _ in range(3))
    # A deadline, not a figure: a window whose cost per line grows with what it holds misses it.
    assert late < 2 * early + 200_000, (early, late)
    wait_until(lambda: server.panel(6) == str(2 + 108_000), "the lines to be counted")
    assert server.memo.send(WM_GETTEXTLENGTH) == int(server.panel(14)) > 100_000 * 200
