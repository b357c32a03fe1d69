"""A program built with its embedded debug data raises; the call stack of the report it writes
names its own routines with the unit, class, procedure and line that addr2line gives for the
unstripped image, innermost first, and its module table lists the program.

    naming_check.py STRIPPED UNSTRIPPED BINUTILS_PREFIX
"""

import re
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[4]
WINE_MAIN = ROOT / "scripts/lib/wine_main.py"
sys.path.insert(0, str(ROOT / "tests/exceptions/core/symbols"))
from lookup_check import expected_answers, same_function  # noqa: E402

ROW = re.compile(r"^\|([0-9A-F]{8})\|([^|]*)\|([^|]*)\|([^|]*)\|([^|]*)\|(\d*)(?:\[\d+\])?\s*\|$")
CALL_CHAIN = ["shapes::TRaiser::Raise", "shapes::TRaiser::Descend", "RaiseThroughRaiser", "main"]


def report_of(program):
    with tempfile.TemporaryDirectory() as folder:
        output = Path(folder) / "report.txt"
        code = subprocess.run(
            [sys.executable, WINE_MAIN, "fresh", program, "Z:" + str(output).replace("/", "\\")],
            timeout=240,
        ).returncode
        assert code == 0, f"exit code {code}"
        return output.read_bytes().decode("latin-1")


def stack_rows(report):
    rows = []
    for line in report.split("\r\n"):
        match = ROW.match(line)
        if match:
            cells = [cell.rstrip() for cell in match.groups()]
            rows.append((int(cells[0], 16), *cells[1:]))
    return rows


def check(stripped, unstripped, binutils):
    report = report_of(stripped)
    program = Path(stripped).name
    rows = stack_rows(report)
    own = [row for row in rows if row[1].lower() == program.lower()]
    assert own, report
    expected = expected_answers(binutils, unstripped, [row[0] for row in own])
    named = []
    for address, _, unit, class_name, procedure, line in own:
        if not unit:
            assert address not in expected, f"{address:#x} not named, want {expected[address]}"
            continue
        want_unit, want_line, want_function = expected[address]
        got_function = f"{class_name}::{procedure}" if class_name else procedure
        assert (unit, int(line)) == (want_unit, want_line), (hex(address), unit, line, want_unit)
        assert same_function(got_function, want_function), (
            hex(address),
            got_function,
            want_function,
        )
        named.append(got_function)
    # The routines of the raise in the order of their calls, the innermost first.
    chain = [name for name in named if any(name.endswith(link) for link in CALL_CHAIN)]
    positions = [next(i for i, n in enumerate(chain) if n.endswith(link)) for link in CALL_CHAIN]
    assert positions == sorted(positions), chain
    assert sum(name.endswith("TRaiser::Descend") for name in chain) >= 3, chain
    assert "Raised at depth 0." in report
    # Laid out by the options built into the program: its own heading, line offsets, no CPU block.
    assert "Calls of the raise:\r\n" in report, report[:2000]
    assert re.search(r"\|\d+\[\d+\]\s*\|\r\n", report), report
    assert "Registers:\r\n----------\r\n\r\n" in report
    assert re.search(r"\|00400000\|" + re.escape(program) + r"\s*\|", report, re.I), report
    print(f"{len(own)} entries of the program, {len(named)} named and in agreement")


if __name__ == "__main__":
    check(*sys.argv[1:4])
    print("ok")
