"""The library in a real program: each failure reaches the handling once, and the program goes on,
ends or starts again as its options say. See tests/fixtures/failing."""

import re
import subprocess

import pytest

from exceptions.core.handling.failing_program import PROGRAM, UNSTRIPPED, run

ACCESS_VIOLATION = "Access violation at address "
REPORTED = [
    ("exception", "Exception", "thrown on request"),
    ("standard", "std::out_of_range", "standard on request"),
    ("value", "int", ""),
    ("assertion", "EAssertionFailed", "asserted on request (FailingProgram, line "),
    ("write-null", "EAccessViolation", ACCESS_VIOLATION),
    ("system-dll", "EAccessViolation", ACCESS_VIOLATION),
    ("call-null", "EAccessViolation", ACCESS_VIOLATION + "00000000"),
    ("divide", "EDivByZero", "Division by zero"),
    ("stack-overflow", "EStackOverflow", "Stack overflow"),
    ("window-procedure", "Exception", "failed in a window procedure"),
    ("plain-thread", "Exception", "thrown on request"),
    ("tthread", "Exception", "thrown on request"),
    ("safecall", "Exception", "thrown on request"),
]


@pytest.mark.parametrize("failure, type_name, message", REPORTED, ids=[r[0] for r in REPORTED])
def test_an_unhandled_exception_is_handled_once_on_its_own_thread(
    desktop, failure, type_name, message
):
    program = desktop.install(PROGRAM)
    code, events, goes_on = run(desktop, failure, program=program)
    assert (code, goes_on) == (0, True)
    assert len(events) == 1, events
    (seen_type, seen_message, thread, event_thread) = events[0]
    assert seen_type == type_name
    assert seen_message.startswith(message)
    assert event_thread == thread  # events run on the thread that waits for the handling

    reports = stored_reports(program)
    assert len(reports) == 1
    assert reports[0]["2.4"] == type_name
    assert reports[0]["2.5"].startswith(message)


def stored_reports(program):
    """The general fields of each report in the report log beside the program."""
    log = program.with_suffix(".olf")
    reports = []
    for line in log.read_text("cp1252").splitlines():
        if line.startswith("OstrelLog "):
            reports.append({})
        elif field := re.match(r"\s+(\d\.\d+) [^:]*: ?(.*)$", line):
            reports[-1].setdefault(field[1], field[2])
    return reports


def test_the_report_names_the_faulting_line_as_addr2line_does(desktop):
    program = desktop.install(PROGRAM)
    run(desktop, "write-null", program=program)
    text = program.with_suffix(".olf").read_text("cp1252")
    row = re.search(
        r"^\|([0-9A-F]{8})\|failing_program\.exe\s*\|([^|]*)\|[^|]*\|([^|]*)\|(\d+)", text, re.M
    )
    address, unit, procedure, line = (part.strip() for part in row.groups())
    answer = subprocess.run(
        ["i686-w64-mingw32-addr2line", "-f", "-e", str(UNSTRIPPED), f"0x{address}"],
        capture_output=True,
        text=True,
        check=True,
    ).stdout.split("\n")
    assert (unit, procedure) == ("failures.cpp", "WriteThroughNull")
    assert answer[0].endswith("WriteThroughNullv")  # mangled: WriteThroughNull()
    assert answer[1].endswith(f"failures.cpp:{line}")


# thread-naming: the exception that names a thread for a debugger, leaving a TThread's work.
@pytest.mark.parametrize("failure", ["caught", "caught-fault", "abort", "thread-naming"])
def test_caught_exceptions_and_aborts_are_not_handled(desktop, failure):
    program = desktop.install(PROGRAM)
    assert run(desktop, failure, program=program) == (0, [], True)
    assert not program.with_suffix(".olf").exists()


def test_what_the_application_object_would_show_goes_to_the_library(desktop):
    program = desktop.install(PROGRAM)
    code, output = desktop.run(program, "application")
    lines = output.splitlines()
    events = [line.split("|")[:2] for line in lines if line.startswith("event ")]
    assert (code, "goes on" in lines) == (0, True)
    assert events == [["event Exception", "shown by the application"]]
    assert [line for line in lines if line.startswith("raiser ")] == ["raiser 1"]
    assert len(stored_reports(program)) == 1


def test_a_caller_of_the_register_convention_gets_its_answers_and_its_stack_back(desktop):
    """Object, address and raiser type in registers, the module on the stack (see
    tests/fixtures/failing/register_caller.cpp)."""
    program = desktop.install(PROGRAM)
    code, output = desktop.run(program, "register-caller")
    lines = output.splitlines()
    events = [line.split("|")[:2] for line in lines if line.startswith("event ")]
    assert (code, "goes on" in lines) == (0, True)
    assert events == [["event Exception", "handed over by a register caller"]]
    # Dealt with by the library, then left to the caller for want of an exception.
    assert [line for line in lines if line.startswith("manager ")] == [
        "manager 0 0",
        "manager 1 0",
    ]
    assert len(stored_reports(program)) == 1


def test_a_module_without_embedded_data_leaves_its_exceptions_to_the_run_time(desktop):
    program = desktop.install(UNSTRIPPED)  # the same program before its data went in
    code, output = desktop.run(program, "exception")
    assert "event " not in output
    assert not program.with_suffix(".olf").exists()


def test_inside_the_development_environment_only_the_application_object_hands_over(desktop):
    program = desktop.install(PROGRAM)
    inside = program.rename(program.with_name("appbuilder.exe"))
    # No raise is intercepted: an exception that nothing catches is the run-time's.
    code, output = desktop.run(inside, "exception")
    assert "event " not in output
    assert not inside.with_suffix(".olf").exists()
    # The application object's routine still hands what reaches it to the library.
    code, output = desktop.run(inside, "application")
    lines = output.splitlines()
    assert [line.split("|")[:2] for line in lines if line.startswith("event ")] == [
        ["event Exception", "shown by the application"]
    ]
    assert "raiser 1" in lines
    assert "goes on" in lines
    assert inside.with_suffix(".olf").exists()
