"""Fixtures of the log server's tests."""

import pytest

from logger.server_harness import KEY, SERVER_CLASS, SERVER_TITLE, LogClient, LogServer


@pytest.fixture
def server(desktop):
    """A server that has never run: its settings key is missing."""
    desktop.delete_registry_key(KEY)
    yield LogServer(desktop)
    # Servers that a client started belong to no test; nor does a window that stands in for one.
    while found := desktop.find_window(SERVER_CLASS, SERVER_TITLE, visible=False):
        stray = LogServer.__new__(LogServer)
        stray.probe, stray.window = desktop.probe, found
        stray.kill()


@pytest.fixture
def client(desktop):
    def start(*parameters):
        return LogClient(desktop, *parameters)

    return start
