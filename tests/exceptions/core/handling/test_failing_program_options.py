"""The failing program's options and its event handlers: the program goes on, ends or starts
again as they say. See tests/fixtures/failing."""

import tempfile

import pytest

from exceptions.core.handling.failing_program import GOES_ON, PROGRAM, run
from wine_session import wait_until

IDOK = 1


def test_two_threads_failing_at_once_are_handled_one_after_the_other(desktop):
    code, events, goes_on = run(desktop, "two-threads")
    assert (code, goes_on) == (0, True)
    assert sorted(e[0] for e in events) == ["Exception", "Exception"]
    assert len({e[2] for e in events}) == 2


@pytest.mark.parametrize(
    "failure, message, goes_on",
    [
        ("unit-start", "failed in unit start-up", False),  # the program's unit did not start
        ("unit-stop", "failed in unit shut-down", True),
    ],
)
def test_failures_of_the_programs_units_are_handled(desktop, failure, message, goes_on):
    _, events, went_on = run(desktop, failure)
    assert [e[:2] for e in events] == [("Exception", message)]
    assert went_on == goes_on


def test_a_frozen_main_window_is_handled_as_the_main_threads_exception(desktop):
    code, events, goes_on = run(desktop, "frozen")
    assert (code, goes_on) == (0, True)
    assert events, "no freeze was reported"
    main_thread = events[0][2]
    for seen_type, message, thread, event_thread in events:
        assert (seen_type, message) == ("EFrozenApplication", "The application seems to be frozen.")
        assert thread == main_thread
        assert (
            event_thread != main_thread
        )  # the main thread hangs: the watch waits for the handling


@pytest.mark.parametrize("option", ["--veto", "--handler-throws"])
def test_an_event_handler_that_takes_over_or_fails_leaves_the_program_running(desktop, option):
    code, events, goes_on = run(desktop, "exception", "--times=2", option)
    assert (code, len(events), goes_on) == (0, 2, True)


def test_the_repeat_limit_ends_the_program(desktop):
    code, events, goes_on = run(desktop, "exception", "--times=5", "--repeat-limit=3")
    assert (code, len(events), goes_on) == (1, 3, False)


def test_a_repeat_limit_of_zero_sets_no_limit(desktop):
    code, events, goes_on = run(desktop, "exception", "--times=4", "--repeat-limit=0")
    assert (code, len(events), goes_on) == (0, 4, True)


def test_the_repeat_limit_restarts_the_program(desktop):
    journal = desktop.new_folder() / "journal.txt"
    arguments = ["exception", "--times=3", "--repeat-limit=2", "--restart"]
    code, events, goes_on = run(desktop, *arguments, f"--journal={desktop.windows_path(journal)}")
    assert (code, len(events), goes_on) == (1, 2, False)
    # The new instance finds two starts before its own and does not fail again.
    wait_until(
        lambda: journal.exists() and journal.read_text().split("\n").count(GOES_ON) == 1,
        "the restarted program",
    )
    assert journal.read_text().split("\n")[:3] == ["start", "start", GOES_ON]


def filtering(class_name, message=""):
    return [
        "--set=FilterActive=1",
        f"--set=FilterClassName={class_name}",
        f"--set=FilterMessage={message}",
    ]


@pytest.mark.parametrize(
    "class_name, failure, handled",
    [
        ("Exception", "assertion", 0),  # EAssertionFailed descends from Exception
        ("EAssertionFailed", "exception", 1),  # an Exception is no EAssertionFailed
    ],
)
def test_a_filtered_exception_is_done_without_a_report(desktop, class_name, failure, handled):
    program = desktop.install(PROGRAM)
    code, events, goes_on = run(desktop, failure, *filtering(class_name), program=program)
    assert (code, len(events), goes_on) == (0, handled, True)
    assert program.with_suffix(".olf").exists() == bool(handled)


def test_a_filter_entry_with_a_message_shows_it_instead(desktop):
    program = desktop.install(PROGRAM)
    with_message = filtering("Exception", "Nothing to worry about")
    with tempfile.TemporaryFile() as output:
        process = desktop.start(program, "exception", *with_message, stdout=output)
        box = desktop.wait_for_dialog("Information.")
        assert box.message == "Nothing to worry about"
        box.command(IDOK)
        assert process.wait(60) == 0
        output.seek(0)
        lines = output.read().decode("cp1252").splitlines()
    assert GOES_ON in lines and not any(line.startswith("event ") for line in lines)
    assert not program.with_suffix(".olf").exists()
