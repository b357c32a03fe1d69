"""The failing program's failures that meet other threads or a handling in progress, fifty times
over. See failing_repeats.py."""

from exceptions.core.handling.failing_repeats import repeats_of

test_no_run_hangs_or_ends_otherwise = repeats_of("concurrent failures")
