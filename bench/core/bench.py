"""The exception library's costs: a caught throw, a failure from the fault to its report on disk,
and what many handled failures leave behind, each beside its baseline from the same run."""

import statistics
import time

from figure import Figure
from harness.desktop import FIXTURES, new_desktop

THROWS, SAMPLES = 20_000, 3
HANDLED, WARMED_UP = 200, 20  # the first handlings fill the library's lists and caches
THROWS_PROGRAM = FIXTURES / "throws.exe"
FAILING_PROGRAM = FIXTURES / "failing_program.exe"


def mean_throw(desktop, *arguments):
    """The least of a few means, in microseconds: the machine is shared."""
    readings = []
    for _ in range(SAMPLES):
        code, output = desktop.run(THROWS_PROGRAM, THROWS, *arguments)
        assert code == 0, output
        microseconds, caught = output.split()
        assert int(caught) == THROWS
        readings.append(float(microseconds))
    return min(readings)


def run_time(desktop, program, *arguments):
    """The median wall time of a few runs to the program's end, in seconds."""
    times = []
    for _ in range(SAMPLES):
        program.with_suffix(".olf").unlink(missing_ok=True)
        start = time.perf_counter()
        code, output = desktop.run(program, *arguments, timeout=120)
        times.append(time.perf_counter() - start)
        assert code == 0 and "goes on" in output, output
    return statistics.median(times)


def levels(desktop, program):
    """Open handles and private bytes after the first handlings, and after all of them."""
    program.with_suffix(".olf").unlink(missing_ok=True)
    code, output = desktop.run(
        program, "exception", f"--times={HANDLED}", f"--level-after={WARMED_UP}", timeout=600
    )
    assert code == 0 and "goes on" in output, output
    assert output.count("event ") == HANDLED
    warm, done = [
        tuple(map(int, line.split()[1:]))
        for line in output.splitlines()
        if line.startswith("level ")
    ]
    return warm, done


def figures():
    with new_desktop() as desktop:
        plain = mean_throw(desktop)
        with_library = mean_throw(desktop, "--library")
        yield Figure("a caught throw with the library", with_library, "without it", plain, "µs", 3)

        program = desktop.install(FAILING_PROGRAM)
        start_to_exit = run_time(desktop, program, "caught")
        to_report = run_time(desktop, program, "exception")
        assert program.with_suffix(".olf").exists()
        yield Figure(
            "from fault to report on disk (whole run)",
            to_report,
            "the fixture's plain start to exit",
            start_to_exit,
            "s",
            3,
        )

        (warm_handles, warm_bytes), (handles, private_bytes) = levels(desktop, program)
        after = f"after {HANDLED} handled exceptions"
        warmed = f"after the first {WARMED_UP}"
        yield Figure(f"open handles {after}", handles, warmed, warm_handles, "handles", 1)
        yield Figure(
            f"private memory {after}",
            private_bytes / 2**20,
            warmed,
            warm_bytes / 2**20,
            "MiB",
            1.05,
        )
