"""A real failure of the failing program brings up the exception dialog; its buttons decide
whether the program goes on. See tests/fixtures/failing."""

import os
import tempfile
from pathlib import Path

from exceptions.core.handling.failing_program import GOES_ON
from exceptions.core.handling.test_failing_program import stored_reports
from harness.desktop import FIXTURES
from wine_session import SCREEN_SIZE, wait_until

PROGRAM = FIXTURES / "failing_window_program.exe"
ID_OK, ID_TERMINATE, ID_MESSAGE = 2, 3, 101
SHOTS = os.environ.get("DIALOG_SHOTS")


class Failing:
    """The program, started on a failure, with what it writes to standard output."""

    def __init__(self, desktop, *arguments):
        self.desktop = desktop
        self.program = desktop.install(PROGRAM)
        self.output = tempfile.TemporaryFile()
        self.process = desktop.start(self.program, *arguments, stdout=self.output)

    def dialog(self):
        """The dialog once it has its place: it is laid out, and centred, after it first shows."""
        window = self.desktop.wait_for_dialog()

        def centred():
            left, _, right, _ = window.rect
            return (
                window.item(ID_OK).visible and abs((left + right) // 2 - SCREEN_SIZE[0] // 2) <= 1
            )

        wait_until(centred, "the laid-out dialog")
        return window

    def click(self, window, control_id):
        self.desktop.click(*window.item(control_id).centre)

    def finish(self):
        code = self.process.wait(60)
        self.output.seek(0)
        return code, self.output.read().decode("latin-1").splitlines()


def test_ok_returns_to_the_working_program_and_the_report_is_stored(desktop, tmp_path):
    failing = Failing(desktop, "exception", "--times=2")
    for _ in range(2):
        window = failing.dialog()
        assert "thrown on request" in window.item(ID_MESSAGE).text
        desktop.screenshot(Path(SHOTS or tmp_path) / "failure_dialog.png", window.rect)
        failing.click(window, ID_OK)
        wait_until(lambda: not window.exists, "the dialog gone")
    code, lines = failing.finish()
    assert (code, GOES_ON in lines) == (0, True)
    reports = stored_reports(failing.program)
    assert [(r["2.4"], r["2.5"]) for r in reports] == [("Exception", "thrown on request.")] * 2


def test_a_timer_that_fails_during_a_handling_gets_a_dialog_of_its_own(desktop, tmp_path):
    failing = Failing(desktop, "timer-during-handling")
    for message in ["thrown on request", "failed in a timer"]:
        window = failing.dialog()
        assert message in window.item(ID_MESSAGE).text
        desktop.screenshot(Path(SHOTS or tmp_path) / "timer_failure_dialog.png", window.rect)
        failing.click(window, ID_OK)
        wait_until(lambda: not window.exists, "the dialog gone")
    code, lines = failing.finish()
    assert (code, GOES_ON in lines) == (0, True)
    reports = stored_reports(failing.program)
    assert [r["2.5"] for r in reports] == ["thrown on request.", "failed in a timer."]


def test_the_terminate_button_ends_the_program(desktop):
    failing = Failing(
        desktop,
        "exception",
        "--times=2",
        "--set=ReportsBeforeTerminateButton=0",
        "--set=TerminateAction=0",
    )
    window = failing.dialog()
    assert window.item(ID_TERMINATE).visible
    failing.click(window, ID_TERMINATE)
    code, lines = failing.finish()
    assert (code, GOES_ON in lines) == (1, False)
    assert len(stored_reports(failing.program)) == 1


def test_a_focused_password_box_reaches_the_report_as_stars(desktop):
    failing = Failing(desktop, "password-focus")
    window = failing.dialog()
    failing.click(window, ID_OK)
    code, lines = failing.finish()
    assert (code, GOES_ON in lines) == (0, True)
    (report,) = stored_reports(failing.program)
    assert (report["3.3"], report["3.4"]) == ("Edit", "******")  # "secret", hidden
