"""The SMTP client against aiosmtpd, and the client socket against peers that misbehave."""

import base64
import time

import pytest

from harness.loopback_peers import free_port, smtp_dialogue

MESSAGE = "Subject: Report\r\n\r\nFirst line\r\n..leading dot\r\nLast line\r\n."


def escape(text):
    """As net_client reads its arguments."""
    return text.replace("\\", "\\\\").replace("\r", "\\r").replace("\n", "\\n")


def b64(text):
    return base64.b64encode(text.encode()).decode()


# The server of the login tests accepts these passwords.
PASSWORDS = (b"pa:ss w\xc3\xb6rd", b"")


def mail_steps(greeting):
    return [
        "open",
        greeting,
        "line:250:RSET",
        "line:250:MAIL FROM:<app@example.com>",
        "line:250,251:RCPT TO:<dev@example.com>",
        "line:354:DATA",
        "line:250:" + escape(MESSAGE),
        "line:221:QUIT\\r\\n",
    ]


def test_a_mail_reaches_the_server_exactly(net_client, smtp_server):
    port, recorder = smtp_server()
    out = net_client("smtp", "127.0.0.1", port, 5000, *mail_steps("line:250:HELO tester"))
    assert out.all("ERROR") == []
    assert out.all("REPLY") == ["true"] * 7
    (envelope,) = recorder.envelopes
    assert envelope.mail_from == "app@example.com"
    assert envelope.rcpt_tos == ["dev@example.com"]
    assert (
        envelope.original_content
        == b"Subject: Report\r\n\r\nFirst line\r\n.leading dot\r\nLast line\r\n"
    )
    transcript = out.one("TRANSCRIPT")
    assert transcript.startswith(f"Connected to 127.0.0.1 port {port}\r\n220 ")
    assert "\r\nQUIT\r\n221 " in transcript and "QUIT\r\n\r\n" not in transcript


@pytest.mark.parametrize(
    "password, accepted", [("pa:ss w\u00f6rd", True), ("", True), ("wrong", False)]
)
def test_a_login_is_sent_but_its_secrets_are_never_shown(
    net_client, smtp_server, password, accepted
):
    port, recorder = smtp_server(auth=True, passwords=PASSWORDS)
    out = net_client(
        "smtp",
        "127.0.0.1",
        port,
        5000,
        "open",
        "line:250:EHLO tester",
        "line:334:AUTH LOGIN",
        "secret:334:" + b64("reporter"),
        "secret:235:" + b64(password),
        "line:250:MAIL FROM:<app@example.com>",
    )
    assert recorder.logins == [("LOGIN", b"reporter", password.encode())]
    if accepted:
        assert out.all("ERROR") == []
        assert out.all("REPLY") == ["true"] * 5
        shown = out.one("TRANSCRIPT")
        assert shown.count("********\r\n") == 2
    else:
        assert out.all("FAILURE") == ["-1"]
        shown = out.one("ERROR")
        assert shown.startswith(f"Connected to 127.0.0.1 port {port}\r\n") and "\r\n535 " in shown
    assert b64("reporter") not in shown
    assert not password or b64(password) not in shown


def greet(reply):
    def script(connection, peer):
        connection.sendall(reply)
        peer.receive_all(connection)

    return script


def test_a_greeting_other_than_220_fails_with_the_transcript(net_client, scripted_peer):
    peer = scripted_peer(greet(b"554 No service here\r\n"))
    out = net_client("smtp", "127.0.0.1", peer.port, 3000, "open")
    assert out.one("ERROR") == f"Connected to 127.0.0.1 port {peer.port}\r\n554 No service here\r\n"


def test_silent_errors_end_the_steps_quietly_once_the_failure_is_told(net_client, scripted_peer):
    peer = scripted_peer(greet(b"554 No service here\r\n"))
    out = net_client("smtp", "127.0.0.1", peer.port, 3000, "silent", "open", "line:250:NOOP")
    assert out.all("FAILURE") == ["-1"]
    assert out.all("ABORTED") == [""]
    assert out.all("ERROR") == [] and out.all("OPEN") == [] and out.all("REPLY") == []


def test_lines_end_once_in_crlf_and_an_empty_line_is_not_sent(net_client, scripted_peer):
    def script(connection, peer):
        connection.sendall(b"220 ready\r\n")
        while line := peer.receive_line(connection):
            connection.sendall(b"250-first line\r\n")
            time.sleep(0.3)  # still within the quiet second: the same reply
            connection.sendall(b"250 last line\r\n")

    peer = scripted_peer(script)
    out = net_client(
        "smtp",
        "127.0.0.1",
        peer.port,
        3000,
        "open",
        "line:250:",
        "line:250:NOOP",
        "line:250:QUIT\\r\\n",
        "close",
    )
    assert out.all("REPLY") == ["false", "true", "true"]
    assert peer.closed.wait(30)
    assert peer.received == b"NOOP\r\nQUIT\r\n"


def test_silence_is_a_timeout_with_the_log(net_client, scripted_peer):
    peer = scripted_peer(greet(b"220 ready\r\n"))
    out = net_client("smtp", "127.0.0.1", peer.port, 500, "open", "line:250:NOOP")
    assert out.one("ERROR") == (
        f"Socket timeout.\r\nSocket log:\r\nConnected to 127.0.0.1 port {peer.port}\r\n"
        "220 ready\r\nNOOP\r\n"
    )


def test_a_peer_that_trickles_cannot_hold_a_read(net_client, scripted_peer):
    def script(connection, peer):
        connection.sendall(b"220 ready\r\n")
        peer.receive_line(connection)
        while True:  # until the client gives up and closes
            connection.sendall(b"2")
            time.sleep(0.2)

    peer = scripted_peer(script)
    out = net_client("smtp", "127.0.0.1", peer.port, 1000, "open", "line:250:NOOP")
    # A reply must be whole within the time-out; the log shows what came of it.
    assert out.one("ERROR").startswith(
        f"Socket timeout.\r\nSocket log:\r\nConnected to 127.0.0.1 port {peer.port}\r\n220 ready\r\n"
    )
    assert "\r\nNOOP\r\n2222" in out.one("ERROR")
    assert peer.closed.wait(30)


def test_a_reply_ends_at_its_last_line_not_at_a_pause(net_client, scripted_peer):
    peer = scripted_peer(smtp_dialogue(greeting=(b"220-one\r\n", 1.5, b"220 three\r\n")))
    out = net_client("smtp", "127.0.0.1", peer.port, 5000, "open", "line:250:HELO tester")
    assert out.all("ERROR") == []
    assert out.one("REPLY") == "true"
    assert peer.early == b""  # nothing was said before the greeting was whole
    assert "\r\n220-one\r\n220 three\r\nHELO tester\r\n250 hello\r\n" in out.one("TRANSCRIPT")


def test_a_closed_stream_fails_the_read_at_once(net_client, scripted_peer):
    peer = scripted_peer(smtp_dialogue(close_after=b"HELO"))
    started = time.monotonic()
    out = net_client("smtp", "127.0.0.1", peer.port, 60000, "open", "line:250:HELO tester")
    assert time.monotonic() - started < 30  # far below the time-out
    assert out.one("ERROR").startswith(
        "The server closed the connection.\r\nSocket log:\r\nConnected to"
    )
    assert out.one("SOCKET") == "closed"


def test_a_peer_that_never_reads_cannot_hold_a_send(net_client, scripted_peer):
    def script(connection, peer):
        connection.sendall(b"220 ready\r\n")
        peer.stopping.wait(120)

    peer = scripted_peer(script)
    out = net_client("smtp", "127.0.0.1", peer.port, 1000, "open", "text:200000000")
    assert out.one("ERROR").startswith('Error into "send": ')
    assert out.one("SOCKET") == "closed"


def test_text_goes_in_pieces_of_1024_bytes(net_client, scripted_peer):
    def script(connection, peer):
        connection.sendall(b"220 ready\r\n")
        peer.receive_all(connection)

    peer = scripted_peer(script)
    out = net_client("smtp", "127.0.0.1", peer.port, 3000, "open", "text:2500", "close")
    assert out.all("PROGRESS") == ["1025 2500", "2049 2500", "2501 2500"]
    assert out.one("SENT") == "2500"
    assert peer.closed.wait(30)
    assert peer.received == bytes(ord("a") + i % 26 for i in range(2500))


def test_unknown_hosts_and_refused_connections_are_errors(net_client):
    out = net_client("smtp", "no-such-host.invalid", 25, 1000, "open")
    assert out.one("ERROR") == 'Cannot resolve the host name "no-such-host.invalid".'
    # A name from a mail exchanger's record shows its control bytes as escapes.
    out = net_client("smtp", escape("mail\r\n\x07.invalid"), 25, 1000, "open")
    assert out.one("ERROR") == 'Cannot resolve the host name "mail\\r\\n\\x07.invalid".'
    out = net_client("smtp", "127.0.0.1", free_port(), 1000, "open")
    assert out.one("ERROR").startswith('Connection error: "')
    assert out.one("SOCKET") == "closed"
