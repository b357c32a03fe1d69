"""The report of the failing program's default case, row for row as the library wrote it before
its handling was made faster (default_case_report.txt): the same sections, fields, call-stack rows
and module rows. Left out is only what differs from run to run and from build to build: times,
addresses and the bytes of the memory dump, counters, the folder that the program runs from, and
the machine's own name, user and processor. A change that is meant to change the report (a module
that the program now loads, a new row) comes with the stored report made again by the case."""

import difflib
import re
from pathlib import Path

from exceptions.core.handling.failing_program import PROGRAM, run

STORED = Path(__file__).with_name("default_case_report.txt")
TIME = r"[A-Z][a-z]{2}, \d{1,2} [A-Z][a-z]{2} \d{4} \d\d:\d\d:\d\d [+-]\d{4}|\d{4}-\d\d-\d\d \d\d:\d\d:\d\d"
MACHINE_FIELD = r"(\s+4\.[128] [^:]*):.*"
UP_TIME_FIELD = r"(\s+4\.7 [^:]*):.*"  # a counter in words: "1 hour, 2 minutes, 3 seconds"
DUMP_LINE = r"[0-9A-F]{8}: [0-9A-F]{8}   [0-9A-F]{8}: .*"


def comparable(text):
    """The report's rows with what may differ masked, and the cells without their padding."""
    rows = []
    for line in text.splitlines():
        line = re.sub(MACHINE_FIELD, r"\1: <machine>", line)
        line = re.sub(UP_TIME_FIELD, r"\1: <up time>", line)
        line = re.sub(DUMP_LINE, "<memory>", line)
        line = re.sub(TIME, "<time>", line)
        line = re.sub(r"my files [^|\\]+", "<folder>", line)
        line = re.sub(r"\b[0-9A-F]{8}\b", "<address>", line)
        line = re.sub(r"\d+", "#", line)
        line = re.sub(r"-{2,}", "-", line)  # rules as wide as the widest value
        rows.append("|".join(cell.strip() for cell in line.split("|")))
    return rows


def test_the_default_case_reports_as_it_did_before(desktop):
    program = desktop.install(PROGRAM)
    assert run(desktop, "exception", program=program)[2]
    made = comparable(program.with_suffix(".olf").read_text("cp1252"))
    stored = comparable(STORED.read_text("cp1252"))
    assert made == stored, "\n".join(difflib.unified_diff(stored, made, lineterm=""))
