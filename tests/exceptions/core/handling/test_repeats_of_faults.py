"""The failing program's faults, in the program and in a library that it loads, fifty times over.
See failing_repeats.py."""

from exceptions.core.handling.failing_repeats import repeats_of

test_no_run_hangs_or_ends_otherwise = repeats_of("faults")
