"""Peers on loopback for the network clients, and a way to run tests/.../net_client.cpp."""

import pytest

from harness.client_output import ClientOutput
from harness.desktop import FIXTURES
from harness.loopback_peers import (  # noqa: F401  (fixtures)
    certificate,
    ftp_server,
    http_server,
    scripted_peer,
    smtp_server,
)


@pytest.fixture
def net_client(desktop):
    def run(*arguments, timeout=120, **options):
        return ClientOutput(
            *desktop.run(FIXTURES / "net_client.exe", *arguments, timeout=timeout, **options)
        )

    return run
