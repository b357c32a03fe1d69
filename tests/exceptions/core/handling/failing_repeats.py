"""Runs the failures of tests/fixtures/failing fifty times each, in parallel, each run in a folder
of its own, and tells which runs hung or ended otherwise than expected. The failures come in
groups, one test file each, so that the groups can run side by side."""

import os
import shutil
from concurrent.futures import ThreadPoolExecutor

from exceptions.core.handling.failing_program import PROGRAM, run
from exceptions.core.handling.test_failure_in_a_library import LIBRARY

REPEATS = 50
PARALLEL_RUNS = 6
DEADLINE_SECONDS = 60  # a run takes about a second, a frozen window's a few
SOME = "some"  # a frozen window is handled once or more, as the machine's load has it

# failure: exit code, whether the program gets past it, exceptions handled
HANDLED_ONCE = (0, True, 1)
EXPECTED = {
    **dict.fromkeys(
        ["exception", "standard", "value", "assertion", "safecall", "application"], HANDLED_ONCE
    ),
    **dict.fromkeys(["caught", "caught-fault", "abort", "thread-naming"], (0, True, 0)),
    **dict.fromkeys(
        ["write-null", "system-dll", "call-null", "divide", "stack-overflow", "window-procedure"],
        HANDLED_ONCE,
    ),
    **dict.fromkeys(["library-exception", "library-fault"], HANDLED_ONCE),
    **dict.fromkeys(["plain-thread", "tthread", "crt-thread", "crt-plain-thread"], HANDLED_ONCE),
    "two-threads": (0, True, 2),
    **dict.fromkeys(["two-sites", "timer-during-handling", "window-during-handling"], (0, True, 2)),
    "tthreads-beside-thrower": (0, True, 5),
    "paused-allocating": HANDLED_ONCE,
    "unit-start": (1, False, 1),
    "unit-stop": (1, True, 1),
    "frozen": (0, True, SOME),
}


GROUPS = {
    "raised failures": [
        "exception",
        "standard",
        "value",
        "assertion",
        "safecall",
        "application",
        "caught",
        "abort",
        "unit-start",
        "unit-stop",
    ],
    "faults": [
        "write-null",
        "system-dll",
        "call-null",
        "divide",
        "stack-overflow",
        "caught-fault",
        "window-procedure",
        "library-exception",
        "library-fault",
    ],
    "threads and freezes": [
        "plain-thread",
        "two-threads",
        "tthread",
        "crt-thread",
        "crt-plain-thread",
        "thread-naming",
        "frozen",
    ],
    "concurrent failures": [
        "two-sites",
        "tthreads-beside-thrower",
        "paused-allocating",
        "timer-during-handling",
        "window-during-handling",
    ],
}
assert sorted(sum(GROUPS.values(), [])) == sorted(EXPECTED)


def run_once(desktop, installed, failure):
    """One run in a new folder, with links to the installed files; what it ended with."""
    folder = desktop.new_folder()
    try:
        for file in installed:
            os.link(file, folder / file.name)
        code, events, goes_on = run(
            desktop, failure, program=folder / PROGRAM.name, timeout=DEADLINE_SECONDS
        )
        handled = len(events) if EXPECTED[failure][2] != SOME else (SOME if events else 0)
        return code, goes_on, handled
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def unexpected_ends(desktop, failures):
    """The runs that did not end as expected. A run past its deadline raises
    subprocess.TimeoutExpired: it hung."""
    program = desktop.install(PROGRAM, LIBRARY)
    installed = [program, program.with_name(LIBRARY.name)]
    runs = [failure for failure in failures for _ in range(REPEATS)]
    with ThreadPoolExecutor(PARALLEL_RUNS) as pool:
        ended = list(
            pool.map(lambda failure: (failure, run_once(desktop, installed, failure)), runs)
        )
    return [(failure, seen) for failure, seen in ended if seen != EXPECTED[failure]]


def repeats_of(group):
    """The test of one group: no run hangs, and each ends as its first did, with its failure
    handled as often."""

    def test(desktop):
        assert not unexpected_ends(desktop, GROUPS[group])

    return test
