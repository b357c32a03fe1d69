"""Real servers on loopback for the network and sending tests: SMTP (aiosmtpd), HTTP and HTTPS,
FTP (pyftpdlib), DNS (dnsmasq) and a scripted TCP peer that misbehaves on purpose. The fixtures below are imported
by the conftest files that use them."""

import contextlib
import email.parser
import email.policy
import http.server
import socket
import ssl
import subprocess
import threading
import time

import pytest
from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

from wine_session import wait_until


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


# SMTP


class SmtpRecorder:
    """Keeps every envelope and login; a login succeeds with one of `passwords` (bytes)."""

    def __init__(self, passwords):
        self.envelopes, self.logins, self.passwords = [], [], passwords

    async def handle_DATA(self, server, session, envelope):
        self.envelopes.append(envelope)
        return "250 Message accepted"

    def __call__(self, server, session, envelope, mechanism, auth_data):
        self.logins.append((mechanism, auth_data.login, auth_data.password))
        return AuthResult(success=auth_data.password in self.passwords, handled=False)


@pytest.fixture
def smtp_server():
    """start(auth=False, port=None, passwords=()) -> (port, recorder); with auth, AUTH LOGIN is
    offered without TLS."""
    controllers = []

    def start(auth=False, port=None, passwords=()):
        recorder = SmtpRecorder(passwords)
        options = dict(authenticator=recorder, auth_require_tls=False) if auth else {}
        controller = Controller(recorder, hostname="127.0.0.1", port=port or free_port(), **options)
        controller.start()
        controllers.append(controller)
        return controller.port, recorder

    yield start
    for controller in controllers:
        controller.stop()


# HTTP and HTTPS


class HttpServer(http.server.ThreadingHTTPServer):
    """Answers every POST with `status`; keeps (path, headers, body) of each in `requests`."""

    def __init__(self, status=200, reason="OK", context=None):
        super().__init__(("127.0.0.1", 0), _PostHandler)
        self.status, self.reason, self.requests = status, reason, []
        if context:
            self.socket = context.wrap_socket(self.socket, server_side=True)
        self.port = self.server_address[1]
        threading.Thread(
            target=self.serve_forever, kwargs={"poll_interval": 0.05}, daemon=True
        ).start()


class _PostHandler(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        body = self.rfile.read(int(self.headers["Content-Length"]))
        self.server.requests.append((self.path, self.headers, body))
        self.send_response(self.server.status, self.server.reason)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def log_message(self, *_):
        pass


@pytest.fixture
def http_server():
    """start(status=200, reason="OK", context=None) -> HttpServer; a TLS context makes it HTTPS."""
    servers = []

    def start(**options):
        servers.append(HttpServer(**options))
        return servers[-1]

    yield start
    for server in servers:
        server.shutdown()
        server.server_close()


def multipart_parts(headers, body):
    """The parts of a multipart request body as the email package reads them, which must find no
    defect."""
    message = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
        b"Content-Type: " + headers["Content-Type"].encode() + b"\r\n\r\n" + body
    )
    assert message.is_multipart() and not message.defects
    return list(message.iter_parts())


@pytest.fixture(scope="module")
def certificate(tmp_path_factory):
    """A self-signed certificate for "localhost": (certificate file, key file)."""
    folder = tmp_path_factory.mktemp("certificate")
    subprocess.run(
        [
            "openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
            "-subj", "/CN=localhost", "-addext", "subjectAltName=DNS:localhost",
            "-keyout", folder / "key.pem", "-out", folder / "cert.pem",
        ],
        check=True,
        capture_output=True,
    )  # fmt: skip
    return folder / "cert.pem", folder / "key.pem"


def tls_context(certificate):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(*certificate)
    return context


def trust(desktop, certificate_file):
    """Adds the certificate to the user's ROOT store, from another process than the uploader."""
    der = ssl.PEM_cert_to_DER_cert(certificate_file.read_text())
    call = desktop.probe.call
    store = call("crypt32", "CertOpenSystemStoreA", 0, "ROOT")
    assert store
    x509_asn_encoding, replace_existing = 1, 3
    assert call(
        "crypt32",
        "CertAddEncodedCertificateToStore",
        store,
        x509_asn_encoding,
        der,
        len(der),
        replace_existing,
        0,
    )
    call("crypt32", "CertCloseStore", store, 0)


# FTP


@pytest.fixture
def ftp_server(tmp_path):
    """start() -> (port, home): a server on its own home folder, which holds an empty "in", for
    the users "reporter" (password "pa ss", who may write) and "viewer" (password "view", who may
    only read)."""
    servers = []

    def start():
        home = tmp_path / f"home{len(servers)}"
        (home / "in").mkdir(parents=True)
        authorizer = DummyAuthorizer()
        authorizer.add_user("reporter", "pa ss", str(home), perm="elradfmw")
        authorizer.add_user("viewer", "view", str(home), perm="elr")
        handler = type(
            "Handler", (FTPHandler,), {"authorizer": authorizer, "permit_foreign_addresses": True}
        )
        server = FTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=server.serve_forever, kwargs={"timeout": 0.05}, daemon=True).start()
        servers.append(server)
        return server.address[1], home

    yield start
    for server in servers:
        server.close_all()


# DNS


@contextlib.contextmanager
def dns_server(log, *records, address="127.0.0.1"):
    """dnsmasq on port 53 of `address`, answering only from `records` (its options, such as
    "--mx-host=..."), and writing every query it is asked to the file `log`."""
    server = subprocess.Popen(
        [
            "dnsmasq", "--keep-in-foreground", "--conf-file=/dev/null", "--no-resolv",
            "--no-hosts", "--bind-interfaces", f"--listen-address={address}", "--port=53",
            "--user=root", "--pid-file=", "--log-queries", f"--log-facility={log}", *records,
        ],
        stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL,
    )  # fmt: skip
    try:
        wait_until(lambda: log.exists() and "started" in log.read_text(), "dnsmasq")
        yield log
    finally:
        server.terminate()
        server.wait()


def use_name_server(monkeypatch, desktop, address, folder):
    """The programs that the desktop starts from now on see a resolver configuration of their own
    that names `address` alone, whatever the machine's names: each starts in a mount namespace
    of its own, in which the file lies over /etc/resolv.conf."""
    configuration = folder / "resolv.conf"
    configuration.write_text(f"nameserver {address}\n")
    namespace = ["unshare", "--mount", "--propagation", "private"]
    refused = subprocess.run([*namespace, "true"], capture_output=True, text=True)
    if refused.returncode != 0:
        pytest.fail(
            "This machine gives a program no mount namespace of its own with private mounts, "
            "which the test needs to show it a resolver file of its own "
            f"({refused.stderr.strip()}). In a chroot, make its root a mount point first: "
            "mount --bind ROOT ROOT.",
            pytrace=False,
        )
    wrapper = [
        *namespace, "sh", "-c", 'mount --bind "$0" /etc/resolv.conf && exec "$@"', str(configuration),
    ]  # fmt: skip
    monkeypatch.setattr(desktop.wine, "loader", [*wrapper, *desktop.wine.loader])


# A peer that misbehaves


class ScriptedPeer:
    """A TCP server on loopback that serves each connection in turn with script(connection, peer).
    `closed` is set when a connection has been served; `stopping` when the test ends."""

    def __init__(self, script):
        self.script = script
        self.connections = 0
        self.received = bytearray()
        self.closed = threading.Event()
        self.stopping = threading.Event()
        self._listener = socket.create_server(("127.0.0.1", 0))
        self.port = self._listener.getsockname()[1]
        self._thread = threading.Thread(target=self._serve, daemon=True)
        self._thread.start()

    def _serve(self):
        while not self.stopping.is_set():
            try:
                connection, _ = self._listener.accept()
            except OSError:
                return
            self.connections += 1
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


# Web and FTP servers that misbehave, each a script for a ScriptedPeer


def read_http_request(connection, peer, read_body=True):
    """Reads a request's head, and its body when asked, into peer.received."""
    head = bytearray()
    while not head.endswith(b"\r\n\r\n"):
        line = peer.receive_line(connection)
        if not line:
            return
        head += line
    if not read_body:
        return
    length = next(
        (
            int(line.split(b":", 1)[1])
            for line in head.split(b"\r\n")
            if line.lower().startswith(b"content-length:")
        ),
        0,
    )
    body = 0
    while body < length and (chunk := connection.recv(65536)):
        peer.received += chunk
        body += len(chunk)


def http_answer(reply):
    """Reads the whole request, sends `reply` as it stands (b"" for not a word) and closes."""

    def script(connection, peer):
        read_http_request(connection, peer)
        connection.sendall(reply)

    return script


def http_silence(read_body):
    """Accepts and never answers, having read the whole request or only its head, until the
    client gives up or the test ends."""

    def script(connection, peer):
        read_http_request(connection, peer, read_body)
        wait_for_hang_up(connection, peer, read=read_body)

    return script


def wait_for_hang_up(connection, peer, read=True):
    """Stays silent until the client closes (when `read`, by reading what it sends) or the test
    ends."""
    connection.settimeout(0.1)
    while not peer.stopping.is_set():
        if not read:
            peer.stopping.wait(0.1)
            continue
        try:
            if not connection.recv(65536):
                return
        except TimeoutError:
            pass


FTP_SILENT_STAGES = ("greeting", "login", "data connection", "transfer")


def ftp_silence(stage):
    """An FTP server that goes silent at `stage` (one of FTP_SILENT_STAGES): before its greeting,
    after the user name, when asked to store a file (neither reply nor data connection), or in
    the middle of a transfer, when it stops reading the data and never replies."""

    def script(connection, peer):
        if stage == "greeting":
            return wait_for_hang_up(connection, peer)
        connection.sendall(b"220 ready\r\n")
        data_address = None
        while line := peer.receive_line(connection):
            command, _, argument = line.decode().strip().partition(" ")
            command = command.upper()
            if command == "USER":
                if stage == "login":
                    return wait_for_hang_up(connection, peer)
                connection.sendall(b"331 password please\r\n")
            elif command == "PASS":
                connection.sendall(b"230 logged in\r\n")
            elif command == "PORT":
                numbers = [int(n) for n in argument.split(",")]
                data_address = (".".join(map(str, numbers[:4])), numbers[4] * 256 + numbers[5])
                connection.sendall(b"200 port taken\r\n")
            elif command == "STOR":
                if stage == "data connection":
                    return wait_for_hang_up(connection, peer)
                connection.sendall(b"150 sending\r\n")
                with socket.create_connection(data_address) as data:
                    data.recv(65536)
                    wait_for_hang_up(connection, peer)
                return
            else:
                connection.sendall(b"200 fine\r\n")

    return script


# Mail servers that misbehave, each a script for a ScriptedPeer


SMTP_REPLIES = {b"HELO": b"250 hello", b"EHLO": b"250 hello", b"RSET": b"250 reset",
                b"MAIL": b"250 sender ok", b"RCPT": b"250 recipient ok", b"DATA": b"354 go on",
                b"QUIT": b"221 bye"}  # fmt: skip


def smtp_dialogue(greeting=(b"220 ready\r\n",), close_after=None):
    """A willing SMTP server that greets with the pieces of `greeting` (a number between them is
    a pause in seconds), then answers every command and takes every message; with `close_after`
    (a command such as b"MAIL") it closes the connection once that command has come instead of
    answering it. It notes in peer.early what the client sent before the greeting was whole, and
    in peer.messages each message it took."""

    def script(connection, peer):
        peer.early, peer.messages = getattr(peer, "early", b""), getattr(peer, "messages", [])
        *first, last = greeting
        for piece in first:
            if isinstance(piece, bytes):
                connection.sendall(piece)
            else:
                time.sleep(piece)
        # What came before the greeting's last piece was sent; once it is sent, the client may
        # answer at once, and its command is the dialogue's, not early.
        connection.settimeout(0)
        try:
            peer.early += connection.recv(65536)
        except BlockingIOError:
            pass
        connection.settimeout(None)
        connection.sendall(last)
        while line := peer.receive_line(connection):
            command = line[:4].upper()
            if command == close_after:
                return
            connection.sendall(SMTP_REPLIES.get(command, b"500 what?") + b"\r\n")
            if command == b"DATA":
                message = bytearray()
                while not message.endswith(b"\r\n.\r\n") and (
                    more := peer.receive_line(connection)
                ):
                    message += more
                peer.messages.append(bytes(message))
                connection.sendall(b"250 taken\r\n")

    return script
