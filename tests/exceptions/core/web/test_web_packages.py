"""The run-time packages of the fixtures and the routines of a web framework that a program
carries: the library finds each routine, by name in its package or by symbol number in the
program's embedded data, splices it, and decides whether the routine's own handling goes on."""

import pytest

from harness.desktop import FIXTURES

PROGRAM = FIXTURES / "web_packages.exe"
MESSAGE = "package failure &lt;1&gt;"  # as the error page escapes it
CONSOLE_MESSAGE = "package failure <1>"
CGI = {"REQUEST_METHOD": "GET"}


def run(desktop, *arguments):
    code, output = desktop.run(PROGRAM, *arguments, timeout=120, env=CGI)
    assert code == 0 and output.rstrip().endswith("END"), output
    return output


# case, the routine that must not run once the library has taken the failure, and whether the
# answer is a web page: the web framework's routines (raiser 2) and the generic doors of a web
# program (raiser 0) answer with one, the GUI application's routines (raiser 1) on the console.
ROWS = [
    ("gui-handle", "HandleException", False),
    ("gui-show", "ShowException", False),
    ("web-handle", "WebHandleException", True),
    ("web-dispatch", "WebDispatchException", True),
    ("service-log", "LogMessage", True),
    ("socket-exception", "DoException", True),
]


@pytest.mark.parametrize("case, routine, web_page", ROWS)
def test_a_failure_goes_to_the_library_instead_of_the_routine(desktop, case, routine, web_page):
    output = run(desktop, case)
    assert f"RAN {routine}" not in output, output
    if web_page:
        assert "Status: 500 Internal Server Error\r\n" in output and MESSAGE in output, output
    else:
        assert (
            "Status: 500 Internal Server Error" not in output and CONSOLE_MESSAGE in output
        ), output


@pytest.mark.parametrize("case, routine", [(case, routine) for case, routine, _ in ROWS])
def test_a_quiet_failure_is_left_to_the_routine(desktop, case, routine):
    output = run(desktop, case, "abort")
    assert f"RAN {routine}" in output and "Status:" not in output, output


def test_routines_run_as_they_are_where_the_library_has_no_part(desktop):
    # The service's log without a failure, and the application of a thread that the library
    # leaves alone.
    for case, routine in [
        ("service-log-idle", "LogMessage"),
        ("gui-show-excluded", "ShowException"),
    ]:
        output = run(desktop, case)
        assert f"RAN {routine}" in output and "package failure" not in output, output


def test_socket_threads_event_is_taken_over_only_without_the_socket_package(desktop):
    # With the package, its routine sees the failures: the thread's own event stays.
    assert "RAN OwnEvent" in run(desktop, "socket-thread").splitlines()
    taken = run(desktop, "socket-thread", "--no-socket-package")
    assert "RAN OwnEvent" not in taken and MESSAGE in taken, taken
    # A failure that the library leaves goes on to the thread's own handler, with its object.
    quiet = run(desktop, "socket-thread", "abort", "--no-socket-package")
    assert "RAN OwnEvent" in quiet.splitlines(), quiet
