"""A library that links the exception library too, loaded by the failing program: what fails in it
is reported once, by the program's library, with the options that the library has at the time.
See tests/fixtures/failing/failing_library.cpp."""

import os
import re
import subprocess
import time

import pytest

from exceptions.core.handling.failing_program import PROGRAM, run
from exceptions.core.handling.test_failing_program import stored_reports
from harness.desktop import FIXTURES

LIBRARY = FIXTURES / "failing_library.dll"
# The same library before its debug data went in and it was stripped.
UNSTRIPPED_LIBRARY = FIXTURES.parent / "tests/fixtures/failing/unembedded/failing_library.dll"
LIBRARY_HEADING = "Failure inside the library:"  # the library's own heading of the exception
# The same library with another heading; the program writes it over the library's file.
REPLACEMENT = FIXTURES / "failing_library_replacement.dll"
REPLACEMENT_HEADING = "Failure inside the replaced library:"


def first_row_of(text, module):
    """Address, unit, procedure and line of the first call-stack row in `module`, and the
    module's base from the modules table."""
    name = re.escape(module)
    row = re.search(rf"^\|([0-9A-F]{{8}})\|{name}\s*\|([^|]*)\|[^|]*\|([^|]*)\|(\d+)", text, re.M)
    base = re.search(rf"^\|([0-9A-F]{{8}})\|{name}\s*\|[^|]*\|[^|]*\|\d+ *\|", text, re.M)
    address, unit, procedure, line = (part.strip() for part in row.groups())
    return int(address, 16), unit, procedure, line, int(base[1], 16)


@pytest.mark.parametrize(
    "failure, type_name, message, unit, procedure",
    [
        (
            "library-exception",
            "Exception",
            "thrown in the library",
            "failing_library.cpp",
            "ThrowInLibrary",
        ),
        (
            "library-fault",
            "EAccessViolation",
            "Access violation at address ",
            "failures.cpp",
            "WriteThroughNull",
        ),
    ],
)
def test_a_failure_in_the_library_is_reported_once_with_the_librarys_options(
    desktop, failure, type_name, message, unit, procedure
):
    program = desktop.install(PROGRAM, LIBRARY)
    code, events, goes_on = run(desktop, failure, program=program)
    assert (code, goes_on) == (0, True)
    assert [e[0] for e in events] == [type_name]
    assert events[0][1].startswith(message)

    assert not program.with_suffix(".olf").exists()  # the program's own log is not used
    library_log = program.with_name(LIBRARY.name)
    reports = stored_reports(library_log)
    assert len(reports) == 1
    assert (reports[0]["2.3"], reports[0]["2.4"]) == (LIBRARY.name, type_name)
    text = library_log.with_suffix(".olf").read_text("cp1252")
    assert LIBRARY_HEADING in text

    # The library's own debug data names the place, as addr2line does on the unstripped library.
    address, seen_unit, seen_procedure, line, base = first_row_of(text, LIBRARY.name)
    assert (seen_unit, seen_procedure) == (unit, procedure)
    image_base = 0x63000000  # the library's link-time base; the loader may move it
    answer = subprocess.run(
        [
            "i686-w64-mingw32-addr2line",
            "-e",
            str(UNSTRIPPED_LIBRARY),
            hex(address - base + image_base),
        ],
        capture_output=True,
        text=True,
        check=True,
    ).stdout.strip()
    assert answer.endswith(f"{unit}:{line}")


def test_the_librarys_own_event_handlers_hear_of_it_before_the_programs(desktop):
    program = desktop.install(PROGRAM, LIBRARY)
    code, output = desktop.run(program, "library-exception")
    told = [line for line in output.splitlines() if "event " in line]
    assert len(told) == 2, told
    library, own = told
    assert library.startswith("library event ")
    assert own.startswith("event Exception|thrown in the library|")
    assert library.split()[-1] == own.split("|")[2]  # the same exception's thread


def test_options_that_the_library_sets_at_run_time_are_the_ones_used(desktop):
    """The library asks, after its start, to be reported with the program's options."""
    program = desktop.install(PROGRAM, LIBRARY)
    use_main_options = "--library-set=BehaviourFlags=0x30"
    code, events, goes_on = run(desktop, "library-exception", use_main_options, program=program)
    assert (code, len(events), goes_on) == (0, 1, True)
    assert not program.with_name("failing_library.olf").exists()
    reports = stored_reports(program)
    assert [r["2.3"] for r in reports] == [LIBRARY.name]
    assert LIBRARY_HEADING not in program.with_suffix(".olf").read_text("cp1252")


def test_a_library_replaced_on_disk_and_loaded_again_is_described_from_its_new_file(desktop):
    program = desktop.install(PROGRAM, LIBRARY, REPLACEMENT)
    library = program.with_name(LIBRARY.name)
    # File times are compared to the two seconds: the copy is made older than any rewrite.
    an_hour_ago = time.time() - 3600
    os.utime(library, (an_hour_ago, an_hour_ago))
    code, output = desktop.run(program, "library-replaced")
    lines = output.splitlines()
    assert (code, "goes on" in lines) == (0, True)
    bases = [line.split()[2:] for line in lines if line.startswith("library bases ")]
    assert len(bases) == 1 and bases[0][0] == bases[0][1], lines  # loaded at the same address
    assert [r["2.3"] for r in stored_reports(library)] == [LIBRARY.name, LIBRARY.name]
    text = library.with_suffix(".olf").read_text("cp1252")
    first, second = text.split("\nOstrelLog ")[-2:]
    assert LIBRARY_HEADING in first and REPLACEMENT_HEADING in second
    # The replacement's code lies elsewhere: only its own debug data names the place.
    for report in (first, second):
        _, unit, procedure, _, _ = first_row_of(report, LIBRARY.name)
        assert (unit, procedure) == ("failing_library.cpp", "ThrowInLibrary")


def test_custom_data_of_the_librarys_handler_and_the_programs_is_in_the_report(desktop):
    program = desktop.install(PROGRAM, LIBRARY)
    code, events, goes_on = run(
        desktop,
        "library-exception",
        "--library-set=BehaviourFlags=0x30",  # reported with the program's options, in its log
        "--custom-data= and of the program",
        program=program,
    )
    assert (code, len(events), goes_on) == (0, 1, True)
    (report,) = stored_reports(program)
    # The library's export is asked first, then the program's own handlers.
    assert report["7.1"] == "data of the failing library and of the program"
    assert b"Other Information:\r\n" in program.with_suffix(".olf").read_bytes()
