"""The failing program's thrown values, aborts and failing units, fifty times over: no run hangs,
and each ends as its first did, with its failure handled as often. See failing_repeats.py."""

from exceptions.core.handling.failing_repeats import unexpected_ends

FAILURES = [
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
]


def test_no_run_hangs_or_ends_otherwise(desktop):
    assert not unexpected_ends(desktop, FAILURES)
