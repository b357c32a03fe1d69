"""The library's units in capture.exe: its sockets unit starts WinSock before the core starts, so
that a report can go by SMTP, and ends it at shut-down. Wine's own trace of the sockets library
tells what the program called."""

import re
import tempfile

from capture.capture_desktop import FORM_CLASS
from harness.desktop import DIST

SOCKETS_TRACE = {"WINEDEBUG": "trace+winsock"}


def test_capture_starts_and_ends_the_sockets_library(desktop):
    program = desktop.install(DIST / "capture.exe")
    with tempfile.TemporaryFile() as trace:
        process = desktop.start(program, env=SOCKETS_TRACE, stderr=trace)
        form = desktop.wait_for_window(FORM_CLASS)
        desktop.click(*form.centre)
        desktop.xdotool("key", "shift+Escape")
        assert process.wait(30) == 0
        trace.seek(0)
        calls = re.findall(r"trace:winsock:(WSAStartup|WSACleanup) (.*)", trace.read().decode())
    assert calls[0] == ("WSAStartup", "version 0x101")  # WinSock 1.1
    assert calls[-1][0] == "WSACleanup"
