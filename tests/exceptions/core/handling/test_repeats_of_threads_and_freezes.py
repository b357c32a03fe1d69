"""The failing program's failures in other threads and its frozen main window, fifty times over:
no run hangs, and each ends as its first did, with its failure handled as often. See
failing_repeats.py."""

from exceptions.core.handling.failing_repeats import unexpected_ends

FAILURES = [
    "plain-thread",
    "two-threads",
    "tthread",
    "crt-thread",
    "crt-plain-thread",
    "thread-naming",
    "frozen",
]


def test_no_run_hangs_or_ends_otherwise(desktop):
    assert not unexpected_ends(desktop, FAILURES)
