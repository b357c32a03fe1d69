"""The scripts' way into Wine.

    template FOLDER          makes the prefix that all others are copied from
    fresh PROGRAM [ARG...]   runs a program in a throw-away prefix
    home PROGRAM [ARG...]    runs a program in build/prefix, which keeps its settings
"""

import filecmp
import os
import signal
import sys
from pathlib import Path

from wine_session import (
    BUILD,
    WineSession,
    copy_template,
    throwaway_session,
    virtual_display,
)

WINE_MODULES = Path("/usr/lib/i386-linux-gnu/wine/i386-windows")
WINE_FONTS = Path("/usr/share/wine/fonts")


def make_template(prefix):
    with virtual_display() as display, WineSession(prefix, display, offline=True) as wine:
        wine.run_quietly("wineboot", "--init")

    windows = prefix / "drive_c/windows"
    for font in WINE_FONTS.glob("*.ttf"):  # Caption buttons show as letters without them.
        (windows / "Fonts" / font.name).symlink_to(font)
    # Links in place of half a gigabyte of copies make a prefix cheap to copy.
    for copy in list(windows.rglob("*.*")):
        module = WINE_MODULES / copy.name
        if module.is_file() and filecmp.cmp(copy, module, shallow=False):
            copy.unlink()
            copy.symlink_to(module)
    # A program under test must not reach the user's own documents.
    for folder in list(prefix.glob("drive_c/users/*/*")):
        if folder.is_symlink():
            folder.unlink()
            folder.mkdir()
    (prefix / ".update-timestamp").write_text("disable\n")
    (prefix / "wineserver").unlink(missing_ok=True)


def run_fresh(command):
    with throwaway_session(os.environ.get("DISPLAY")) as wine:
        code = wine.start(*command).wait()
    if code:
        print(f"{Path(command[0]).name} ended with exit code {code:#x}", file=sys.stderr)
    return code


def run_at_home(command):
    """Wine manages this prefix's server itself, so that both programs can run side by side."""
    prefix = BUILD / "prefix"
    if not prefix.exists():
        copy_template(prefix)
    return WineSession(prefix, os.environ["DISPLAY"]).start(*command).wait()


def main(mode, *arguments):
    signal.signal(signal.SIGTERM, lambda number, _: sys.exit(128 + number))
    if mode == "template":
        return make_template(Path(arguments[0]))
    return {"fresh": run_fresh, "home": run_at_home}[mode](arguments)


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
