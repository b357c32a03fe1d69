"""What a real failure leaves in the report log: the general section filled from the system, the
module table and the named call stacks of every thread, as the report-log reader reads them back.
See tests/fixtures/failing and tests/fixtures/report_reader."""

import re
import shutil
import subprocess
import xml.etree.ElementTree as ElementTree

import pytest

from exceptions.core.handling.failing_program import PROGRAM, run
from harness.desktop import FIXTURES

READER = FIXTURES / "report_reader.exe"
HOSTILE_MODULE = FIXTURES / "hostile_module.dll"
HOSTILE_DESCRIPTION = (
    "Tools | Helpers\r\nsecond | line of a description that goes on and on, well past any "
    "column that a table would give it, so that every cell after it must move over: one "
    "hundred, one hundred and fifty, two hundred characters||"
)
DATE = r"[A-Z][a-z]{2}, \d{1,2} [A-Z][a-z]{2} \d{4} \d\d:\d\d:\d\d [+-]\d{4}"
PADDED = r"\d{3}\.\d{3}\.\d{3}\.\d{3}"
GENERAL = {
    "1.1": DATE,
    "1.2": r"failing_program\.exe",
    "1.4": r'"plain-thread"',
    "1.5": DATE,  # the build date that the embedded data carries
    "2.1": DATE,
    "2.2": r"[0-9A-F]{8}",
    "2.3": r"failing_program\.exe",
    "2.4": r"Exception",
    "2.5": r"thrown on request\.",
    "4.1": r".+",
    "4.2": r".+",
    "4.3": r"\d+ Mb",
    "4.4": r"\d+ Mb",
    "4.5": r"\d+(\.\d\d?)? Gb",
    "4.6": r"\d+(\.\d\d?)? Gb",
    "4.7": r"(\d+ days?, )?(\d+ hours?, )?\d+ minutes?, \d+ seconds?",
    "4.8": r".+",
    "4.9": r"\d+ x \d+, \d+ bit",
    "5.1": r"Microsoft Windows .+",
    "5.2": r"\d+",
    "5.4": r"[A-Z][a-z]+.*",
    # The tests' own network has loopback alone, which lists no adapter.
    "6.1": rf"({PADDED}( - {PADDED})*)?",
    "6.6": r"((ON|OFF) *( - (ON|OFF) *)*)?",
}


def read_back(desktop, program):
    """The newest report's general fields and the XML export of the log."""
    export = program.with_name("export.xml")
    code, output = desktop.run(READER, program.with_suffix(".olf"), export, *GENERAL)
    assert code == 0, output
    fields = dict(line.split("=", 1) for line in output.splitlines())
    return fields, ElementTree.parse(export).getroot()


def test_a_real_failure_stores_a_complete_report(desktop):
    program = desktop.install(PROGRAM)
    assert run(desktop, "plain-thread", program=program)[0] == 0
    fields, document = read_back(desktop, program)
    assert fields.pop("reports") == "1"
    for field, pattern in GENERAL.items():
        assert re.fullmatch(pattern, fields[field]), (field, fields[field])

    # Wine reports the host's memory and the disk of drive C: counts beyond 32 bits.
    mem_total_kb = int(re.search(r"MemTotal:\s+(\d+)", open("/proc/meminfo").read())[1])
    assert int(fields["4.3"].split()[0]) == round(mem_total_kb / 1024)
    disk = shutil.disk_usage(desktop.wine.drive_c).total / 2**30
    assert abs(float(fields["4.5"].split()[0]) - disk) < 0.01

    modules = {m.get("Name").strip().lower(): m for m in document.iter("Module")}
    assert {"failing_program.exe", "kernel32.dll", "ntdll.dll"} <= modules.keys()
    handles = [int(m.get("Handle").strip(), 16) for m in document.iter("Module")]
    assert handles == sorted(handles)
    main = modules["failing_program.exe"]
    assert int(main.get("Handle").strip(), 16) == 0x400000
    assert int(main.get("Size").strip()) == program.stat().st_size
    assert main.get("Path").strip() == desktop.windows_path(program.parent)

    stack = document.find(".//CallStack")
    (failed,) = stack.findall("ExceptionThread")
    named = [
        (line.get("Unit").strip(), line.get("Procedure").strip()) for line in failed.iter("Line")
    ]
    assert named[0] == ("failure_cases.cpp", "ThrowException")
    assert ("failure_cases.cpp", "ThrowInPlainThread") in named
    # The main thread waits for the failing one: its block shows where.
    (main_thread,) = [t for t in stack.findall("RunningThread") if t.get("MainThread") == "True"]
    assert ("failure_cases.cpp", "FailInPlainThreads") in [
        (line.get("Unit").strip(), line.get("Procedure").strip())
        for line in main_thread.iter("Line")
    ]


def named_lines(thread):
    return [
        (line.get("Unit").strip(), line.get("Procedure").strip()) for line in thread.iter("Line")
    ]


@pytest.mark.parametrize(
    "failure, starter",
    [
        ("plain-thread", "FailInPlainThreads"),  # CreateThread
        ("crt-thread", "FailInCrtThread"),  # the C run-time's _beginthreadex
        ("crt-plain-thread", "FailInCrtPlainThread"),  # and its _beginthread
    ],
)
def test_a_failing_thread_is_shown_with_the_thread_that_started_it(desktop, failure, starter):
    program = desktop.install(PROGRAM)
    code, events, goes_on = run(desktop, failure, program=program)
    assert (code, goes_on, len(events)) == (0, True, 1)
    _, document = read_back(desktop, program)
    stack = document.find(".//CallStack")
    (failed,) = stack.findall("ExceptionThread")
    assert failed.get("ID").strip() == events[0][2]
    assert named_lines(failed)[0] == ("failure_cases.cpp", "ThrowException")
    # The starter's stack as it was when it let the thread run, within the failed thread's block.
    (calling,) = failed.findall("CallingThread")
    assert calling.get("MainThread") == "True"
    assert ("failure_cases.cpp", starter) in named_lines(calling)


def module_table_rows(log_text):
    """The rows of the newest report's module table, found without any schema: the lines
    between the table's labels and its closing rule."""
    report = log_text[log_text.rindex("OstrelLog ") :]
    lines = report[report.index("Modules Information:\r\n") :].split("\r\n")
    rows = []
    for line in lines[4:]:
        if line.startswith("-"):
            return rows
        rows.append(line)
    raise AssertionError("the module table does not end")


def test_values_from_outside_keep_their_cells_in_the_log_and_its_xml(desktop):
    program = desktop.install(PROGRAM)
    long_name = "hostile_module_" + "n" * (200 - len("hostile_module_.dll")) + ".dll"
    shutil.copy(HOSTILE_MODULE, program.with_name(long_name))
    code, events, goes_on = run(
        desktop, "hostile-module", "--custom-data=order 17 | paid", program=program
    )
    assert (code, goes_on, len(events)) == (0, True, 1)
    _, document = read_back(desktop, program)
    export = program.with_name("export.xml")
    subprocess.run(["xmllint", "--noout", export], check=True)

    # One Module element for each row of the stored table, each with its own values.
    rows = module_table_rows(program.with_suffix(".olf").read_bytes().decode("cp1252"))
    assert export.read_bytes().count(b"<Module ") == len(rows) == len(list(document.iter("Module")))
    assert all(row.startswith("|") and row.endswith("|") for row in rows), rows
    (hostile,) = [m for m in document.iter("Module") if m.get("Name") == long_name]
    assert hostile.get("Description") == HOSTILE_DESCRIPTION
    assert hostile.get("Version") == "1.2.3.4"
    assert hostile.get("Path") == desktop.windows_path(program.parent)
    assert document.find(".//CPU/Registers") is not None  # not filled from module rows

    # Procedures whose names hold bars keep their lines.
    (failed,) = document.find(".//CallStack").findall("ExceptionThread")
    numbers = {line.get("Procedure"): line.get("Number") for line in failed.iter("Line")}
    assert numbers["operator|"].isdigit() and numbers["operator||"].isdigit(), numbers
    assert failed.get("MainThread") == "True"

    # The program's custom data, in the log and its XML.
    (other,) = [g for g in document.iter("Group") if g.get("ID") == "7"]
    assert other.get("Label") == "Other Information"
    assert [line.get("Value") for line in other.iter("Line")] == ["order 17 | paid"]
