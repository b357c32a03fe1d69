"""Reports by SMTP to aiosmtpd, and to peers that misbehave. The way through the mail exchanger
that dnsmasq names is in test_crash_delivery."""

import base64
import email
import email.policy
import re
import subprocess
import time

import pytest

from harness.loopback_peers import smtp_dialogue


PNG = b"\x89PNG\r\n\x1a\n" + bytes(range(256)) * 3
SMTP_WARNING = "oeEmailSMTPError"
PASSWORD = "pa:ss word"
TIMEOUT_MS = 2000
HANG = 25  # seconds: far below what waiting out the default time-out takes


def parsed(envelope):
    message = email.message_from_bytes(envelope.original_content, policy=email.policy.SMTP)
    assert not message.defects
    return message


def attachments_of(message):
    return {
        part.get_filename(): (part.get_content_type(), part.get_payload(decode=True))
        for part in message.iter_attachments()
    }


def smtp_settings(port, **more):
    settings = dict(
        mail_mode=2,
        smtp_server="127.0.0.1",
        smtp_port=port,
        smtp_sender="app@example.com",
        recipients="dev@example.com; ops@example.com",
    )
    return {**settings, **more}


def test_each_recipient_gets_the_whole_report_by_a_connection_of_its_own(
    send_client, smtp_server, desktop, tmp_path
):
    port, recorder = smtp_server()
    (tmp_path / "shot.PNG").write_bytes(PNG)
    (tmp_path / "notes.txt").write_bytes(b"notes\r\n.\r\n")
    report = "Report line\r\n.\r\n..two dots\r\n" + "x" * 300
    out = send_client(
        **smtp_settings(port),
        subject="Crash\r\nBcc: <evil@example.com>",
        body="Body\r\n.\r\nafter the dot",
        report=report,
        attachments=f"{desktop.windows_path(tmp_path / 'shot.PNG')};"
        f"{desktop.windows_path(tmp_path / 'notes.txt')};C:\\no such file.txt",
        send_options=0x0001,
    )
    assert out.one("RESULT") == "true"
    assert [a.split()[1:] for a in out.all("ACTION")] == [["4", "1"], ["5", "1"]]
    assert out.all("ERROR") == []
    assert len(recorder.envelopes) == 2
    for envelope, recipient in zip(recorder.envelopes, ["dev@example.com", "ops@example.com"]):
        assert envelope.mail_from == "app@example.com"
        assert envelope.rcpt_tos == [recipient]
        message = parsed(envelope)
        assert message["To"].addresses[0].addr_spec == recipient
        assert message["Subject"] == "Crash Bcc: <evil@example.com>"
        assert "Bcc" not in message
        text_part = next(message.iter_parts())
        assert text_part.get_content_type() == "text/plain"
        assert text_part.get_payload(decode=True) == b"Body\r\n.\r\nafter the dot\r\n"
        files = attachments_of(message)
        assert files["shot.PNG"] == ("image/png", PNG)
        assert files["notes.txt"] == ("application/octet-stream", b"notes\r\n.\r\n")
        content_type, copy = files["capture.olf"]
        assert content_type == "application/octet-stream"
        assert copy == (report + "\r\n\r\n\r\n").encode()
        assert set(files) == {"shot.PNG", "notes.txt", "capture.olf"}
        raw = envelope.original_content.split(b"\r\n")
        assert max(len(line) for line in raw if line[:1].isalnum()) <= 80
    statuses = out.all("STATUS")
    assert statuses[0] == "Message 1/2: Connecting with server..."
    assert out.all("PROGRESS") == ["open", "close"]
    # The bar moves on with every command of each recipient's mail, and never back.
    positions = [int(p) for p in out.all("POSITION")]
    assert positions == sorted(positions) and positions[-1] == 100
    assert len({p for p in positions if p < 50}) > 5 and 50 in positions


def test_auth_login_as_configured_and_no_secret_shows(send_client, smtp_server):
    port, recorder = smtp_server(auth=True, passwords=[PASSWORD.encode()])
    out = send_client(
        **smtp_settings(port, recipients="dev@example.com"),
        smtp_login="reporter",
        smtp_password=PASSWORD,
    )
    assert out.one("RESULT") == "true"
    assert recorder.logins == [("LOGIN", b"reporter", PASSWORD.encode())]
    assert len(recorder.envelopes) == 1

    out = send_client(
        **smtp_settings(port, recipients="dev@example.com"),
        smtp_login="reporter",
        smtp_password="wrong secret",
        retries=1,
    )
    assert out.one("RESULT") == "false"
    assert [e.split()[1] for e in out.all("ERROR")] == ["5", "5"]  # offered again once
    assert recorder.logins[-2:] == [("LOGIN", b"reporter", b"wrong secret")] * 2
    warning = out.one("WARNING")
    assert warning.startswith(SMTP_WARNING + " [SMTP] ") and "\r\n535 " in warning
    for secret in ("wrong secret", base64.b64encode(b"wrong secret").decode()):
        assert secret not in out.text and secret not in out.debug
    assert "[WARNING] - Code: oeEmailSMTPError" in out.debug


def test_a_vetoed_step_sends_nothing(send_client, smtp_server):
    port, recorder = smtp_server()
    out = send_client(**smtp_settings(port), veto=4)
    assert out.one("RESULT") == "false"
    assert recorder.envelopes == []
    assert [a.split()[1] for a in out.all("ACTION")] == ["4"]


def greet_then(after):
    def script(connection, _):
        connection.sendall(b"220 ready\r\n")
        after(connection)

    return script


def hang_up_in_data(connection):
    reader = connection.makefile("rb")
    for reply in (b"250 hi", b"250 reset", b"250 from", b"250 to", b"354 go"):
        reader.readline()
        connection.sendall(reply + b"\r\n")
    reader.read(100)
    connection.shutdown(2)


def stay_silent(connection, _):
    connection.recv(1000)
    while connection.recv(1000):
        pass


@pytest.mark.parametrize(
    "peer",
    [None, greet_then(lambda c: c.sendall(b"554 go away\r\n")), greet_then(hang_up_in_data)],
    ids=["down", "refusing", "hanging up"],
)
def test_a_failing_server_gives_the_warning_and_the_fall_backs(
    send_client, scripted_peer, desktop, tmp_path, peer
):
    port = scripted_peer(peer).port if peer else 1
    folder = tmp_path / "kept"
    folder.mkdir()
    report = "The report that did not go\r\n" + "y" * 5000
    out = send_client(
        **smtp_settings(port, recipients="dev@example.com"),
        report=report,
        behaviour=0x20 | 0x40,
        send_options=0x0200,
        failure_folder=desktop.windows_path(folder),
        timeout_ms=TIMEOUT_MS,
    )
    assert out.one("RESULT") == "false"
    assert out.one("WARNING").startswith(SMTP_WARNING + " [SMTP] ")
    assert desktop.clipboard_text() == report
    (kept,) = folder.iterdir()
    assert kept.name == "CompressFiles.tgz"
    listing = subprocess.run(["tar", "-tzf", kept], capture_output=True, text=True, check=True)
    assert listing.stdout.split() == ["capture.olf"]


def test_a_silent_server_ends_in_the_time_out(send_client, scripted_peer):
    peer = scripted_peer(stay_silent)
    out = send_client(
        **smtp_settings(peer.port, recipients="dev@example.com"), timeout_ms=TIMEOUT_MS
    )
    assert out.one("RESULT") == "false"
    assert "Socket timeout." in out.one("WARNING")


@pytest.mark.parametrize("command", [b"HELO", b"MAIL", b"DATA"])
def test_a_server_that_closes_after_a_command_fails_each_recipient_at_once(
    send_client, scripted_peer, command
):
    peer = scripted_peer(smtp_dialogue(close_after=command))
    started = time.monotonic()
    out = send_client(**smtp_settings(peer.port))  # the default time-out of 30 s
    assert time.monotonic() - started < HANG
    assert out.one("RESULT") == "false"
    assert out.one("WARNING").startswith(
        SMTP_WARNING + " [SMTP] The server closed the connection.\r\nSocket log:\r\n"
    )
    assert peer.connections == 2


def test_a_slow_greeting_is_waited_for_and_every_reply_read_to_its_last_line(
    send_client, scripted_peer
):
    peer = scripted_peer(smtp_dialogue(greeting=(b"220-one\r\n", 1.5, b"220 three\r\n")))
    out = send_client(**smtp_settings(peer.port, recipients="dev@example.com"), report="Slow")
    assert out.one("RESULT") == "true"
    assert peer.early == b""  # the client waited for the whole greeting
    (message,) = peer.messages
    assert message.endswith(b"\r\n.\r\n")


def test_what_a_server_sends_is_shown_short_and_without_control_bytes(send_client, scripted_peer):
    flood = b"554 " + b"\x1b[2J\x07no\x00" * (1 << 20) + b"\r\n"  # 8 MiB
    peer = scripted_peer(smtp_dialogue(greeting=(flood,)))
    out = send_client(**smtp_settings(peer.port, recipients="dev@example.com"))
    assert out.one("RESULT") == "false"
    warning = out.one("WARNING")
    assert len(warning) < 5000
    assert "\\x1B[2J\\x07no\\x00" in warning
    assert not re.search(r"[\x00-\x09\x0b\x0c\x0e-\x1f\x7f]", warning)


def test_eight_bit_text_long_lines_and_bare_line_feeds_travel_as_a_clean_message(
    send_client, smtp_server
):
    port, recorder = smtp_server()
    long_line = "é" + "x" * 1999
    body = f"Grüße aus der Straße\n.\nlone line feeds\r{long_line}\r\nend"
    out = send_client(
        **smtp_settings(port, recipients="dev@example.com"), subject="Absturz in Straße", body=body
    )
    assert out.one("RESULT") == "true"
    (envelope,) = recorder.envelopes
    raw = envelope.original_content
    assert b"\r" not in raw.replace(b"\r\n", b"") and b"\n" not in raw.replace(b"\r\n", b"")
    assert max(len(line) for line in raw.split(b"\r\n")) <= 998
    assert all(byte < 0x80 for byte in raw)
    for policy in (email.policy.SMTP, email.policy.strict):
        message = email.message_from_bytes(raw, policy=policy)
        assert not message.defects
        assert all(not part.defects for part in message.walk())
        assert message["Subject"] == "Absturz in Straße"
        assert not message["Subject"].defects
        text = next(message.iter_parts())
        expected = body.replace("\r\n", "\n").replace("\r", "\n").replace("\n", "\r\n")
        assert text.get_content() == expected + "\r\n"
