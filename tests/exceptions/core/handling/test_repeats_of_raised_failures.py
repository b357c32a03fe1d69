"""The failing program's thrown values, aborts and failing units, fifty times over. See
failing_repeats.py."""

from exceptions.core.handling.failing_repeats import repeats_of

test_no_run_hangs_or_ends_otherwise = repeats_of("raised failures")
