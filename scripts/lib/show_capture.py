"""Starts capture through scripts/run on a display of its own, waits for its window and saves the
screen: what a new user sees after the two commands.

    show_capture.py PICTURE
"""

import os
import signal
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests"))

from harness.desktop import Desktop  # noqa: E402
from wine_session import (  # noqa: E402
    BUILD,
    ROOT,
    WINE_LIBRARY,
    WineSession,
    virtual_display,
    wait_until,
)

CAPTURE_FORM_CLASS = "TfZrCapt"
# The first run in a new root builds the programs and makes the prefix before capture appears.
START_TIMEOUT = 600


def main(picture):
    with virtual_display() as display:
        environment = {**os.environ, "DISPLAY": display}
        run = subprocess.Popen([ROOT / "scripts/run"], env=environment, start_new_session=True)
        wine = WineSession(BUILD / "prefix", display)
        try:
            wait_for_program(run)
            desktop = Desktop(wine)
            form = desktop.wait_for_window(CAPTURE_FORM_CLASS)
            print(f"capture came up: {form.title!r}", file=sys.stderr)
            desktop.screenshot(picture)
        finally:
            subprocess.run([WINE_LIBRARY / "wineserver64", "--kill"], env=wine.env, check=False)
            os.killpg(run.pid, signal.SIGTERM)
            run.wait()


def wait_for_program(run):
    """The probe may start only once scripts/run has made the prefix and started capture in it."""

    def started():
        if run.poll() is not None:
            raise RuntimeError(f"scripts/run ended with {run.returncode} before capture came up")
        for process in Path("/proc").glob("[0-9]*"):
            try:  # the session that scripts/run leads holds its programs, and no one else's
                if os.getsid(int(process.name)) != run.pid:
                    continue
                command = (process / "cmdline").read_bytes().split(b"\0")[0]
            except OSError:
                continue
            if command.endswith(b"capture.exe"):
                return True
        return False

    wait_until(started, "scripts/run to build capture and start it", START_TIMEOUT)


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
