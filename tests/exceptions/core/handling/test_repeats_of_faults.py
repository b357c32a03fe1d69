"""The failing program's faults, in the program and in a library that it loads, fifty times over:
no run hangs, and each ends as its first did, with its failure handled as often. See
failing_repeats.py."""

from exceptions.core.handling.failing_repeats import unexpected_ends

FAILURES = [
    "write-null",
    "system-dll",
    "call-null",
    "divide",
    "stack-overflow",
    "caught-fault",
    "window-procedure",
    "library-exception",
    "library-fault",
]


def test_no_run_hangs_or_ends_otherwise(desktop):
    assert not unexpected_ends(desktop, FAILURES)
