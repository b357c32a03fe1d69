"""The log server's speed and memory, each figure beside a yardstick from the same run.

- Filing on and showing off: a round trip to the server against one to a bare window that only
  answers Active (tests/fixtures/bare_server).
- Shown and filed, as a new user has it: 300,000 lines of 60 characters against the bare window;
  the last 20,000 of them against the first 20,000; the memory that the lines take against the
  characters that the window holds; and a million lines against the bare window.
"""

import struct

from figure import Figure
from harness.desktop import FIXTURES, new_desktop
from harness.probe import Buffer
from logger.server_harness import KEY, SERVER_CLASS, SERVER_TITLE, LogClient, LogServer
from wine_session import wait_until

ROUND_TRIPS = 3000
LINES, MILLION = 300_000, 1_000_000
EDGE = 20_000  # lines timed at the start and at the end
# With the level, the TAB's column and the time stamp, each line shows 60 characters.
ROUTINE = "Bench.Line." + "x" * 32
BYTES_PER_CHARACTER = 3


def per_line(client, count, routine=ROUTINE):
    return client.burst(count, routine) / count


def with_bare_window(desktop):
    desktop.start(FIXTURES / "bare_server.exe")
    desktop.wait_for_window(SERVER_CLASS, SERVER_TITLE)
    return None, LogClient(desktop)


def with_server(desktop, **settings):
    server = LogServer(desktop)
    server.configure(LogRunning=True, MinimizeToTray=False, **settings)
    server.start()
    return server, LogClient(desktop)


def measure(desktop, start, job):
    """Runs a job against a fresh receiver, then ends both."""
    server, client = start()
    try:
        return job(server, client)
    finally:
        client.close()
        desktop.end_programs()
        wait_until(
            lambda: desktop.find_window(SERVER_CLASS, SERVER_TITLE, visible=False) is None,
            "the receiver to end",
        )


def resident(server):
    counters = Buffer(40)
    with server.memory() as (process, _):
        assert server.probe.call("psapi", "GetProcessMemoryInfo", process, counters, 40)
    return struct.unpack_from("<10I", counters.bytes)[3]  # working set


def flood(server, client):
    """Microseconds for the whole flood, its first EDGE lines and its last; the bytes that it added
    to the server's memory, and the characters that the window then holds."""
    empty = server and resident(server)
    first = client.burst(EDGE, ROUTINE)
    middle = client.burst(LINES - 2 * EDGE, ROUTINE)
    last = client.burst(EDGE, ROUTINE)
    if not server:
        return first + middle + last, first, last, 0, 0
    # The server's first line and the client's opening line come before the flood.
    wait_until(lambda: server.panel(6) == str(LINES + 2), "the shown count")
    held = int(server.panel(14))
    return first + middle + last, first, last, resident(server) - empty, held


def figures():
    with new_desktop() as desktop:
        desktop.delete_registry_key(KEY)
        desktop.set_registry(KEY, "LogRunning", 1)  # the client logs only where the key exists
        bare_trip = measure(
            desktop, lambda: with_bare_window(desktop), lambda s, c: per_line(c, ROUND_TRIPS)
        )
        filed_trip = measure(
            desktop,
            lambda: with_server(desktop, LogToFile=True, LogToScreen=False),
            lambda s, c: per_line(c, ROUND_TRIPS),
        )
        bare = measure(desktop, lambda: with_bare_window(desktop), flood)
        shown = measure(
            desktop, lambda: with_server(desktop, LogToFile=True, LogToScreen=True), flood
        )
        bare_million = measure(
            desktop, lambda: with_bare_window(desktop), lambda s, c: c.burst(MILLION, ROUTINE)
        )
        shown_million = measure(
            desktop,
            lambda: with_server(desktop, LogToFile=True, LogToScreen=True),
            lambda s, c: c.burst(MILLION, ROUTINE),
        )

    yield Figure(
        "round trip, filing on, showing off", filed_trip, "bare window", bare_trip, "us", 3
    )
    yield Figure(
        f"{LINES:,} lines shown and filed", shown[0] / 1e6, "bare window", bare[0] / 1e6, "s", 1.6
    )
    yield Figure(
        f"last {EDGE:,} of them", shown[2] / 1e6, f"first {EDGE:,}", shown[1] / 1e6, "s", 1.25
    )
    yield Figure(
        "memory the lines took",
        shown[3],
        f"{BYTES_PER_CHARACTER} bytes for each of the {shown[4]:,} characters held",
        shown[4] * BYTES_PER_CHARACTER,
        "bytes",
        1,
    )
    yield Figure(
        f"{MILLION:,} lines shown and filed",
        shown_million / 1e6,
        "bare window",
        bare_million / 1e6,
        "s",
        2,
    )
