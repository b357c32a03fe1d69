"""The sending client, its fixtures registered as the user's mail client and mail program, and
the peers on loopback that the tests send to."""

import socket
import tempfile
import threading

import pytest
from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult

from harness.client_output import ClientOutput
from harness.desktop import FIXTURES, HKEY_CLASSES_ROOT

PASSWORD = "pa:ss word"


def escape(text):
    """As send_client reads its arguments."""
    return text.replace("\\", "\\\\").replace("\r", "\\r").replace("\n", "\\n")


@pytest.fixture
def send_client(desktop):
    def run(timeout=180, env=None, **settings):
        arguments = [
            f"{name.replace('_', '-')}={escape(str(value))}" for name, value in settings.items()
        ]
        with tempfile.TemporaryFile() as debug:
            code, text = desktop.run(
                FIXTURES / "send_client.exe",
                *arguments,
                timeout=timeout,
                stderr=debug,
                env={"WINEDEBUG": "-all,+debugstr", **(env or {})},
            )
            debug.seek(0)
            return ClientOutput(code, text, debug.read().decode("latin-1"))

    return run


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Recorder:
    def __init__(self, password=PASSWORD):
        self.envelopes, self.logins, self.password = [], [], password

    async def handle_DATA(self, server, session, envelope):
        self.envelopes.append(envelope)
        return "250 Message accepted"

    def __call__(self, server, session, envelope, mechanism, auth_data):
        self.logins.append((mechanism, auth_data.login, auth_data.password))
        return AuthResult(success=auth_data.password == self.password.encode(), handled=False)


@pytest.fixture
def smtp_server():
    controllers = []

    def start(auth=False, port=None):
        recorder = Recorder()
        options = dict(authenticator=recorder, auth_require_tls=False) if auth else {}
        controller = Controller(recorder, hostname="127.0.0.1", port=port or free_port(), **options)
        controller.start()
        controllers.append(controller)
        return controller.port, recorder

    yield start
    for controller in controllers:
        controller.stop()


class ScriptedPeer:
    """A TCP server on loopback that serves each connection with script(connection)."""

    def __init__(self, script):
        self.script, self.connections = script, 0
        self._listener = socket.create_server(("127.0.0.1", 0))
        self.port = self._listener.getsockname()[1]
        threading.Thread(target=self._serve, daemon=True).start()

    def _serve(self):
        while True:
            try:
                connection, _ = self._listener.accept()
            except OSError:
                return
            self.connections += 1
            with connection:
                try:
                    self.script(connection)
                except OSError:
                    pass

    def close(self):
        self._listener.close()


@pytest.fixture
def scripted_peer():
    peers = []
    yield lambda script: peers.append(ScriptedPeer(script)) or peers[-1]
    for peer in peers:
        peer.close()


@pytest.fixture
def mail_client(desktop, tmp_path):
    """The MAPI fixture registered as the user's mail client; returns the file it writes."""
    library = desktop.install(FIXTURES / "mapi_client.dll")
    desktop.set_registry("SOFTWARE\\Clients\\Mail", "", "Fixture Mail")
    desktop.set_registry(
        "SOFTWARE\\Clients\\Mail\\Fixture Mail", "DLLPath", desktop.windows_path(library)
    )
    yield tmp_path / "mapi.txt"
    desktop.delete_registry_key("SOFTWARE\\Clients\\Mail")


@pytest.fixture
def mail_program(desktop, tmp_path):
    """Registers the mailto fixture; mode "exit" or "stay". Returns the file it writes."""
    program = desktop.install(FIXTURES / "mailto_handler.exe")
    output = tmp_path / "mailto.txt"

    def register(mode="exit"):
        command = f'"{desktop.windows_path(program)}" "{desktop.windows_path(output)}" {mode} "%1"'
        desktop.set_registry("mailto\\shell\\open\\command", "", command, root=HKEY_CLASSES_ROOT)
        return output

    yield register
    desktop.delete_registry_key("mailto", root=HKEY_CLASSES_ROOT)
