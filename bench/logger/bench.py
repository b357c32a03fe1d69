"""The log server's speed and memory, each figure beside a yardstick from the same run.

- Filing on and showing off: a round trip to the server against one to a bare window that only
  answers Active (tests/fixtures/bare_server).
- Shown and filed, as a new user has it: 300,000 lines of 60 characters against the bare window,
  sent to the two in turns; the last 20,000 of them against the first 20,000; the memory that the
  lines take against the characters that the window holds; and a million lines against the bare
  window.
"""

import struct

from figure import Figure
from harness.desktop import FIXTURES, new_desktop
from harness.probe import Buffer
from logger.server_harness import KEY, SERVER_CLASS, SERVER_TITLE, LogClient, LogServer
from wine_session import wait_until

ROUND_TRIPS = 3000
LINES, MILLION = 300_000, 1_000_000
CHUNK = 20_000  # lines sent to one receiver, then as many to the other, until each has all
# With the level, the TAB's column and the time stamp, each line shows 60 characters.
ROUTINE = "Bench.Line." + "x" * 32
BYTES_PER_CHARACTER = 3


def per_line(client, count, routine=ROUTINE):
    return client.burst(count, routine) / count


def with_bare_window(desktop):
    """Starts the bare window and waits until a client would find it: above a server that may
    already be there, which has the same class and title."""
    there = desktop.find_window(SERVER_CLASS, SERVER_TITLE)
    desktop.start(FIXTURES / "bare_server.exe")
    wait_until(
        lambda: (found := desktop.find_window(SERVER_CLASS, SERVER_TITLE))
        and (there is None or found.handle != there.handle),
        "the bare window in front",
    )
    return None, LogClient(desktop)


def with_server(desktop, **settings):
    server = LogServer(desktop)
    server.configure(LogRunning=True, MinimizeToTray=False, **settings)
    server.start()
    return server, LogClient(desktop)


def end_receivers(desktop):
    desktop.end_programs()
    wait_until(
        lambda: desktop.find_window(SERVER_CLASS, SERVER_TITLE, visible=False) is None,
        "the receivers to end",
    )


def measure(desktop, start, job):
    """Runs a job against a fresh receiver, then ends both."""
    server, client = start()
    try:
        return job(client)
    finally:
        client.close()
        end_receivers(desktop)


def memory(server):
    """The server's resident and private bytes."""
    counters = Buffer(40)
    with server.memory() as (process, _):
        assert server.probe.call("psapi", "GetProcessMemoryInfo", process, counters, 40)
    values = struct.unpack_from("<10I", counters.bytes)
    return values[3], values[8]  # working set, private bytes


OPENING_LINES = 3  # the server's first line, the opening line and Bench.Start


def side_by_side(desktop, count):
    """The server, shown and filed, and the bare window each get `count` lines, a chunk at a
    time in turns, so that both meet the same load of the machine. Gives the microseconds of
    each chunk, the server's and the bare window's, and what the lines added to the server's
    memory beside the characters that its window then holds."""
    server, to_server = with_server(desktop, LogToFile=True, LogToScreen=True)
    to_bare = None
    try:
        to_server.line("Bench.Start")  # finds the server, the one window there is
        empty = memory(server)
        with_bare_window(desktop)
        to_bare = LogClient(desktop)
        to_bare.line("Bench.Start")  # finds the bare window, which lies above the server's
        # The server's lines reach its window in batches: its count is read once a line sent
        # to it after the bare window's has been shown, and must have grown by that line alone.
        to_server.line("Bench.Ready")
        wait_until(lambda: int(server.panel(6)) >= OPENING_LINES + 1, "the server's count")
        assert int(server.panel(6)) == OPENING_LINES + 1, server.lines()
        server_chunks, bare_chunks = [], []
        for _ in range(count // CHUNK):
            bare_chunks.append(to_bare.burst(CHUNK, ROUTINE))
            server_chunks.append(to_server.burst(CHUNK, ROUTINE))
        shown = count + OPENING_LINES + 1
        wait_until(lambda: server.panel(6) == str(shown), "the shown count")
        held = int(server.panel(14))
        grown = [now - before for now, before in zip(memory(server), empty)]
        return server_chunks, bare_chunks, grown, held
    finally:
        to_server.close()
        if to_bare:
            to_bare.close()
        end_receivers(desktop)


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
        shown, bare, (resident, private), held = side_by_side(desktop, LINES)
        shown_million, bare_million, _, _ = side_by_side(desktop, MILLION)

    yield Figure(
        "round trip, filing on, showing off", filed_trip, "bare window", bare_trip, "us", 3
    )
    yield Figure(
        f"{LINES:,} lines shown and filed",
        sum(shown) / 1e6,
        "bare window",
        sum(bare) / 1e6,
        "s",
        1.6,
    )
    yield Figure(
        f"last {CHUNK:,} of them", shown[-1] / 1e6, f"first {CHUNK:,}", shown[0] / 1e6, "s", 1.25
    )
    mark = f"{BYTES_PER_CHARACTER} bytes for each of the {held:,} characters held"
    yield Figure(
        "resident memory the lines took", resident, mark, held * BYTES_PER_CHARACTER, "bytes", 1
    )
    yield Figure(
        "private memory the lines took", private, mark, held * BYTES_PER_CHARACTER, "bytes", 1
    )
    yield Figure(
        f"{MILLION:,} lines shown and filed",
        sum(shown_million) / 1e6,
        "bare window",
        sum(bare_million) / 1e6,
        "s",
        2,
    )
