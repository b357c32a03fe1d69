"""Addresses sampled across a module built with its embedded debug data resolve, in the stripped
program under Wine, to the unit, class, procedure and line that addr2line gives for the unstripped
image; and damaged data fails the load while the program runs on.

    lookup_check.py STRIPPED UNSTRIPPED BINUTILS_PREFIX [LOOKUP_PROGRAM] [--password=TEXT]

With LOOKUP_PROGRAM (the symbol_lookup fixture) the module checked is another one, which that
program maps into its process and looks up; the damage check is then left out. With a password,
the module's names are protected by it: given it, the lookups agree as above; without it, they
still find every unit and line, but show the names only as their stored bytes.
"""

import bisect
import os
import random
import re
import shutil
import subprocess
import struct
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[4]
WINE_MAIN = ROOT / "scripts/lib/wine_main.py"
MAGIC_514 = bytes.fromhex("10ab0f00" "0202")
HEADER_SIZE = 14  # magic, layout version, build date
PASSWORD_CHECK_SIZE = 4
SAMPLES = 1000


def text_section(binutils, image):
    out = subprocess.run([binutils + "objdump", "-h", image], capture_output=True, text=True).stdout
    for line in out.splitlines():
        words = line.split()
        if len(words) > 3 and words[1] == ".text":
            return int(words[3], 16), int(words[2], 16)
    raise SystemExit("no .text section")


def image_base(binutils, image):
    out = subprocess.run([binutils + "objdump", "-p", image], capture_output=True, text=True).stdout
    return int(re.search(r"ImageBase\s+([0-9a-fA-F]+)", out).group(1), 16)


def plain_name(demangled):
    name = re.sub(r"@\d+$", "", demangled.split(" [clone ")[0])  # a stdcall routine's suffix
    name = re.sub(r"(\s+(const|volatile|&&|&))+$", "", name)  # a member's qualifiers
    if name.endswith(")"):  # a parameter list; one inside a template's arguments stays
        depth = 0
        for i in range(name.rfind(")"), -1, -1):
            depth += {")": 1, "(": -1}.get(name[i], 0)
            if depth == 0:
                if i > 0 and not name[:i].endswith("operator"):
                    name = name[:i]
                break
    depth, blank = 0, -1  # a template's return type goes before a blank outside brackets
    for i, c in enumerate(name):
        depth += {"<": 1, "(": 1, ">": -1, ")": -1}.get(c, 0)
        if c == " " and depth == 0 and not name[:i].endswith("operator"):
            blank = i
    return name[blank + 1 :]


def same_function(got, want):
    """addr2line names a member defined outside its class by its own name alone; the lookup
    gives it with its class. Very long names may be cut."""
    if got == want or ("::" not in want and got.endswith("::" + want)):
        return True
    return len(got) >= 120 and want.startswith(got[:120])


def line_table_files(binutils, image):
    """The file that objdump's decoded line table gives from each row's address on, sorted; None
    behind the end of a sequence. Rows show a file by its name alone."""
    out = subprocess.run(
        [binutils + "objdump", "--dwarf=decodedline", image], capture_output=True, text=True
    ).stdout
    rows = []
    for line in out.splitlines():
        words = line.split()
        if (
            len(words) >= 3
            and words[2].startswith("0x")
            and (words[1].isdigit() or words[1] == "-")
        ):
            rows.append((int(words[2], 16), None if words[1] == "-" else words[0]))
    rows.sort(key=lambda row: row[0])
    return rows


def line_table_file(rows, address):
    # By address alone: a row behind the end of a sequence holds None, which no name compares to.
    at = bisect.bisect_right(rows, address, key=lambda row: row[0]) - 1
    return rows[at][1] if at >= 0 else None


def expected_answers(binutils, image, addresses):
    query = "\n".join(hex(a) for a in addresses) + "\n"
    out = subprocess.run(
        [binutils + "addr2line", "-f", "-e", image], input=query, capture_output=True, text=True
    ).stdout.splitlines()
    functions = subprocess.run(
        [binutils + "c++filt"],
        input="\n".join("_" + f for f in out[0::2]) + "\n",
        capture_output=True,
        text=True,
    ).stdout.splitlines()
    answers = {}
    table = line_table_files(binutils, image)
    functions = [d if d != "_" + f else f for d, f in zip(functions, out[0::2])]
    for address, function, place in zip(addresses, functions, out[1::2]):
        file, _, line = place.partition(":")
        line = line.split(" ")[0]
        if file == "??" or not line.isdigit() or int(line) == 0:
            continue
        # For code in a sequence of its own, such as a header's inline routine, addr2line may
        # name the unit's source in place of the file that the line table gives: such
        # addresses have no answer that both tools agree on.
        shown = line_table_file(table, address)
        if shown is None or not (os.path.basename(file) == shown or file.endswith(shown)):
            continue
        # A unit is named as its file is: a header without extension ("optional") stays so.
        answers[address] = (os.path.basename(file), int(line), plain_name(function))
    return answers


def windows_path(path):
    return "Z:" + str(Path(path).resolve()).replace("/", "\\")


def run_fixture(program, arguments):
    with tempfile.TemporaryDirectory() as folder:
        output = Path(folder) / "answers.txt"
        code = subprocess.run(
            [sys.executable, WINE_MAIN, "fresh", program, windows_path(output)] + arguments,
            timeout=240,
        ).returncode
        return code, output.read_text().splitlines() if output.exists() else []


def check_locked(line, want_unit, want_line):
    """A name read without its password: "?" and the stored bytes; a unit also gets a "p"."""
    rva, kind, unit, class_name, procedure, number = line.split("\t")
    assert (kind, int(number)) == ("4", want_line), (line, want_line)
    assert unit.startswith("?p") and unit != want_unit, line
    assert all(name == "" or name.startswith("?") for name in (class_name, procedure)), line


def check_lookups(stripped, unstripped, binutils, lookup_program=None, password=None, locked=False):
    base = image_base(binutils, unstripped)
    start, size = text_section(binutils, unstripped)
    sample = random.Random(514)
    addresses = sorted({start + sample.randrange(size) for _ in range(SAMPLES)})
    expected = expected_answers(binutils, unstripped, addresses)
    assert len(expected) >= SAMPLES // 10, f"addr2line resolved only {len(expected)} addresses"
    rvas = [format(a - base, "x") for a in expected]
    options = ["--password=" + password] if password and not locked else []
    if lookup_program:
        options.append("--module=" + windows_path(stripped))
    code, lines = run_fixture(lookup_program or stripped, options + rvas)
    password_state = "password|invalid" if locked else "password|valid"
    assert code == 0 and lines[:2] == ["load|ok", password_state], (code, lines[:2])
    lines = lines[1:]
    wrong_lines, wrong_names = [], []
    for line in lines[1:]:
        rva, kind, unit, class_name, procedure, number = line.split("\t")
        address = int(rva, 16) + base
        want_unit, want_line, want_function = expected[address]
        if locked:
            check_locked(line, want_unit, want_line)
            continue
        got_function = f"{class_name}::{procedure}" if class_name else procedure
        if (kind, unit, int(number)) != ("4", want_unit, want_line):
            wrong_lines.append((hex(address), line, expected[address]))
        elif want_function != "??" and not same_function(got_function, want_function):
            wrong_names.append((hex(address), got_function, want_function))
    print(f"{len(lines) - 1} addresses, {len(wrong_lines)} wrong lines, {len(wrong_names)} names")
    assert len(lines) - 1 == len(expected)
    assert not wrong_lines, wrong_lines[:10]
    assert not wrong_names, wrong_names[:10]


def check_damage(stripped):
    with tempfile.TemporaryDirectory() as folder:
        copy = Path(folder) / "damaged.exe"
        shutil.copy(stripped, copy)
        data = bytearray(copy.read_bytes())
        start = data.find(MAGIC_514)
        assert start > 0, "no embedded data in the program"
        # Inside the compressed debug information, which follows the header, the symbol table,
        # the compressed options and the password check.
        offset = start + HEADER_SIZE
        for _ in ("symbol table", "options"):
            (size,) = struct.unpack_from("<i", data, offset)
            offset += 4 + size
        debug_block = offset + PASSWORD_CHECK_SIZE
        for offset in range(debug_block + 8, debug_block + 40, 3):
            data[offset] ^= 0x5A
        copy.write_bytes(bytes(data))
        code, lines = run_fixture(str(copy), [])
        # The names are lost, not the options.
        assert code == 0 and lines[:1] == ["load|options"] and len(lines) == 2, (code, lines)


if __name__ == "__main__":
    stripped, unstripped, binutils = sys.argv[1:4]
    rest = sys.argv[4:]
    passwords = [a.partition("=")[2] for a in rest if a.startswith("--password=")]
    lookup_program = next((a for a in rest if not a.startswith("--")), None)
    if passwords:
        check_lookups(stripped, unstripped, binutils, lookup_program, passwords[0])
        check_lookups(stripped, unstripped, binutils, lookup_program, passwords[0], locked=True)
    else:
        check_lookups(stripped, unstripped, binutils, lookup_program)
        if not lookup_program:
            check_damage(stripped)
    print("ok")
