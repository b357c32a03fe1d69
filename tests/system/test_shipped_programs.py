"""The shipped programs stand alone: they import Windows's own libraries only, and are small."""

import re
import subprocess

import pytest

from harness.desktop import DIST

OBJDUMP = "i686-w64-mingw32-objdump"
# Libraries that every Windows machine has. Anything else, such as the compiler's run-time DLLs,
# would keep a program from starting when it is copied alone to another machine.
SYSTEM_LIBRARIES = {
    "advapi32.dll",
    "comctl32.dll",
    "comdlg32.dll",
    "gdi32.dll",
    "imagehlp.dll",
    "kernel32.dll",
    "msvcrt.dll",
    "ole32.dll",
    "oleaut32.dll",
    "shell32.dll",
    "user32.dll",
    "version.dll",
    "wininet.dll",
    "winmm.dll",
    "winspool.drv",
    "ws2_32.dll",
    "wsock32.dll",
}
MIB = 1024 * 1024
STRIPPED_SIZE_LIMITS = {"capture.exe": 7 * MIB // 2, "ZrLogger.exe": 3 * MIB // 2}


def dump(program, option):
    return subprocess.run(
        [OBJDUMP, option, str(program)], capture_output=True, text=True, check=True
    ).stdout


@pytest.mark.parametrize("name", STRIPPED_SIZE_LIMITS)
def test_imports_system_libraries_only(name):
    imported = {found.lower() for found in re.findall(r"DLL Name: (\S+)", dump(DIST / name, "-p"))}
    assert "kernel32.dll" in imported
    assert imported <= SYSTEM_LIBRARIES, f"{name} imports {sorted(imported - SYSTEM_LIBRARIES)}"


@pytest.mark.parametrize("name, limit", STRIPPED_SIZE_LIMITS.items())
def test_stripped_size_is_within_its_limit(name, limit):
    program = DIST / name
    assert not re.search(r"\.debug_\w+", dump(program, "-h")), f"{name} is not stripped"
    assert program.stat().st_size <= limit, f"{name} has {program.stat().st_size} bytes"
