"""The screenshot of a report: reducing a 1920 x 1080 picture of the screen to 256 colours and
writing it as PNG, beside zlib at level 9 alone over the same picture's 24-bit pixels."""

import subprocess

from figure import Figure
from harness.desktop import FIXTURES, new_desktop

SIZE = (1920, 1080)
RUNS = 3


def figures():
    with new_desktop(size=SIZE) as desktop:
        program = desktop.install(FIXTURES / "shot_timing.exe")
        code, output = desktop.run(program, RUNS, "shot.png", timeout=300)
        assert code == 0, output
        png, zlib_alone, _ = output.split()
        shot = program.parent / "shot.png"
        # What was timed is a real picture of the whole screen.
        assert subprocess.run(["pngcheck", "-q", str(shot)]).returncode == 0
        size = subprocess.run(
            ["identify", "-format", "%w %h", str(shot)], capture_output=True, text=True, check=True
        )
        assert tuple(map(int, size.stdout.split())) == SIZE
        yield Figure(
            "reducing and writing a 1920 x 1080 screenshot",
            float(png),
            "zlib level 9 alone over its 24-bit pixels",
            float(zlib_alone),
            "ms",
            3,
        )
