"""A program built with its embedded debug data writes the report of a call stack; every row of a
module that carries debug data names the unit, class, procedure and line that addr2line gives for
its unstripped image, the rows of a library without data name its exports, the calls appear in
their order, innermost first, and the module table lists the modules.

    naming_check.py STRIPPED UNSTRIPPED BINUTILS_PREFIX
        the program raises through routines of its own
    naming_check.py STRIPPED UNSTRIPPED BINUTILS_PREFIX LIBRARY LIBRARY_UNSTRIPPED RELAY
        the program calls through LIBRARY, which carries its own debug data, and RELAY, which
        carries none, and back into itself
"""

import re
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[4]
WINE_MAIN = ROOT / "scripts/lib/wine_main.py"
sys.path.insert(0, str(ROOT / "tests/exceptions/core/symbols"))
from lookup_check import expected_answers, image_base, same_function  # noqa: E402

ROW = re.compile(r"^\|([0-9A-F]{8})\|([^|]*)\|([^|]*)\|([^|]*)\|([^|]*)\|(\d*)(?:\[\d+\])?\s*\|$")
MODULE_ROW = re.compile(r"^\|([0-9A-F]{8,})\|([^|]+?)\s*\|")
RAISE_CHAIN = ["shapes::TRaiser::Raise", "shapes::TRaiser::Descend", "RaiseThroughRaiser", "main"]
LIBRARY_CHAIN = [
    "RelayCall",
    "TRelay::Forward",
    "plates::TPlate::Pass",
    "PassThroughPlate",
    "CallThroughLibraries",
    "main",
]
# The relay's routines as addr2line knows them, and the unit, class and procedure that their
# exported names (naming_relay.def) give.
RELAY_EXPORTS = {
    "RelayCall": ("", "", "RelayCall"),
    "RelayForward": ("Relay.cpp", "TRelay", "Forward"),
}


def report_of(program, *arguments):
    with tempfile.TemporaryDirectory() as folder:
        output = Path(folder) / "report.txt"
        code = subprocess.run(
            [sys.executable, WINE_MAIN, "fresh", program, "Z:" + str(output).replace("/", "\\")]
            + list(arguments),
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


def module_handles(report):
    table = report.split("Modules Information:\r\n", 1)[1].split("\r\n\r\n", 1)[0]
    return {
        m.group(2).lower(): int(m.group(1), 16)
        for m in map(MODULE_ROW.match, table.split("\r\n"))
        if m
    }


def rows_of(rows, module):
    return [row for row in rows if row[1].lower() == Path(module).name.lower()]


def in_report_order(rows, names):
    """The names of several modules' rows, in the order of the rows in the report."""
    return [names[row] for row in rows if row in names]


def check_debug_names(rows, handle, unstripped, binutils):
    """Each row agrees with addr2line on the unstripped image; the named routines in order."""
    shift = image_base(binutils, unstripped) - handle
    expected = expected_answers(binutils, unstripped, [row[0] + shift for row in rows])
    named = {}
    for row in rows:
        address, _, unit, class_name, procedure, line = row
        want = expected.get(address + shift)
        if not unit:
            assert want is None, f"{address:#x} not named, want {want}"
            continue
        want_unit, want_line, want_function = want
        got_function = f"{class_name}::{procedure}" if class_name else procedure
        assert (unit, int(line)) == (want_unit, want_line), (hex(address), unit, line, want_unit)
        assert same_function(got_function, want_function), (
            hex(address),
            got_function,
            want_function,
        )
        named[row] = got_function
    return named


def check_export_names(rows, relay, binutils):
    """Each row of the relay names the export of the routine that addr2line finds it in."""
    query = "\n".join(hex(row[0]) for row in rows) + "\n"
    functions = subprocess.run(
        [binutils + "addr2line", "-f", "-e", relay], input=query, capture_output=True, text=True
    ).stdout.splitlines()[0::2]
    named = {}
    for row, function in zip(rows, functions):
        address, _, unit, class_name, procedure, line = row
        assert function in RELAY_EXPORTS, (hex(address), function)
        assert (unit, class_name, procedure, line) == (*RELAY_EXPORTS[function], ""), (
            hex(address),
            function,
        )
        named[row] = f"{class_name}::{procedure}" if class_name else procedure
    return named


def check_order(named, chain):
    calls = [name for name in named if any(name.endswith(link) for link in chain)]
    positions = [next(i for i, n in enumerate(calls) if n.endswith(link)) for link in chain]
    assert positions == sorted(positions), calls
    return calls


def check_raise(stripped, unstripped, binutils):
    report = report_of(stripped)
    rows = stack_rows(report)
    own = rows_of(rows, stripped)
    assert own, report
    named = in_report_order(own, check_debug_names(own, 0x400000, unstripped, binutils))
    calls = check_order(named, RAISE_CHAIN)
    assert sum(name.endswith("TRaiser::Descend") for name in calls) >= 3, calls
    assert "Raised at depth 0." in report
    # Laid out by the options built into the program: its own heading, line offsets, no CPU block.
    assert "Calls of the raise:\r\n" in report, report[:2000]
    assert re.search(r"\|\d+\[\d+\]\s*\|\r\n", report), report
    assert "Registers:\r\n----------\r\n\r\n" in report
    assert module_handles(report)[Path(stripped).name.lower()] == 0x400000, report
    print(f"{len(own)} entries of the program, {len(named)} named and in agreement")


def check_libraries(stripped, unstripped, binutils, library, library_unstripped, relay):
    report = report_of(stripped, "--libraries")
    rows = stack_rows(report)
    handles = module_handles(report)
    names = {}
    for module in (relay, library, stripped):
        own = rows_of(rows, module)
        assert own, (module, report)
        if module == relay:
            names |= check_export_names(own, relay, binutils)
        else:
            image = library_unstripped if module == library else unstripped
            names |= check_debug_names(own, handles[Path(module).name.lower()], image, binutils)
    named = in_report_order(rows, names)
    check_order(named, LIBRARY_CHAIN)
    print(f"{len(named)} entries of the program and both libraries named and in agreement")


if __name__ == "__main__":
    if len(sys.argv) == 7:
        check_libraries(*sys.argv[1:7])
    else:
        check_raise(*sys.argv[1:4])
    print("ok")
