"""A form in the notification area, and faults in a window procedure, seen from outside."""

import subprocess
import tempfile

import pytest

from harness.desktop import FIXTURES
from wine_session import wait_until

WM_SYSCOMMAND, SC_MINIMIZE = 0x112, 0xF020
WM_APP = 0x8000
THROW, FAULT, FAULT_IN_SYSTEM_DLL, PING, PONG = WM_APP, WM_APP + 1, WM_APP + 2, WM_APP + 3, 4321
NOTIFICATION_AREA_WIDTH = 64  # at the right end of the taskbar; holds our icon alone


class Program:
    def __init__(self, desktop):
        self.desktop = desktop
        self.output = tempfile.TemporaryFile()
        desktop.start(desktop.install(FIXTURES / "tray_form.exe"), stdout=self.output)
        self.form = desktop.wait_for_window("TfTrayForm", "Tray Fixture")
        self.wait_for_line("started")

    def lines(self):
        self.output.seek(0)
        return self.output.read().decode().splitlines()

    def wait_for_line(self, line):
        wait_until(lambda: line in self.lines(), line)


@pytest.fixture
def program(desktop):
    return Program(desktop)


def icon_centre(desktop, shot):
    """The middle of what the notification area shows, found in a screenshot of it."""
    left, top, right, bottom = desktop.find_window("Shell_TrayWnd").rect
    area = (right - NOTIFICATION_AREA_WIDTH, top, right, bottom)
    desktop.screenshot(shot, area)
    width, height, x, y = subprocess.run(
        ["convert", shot, "-fuzz", "10%", "-trim", "-format", "%w %h %X %Y", "info:"],
        capture_output=True,
        text=True,
        check=True,
    ).stdout.split()
    return area[0] + int(x) + int(width) // 2, top + int(y) + int(height) // 2


def test_minimises_into_the_notification_area_and_comes_back_on_a_double_click(
    desktop, program, tmp_path
):
    desktop.screenshot(tmp_path / "shown.png")
    program.form.post(WM_SYSCOMMAND, SC_MINIMIZE)
    program.wait_for_line("minimize")
    wait_until(lambda: not program.form.visible, "the form to hide")
    assert not program.form.user32("IsIconic")  # hidden, not minimised to the taskbar

    x, y = icon_centre(desktop, tmp_path / "tray.png")
    desktop.click(x, y, repeat=2)
    program.wait_for_line("restore")
    wait_until(lambda: program.form.visible, "the form to come back")
    assert program.lines()[-2:] == ["double click", "restore"]
    desktop.screenshot(tmp_path / "restored.png")


@pytest.mark.parametrize(
    "message, text",
    [
        (THROW, "Thrown by the fixture"),
        (FAULT, "in module 'tray_form.exe'. Write of address 00000000"),
        (FAULT_IN_SYSTEM_DLL, ".dll'. Write of address 0000000"),
    ],
)
def test_a_failure_in_a_window_procedure_is_shown_and_the_program_goes_on(
    desktop, program, message, text
):
    program.form.post(message)
    box = desktop.wait_for_dialog("TrayForm")
    assert text in box.message
    box.command(1)  # OK
    wait_until(lambda: not box.exists, "the box to close")
    assert program.form.send(PING) == PONG
