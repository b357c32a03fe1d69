"""The failing program's failures in other threads and its frozen main window, fifty times over.
See failing_repeats.py."""

from exceptions.core.handling.failing_repeats import repeats_of

test_no_run_hangs_or_ends_otherwise = repeats_of("threads and freezes")
