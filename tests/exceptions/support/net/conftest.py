"""Peers on loopback for the network clients, and a way to run tests/.../net_client.cpp."""

import socket
import threading

import pytest

from harness.client_output import ClientOutput
from harness.desktop import FIXTURES


@pytest.fixture
def net_client(desktop):
    def run(*arguments, timeout=120, **options):
        return ClientOutput(
            *desktop.run(FIXTURES / "net_client.exe", *arguments, timeout=timeout, **options)
        )

    return run


class ScriptedPeer:
    """A TCP server on loopback that serves its connections with script(connection, peer)."""

    def __init__(self, script):
        self.script = script
        self.received = bytearray()
        self.closed = threading.Event()
        self.stopping = threading.Event()
        self._listener = socket.create_server(("127.0.0.1", 0))
        self.port = self._listener.getsockname()[1]
        self._thread = threading.Thread(target=self._serve, daemon=True)
        self._thread.start()

    def _serve(self):
        try:
            connection, _ = self._listener.accept()
        except OSError:
            return
        with connection:
            try:
                self.script(connection, self)
            except OSError:
                pass
        self.closed.set()

    def receive_line(self, connection):
        """The bytes up to and including the next LF, or what came before the client closed."""
        line = bytearray()
        while not line.endswith(b"\n"):
            byte = connection.recv(1)
            if not byte:
                break
            line += byte
        self.received += line
        return bytes(line)

    def receive_all(self, connection):
        while data := connection.recv(65536):
            self.received += data

    def stop(self):
        self.stopping.set()
        try:
            self._listener.shutdown(socket.SHUT_RDWR)  # wakes an accept() that nobody answered
        except OSError:
            pass
        self._listener.close()
        self._thread.join(30)


@pytest.fixture
def scripted_peer():
    peers = []

    def start(script):
        peers.append(ScriptedPeer(script))
        return peers[-1]

    yield start
    for peer in peers:
        peer.stop()
