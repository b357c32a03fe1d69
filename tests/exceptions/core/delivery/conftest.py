"""The sending client, its fixtures registered as the user's mail client and mail program, and
the peers on loopback that the tests send to."""

import tempfile

import pytest

from harness.client_output import ClientOutput
from harness.desktop import FIXTURES, HKEY_CLASSES_ROOT
from harness.loopback_peers import (  # noqa: F401  (fixtures)
    certificate,
    ftp_server,
    http_server,
    scripted_peer,
    smtp_server,
)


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
