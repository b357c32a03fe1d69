"""The log server's speed, each figure beside a yardstick from the same run.

- Filing on and showing off: a round trip to the server against one to a bare window that only
  answers Active (tests/fixtures/bare_server).
- Showing on: a line when the window holds 20,000 lines against one when it holds 1,000; and
  against a bare window that adds each line to a stock edit control as it comes.
"""

from figure import Figure
from harness.desktop import FIXTURES, new_desktop
from logger.server_harness import KEY, SERVER_CLASS, SERVER_TITLE, LogClient, LogServer
from wine_session import wait_until

ROUND_TRIPS = 3000
MEASURED = 300  # lines timed at each size
SMALL, LARGE = 1_000, 20_000


def per_line(client, count, routine="Bench.Line"):
    return client.burst(count, routine) / count


def filling_costs(desktop, client):
    """Microseconds a line with the window near SMALL and near LARGE lines."""
    client.burst(SMALL - MEASURED // 2, "Fill")
    small = per_line(client, MEASURED)
    client.burst(LARGE - SMALL - MEASURED, "Fill")
    large = per_line(client, MEASURED)
    return small, large


def with_bare_window(desktop, *parameters):
    desktop.start(FIXTURES / "bare_server.exe", *parameters)
    desktop.wait_for_window(SERVER_CLASS, SERVER_TITLE)
    return LogClient(desktop)


def with_server(desktop, **settings):
    server = LogServer(desktop)
    server.configure(LogRunning=True, MinimizeToTray=False, **settings)
    server.start()
    return server, LogClient(desktop)


def measure(desktop, start, job):
    """Runs a job against a fresh receiver, then ends both."""
    started = start()
    client = started[1] if isinstance(started, tuple) else started
    try:
        return job(client)
    finally:
        client.close()
        desktop.end_programs()
        wait_until(
            lambda: desktop.find_window(SERVER_CLASS, SERVER_TITLE, visible=False) is None,
            "the receiver to end",
        )


def figures():
    with new_desktop() as desktop:
        desktop.delete_registry_key(KEY)
        desktop.set_registry(KEY, "LogRunning", 1)  # the client logs only where the key exists
        bare_trip = measure(
            desktop, lambda: with_bare_window(desktop), lambda c: per_line(c, ROUND_TRIPS)
        )
        filed_trip = measure(
            desktop,
            lambda: with_server(desktop, LogToFile=True, LogToScreen=False),
            lambda c: per_line(c, ROUND_TRIPS),
        )
        shown = measure(
            desktop,
            lambda: with_server(desktop, LogToFile=False, LogToScreen=True),
            lambda c: filling_costs(desktop, c),
        )
        # The stock control is slow to fill line by line: it starts full.
        bare_edit = measure(
            desktop,
            lambda: with_bare_window(desktop, "edit", LARGE - MEASURED // 2),
            lambda c: per_line(c, MEASURED),
        )

    yield Figure(
        "round trip, filing on, showing off", filed_trip, "bare window", bare_trip, "us", 3
    )
    yield Figure(
        f"line shown at {LARGE:,} lines", shown[1], f"at {SMALL:,} lines", shown[0], "us", 2
    )
    yield Figure(
        f"line shown at {LARGE:,} lines",
        shown[1],
        "bare edit-control append there",
        bare_edit,
        "us",
        1.25,
    )
