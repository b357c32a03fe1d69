"""The library's own steps around a report, in a real program: a log written by another version
of the program goes before the duplicate check reads it, and a failing step of the handling is
told to a developer. See tests/fixtures/failing."""

import re
import tempfile

from exceptions.core.handling.failing_program import PROGRAM, run
from exceptions.core.handling.test_failing_program import stored_reports

SKIP_DUPLICATES, DELETE_ON_NEW_VERSION, MODULES = 0x01, 0x04, 0x10
IDNO = 7
ASK_CAPTION = "Probably internal bug"


def test_a_log_of_another_version_goes_before_the_duplicate_check(desktop):
    program = desktop.install(PROGRAM)
    options = f"--log-options={SKIP_DUPLICATES | DELETE_ON_NEW_VERSION | MODULES}"
    log = program.with_suffix(".olf")
    for _ in range(2):  # the same exception twice: the second is a duplicate
        assert run(desktop, "exception", options, program=program)[2]
    assert len(stored_reports(program)) == 1

    # The program has no version; a report of version 0.9 was written by another one.
    text = log.read_text("cp1252")
    older = re.sub(r"(1\.3 Version Number *:) *", r"\1 0.9.0.0", text, count=1)
    assert older != text
    log.write_text(older, "cp1252")
    assert run(desktop, "exception", options, program=program)[2]
    reports = stored_reports(program)
    assert [r["1.3"] for r in reports] == [""]  # a new report, not taken for a duplicate


def test_without_a_version_in_the_log_nothing_goes(desktop):
    program = desktop.install(PROGRAM)
    options = f"--log-options={DELETE_ON_NEW_VERSION | MODULES}"
    for _ in range(2):
        assert run(desktop, "exception", options, program=program)[2]
    assert len(stored_reports(program)) == 2


def test_a_failing_step_is_told_to_a_developer_with_its_section(desktop):
    program = desktop.install(PROGRAM)
    with tempfile.TemporaryFile() as output:
        process = desktop.start(program, "exception", "--broken-step", "--developer", stdout=output)
        box = desktop.wait_for_dialog(ASK_CAPTION)
        assert box.message.startswith("Error: 'capture broke'")
        box.command(IDNO)
        assert process.wait(60) == 0
        output.seek(0)
        assert "goes on" in output.read().decode("cp1252").splitlines()
    text = program.with_suffix(".log").read_text("cp1252")
    fields = dict(re.findall(r"^(\w[\w ]*?) *: (.*?)\r?$", text, re.M))
    assert fields["Section"] == "706"  # the screen capture
    assert (fields["LastExcept"], fields["Exception"]) == ("Exception", "Exception")
    assert fields["Message"] == "capture broke"
    # The call stack of the handling thread, with names from the program's debug data.
    stack = text[text.index("Call Stack: ") :]
    assert re.match(r"Call Stack: 00 \$[0-9A-F]{8} - \[[0-9A-F]{8}\] \S+", stack)
    assert re.search(
        r"^ {12}[0-9A-F]{2} \$[0-9A-F]{8} - \[00400000\] failing_program\.exe - "
        r"process_exception\.cpp -  - ProcessException - \d+\r?$",
        stack,
        re.M,
    )


def test_a_user_without_a_debugger_meets_the_failure_as_without_the_library(desktop):
    program = desktop.install(PROGRAM)
    with tempfile.TemporaryFile() as errors:
        arguments = ["exception", "--broken-step"]
        code, events, goes_on = run(desktop, *arguments, program=program, stderr=errors)
        errors.seek(0)
        told = errors.read().decode("cp1252").splitlines()
    assert (code, events, goes_on) == (0, [], True)
    assert "thrown on request" in told  # the run-time's own message of an unhandled exception
    assert not program.with_suffix(".log").exists()
