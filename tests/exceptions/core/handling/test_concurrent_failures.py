"""Failures that meet other threads, or a handling in progress: each gets a report of its own,
once, and the program goes on. See tests/fixtures/failing/concurrent_failures.cpp."""

import pytest

from exceptions.core.handling.failing_program import run

FIRST = ("Exception", "thrown on request")
# failure: the events, in order, and on how many threads their exceptions arose
CASES = {
    # the second fails while the first one's event handler is at work
    "two-sites": (
        [("Exception", "failed at the first site"), ("Exception", "failed at the second site")],
        2,
    ),
    # another thread throws and catches all the while
    "tthreads-beside-thrower": ([("Exception", "failed in a class thread")] * 5, 5),
    # two threads allocate, from the C run-time and from the process heap, with pausing on
    "paused-allocating": ([FIRST], 1),
    # the waiting thread dispatches a message that fails while the handling runs
    "timer-during-handling": ([FIRST, ("Exception", "failed in a timer")], 1),
    "window-during-handling": ([FIRST, ("Exception", "failed in a window procedure")], 1),
}


@pytest.mark.parametrize("failure", CASES)
def test_each_failure_is_handled_once(desktop, failure):
    code, events, goes_on = run(desktop, failure)
    reported, threads = CASES[failure]
    assert (code, goes_on) == (0, True)
    assert [e[:2] for e in events] == reported
    assert len({e[2] for e in events}) == threads
