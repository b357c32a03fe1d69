"""Reports through the mail client's MAPI library and through the mail program, both fixtures
registered as the user's."""

from pathlib import Path

from harness.client_output import unescape

LONG_ADDRESS = "a" * 300 + "@example.com"


def read_mapi(path):
    """The MAPI fixture's record: a list of (tag, text)."""
    lines = []
    for line in Path(path).read_text(encoding="latin-1").splitlines():
        tag, _, rest = line.partition(" ")
        lines.append((tag, unescape(rest)))
    return lines


def test_mapi_gets_every_recipient_and_file(send_client, mail_client, desktop, tmp_path):
    (tmp_path / "shot.png").write_bytes(b"png")
    out = send_client(
        mail_mode=1,
        recipients=f"dev@example.com, {LONG_ADDRESS}",
        subject="Crash\r\nin capture",
        body="Body",
        report="The report",
        in_body=1,
        screenshot=desktop.windows_path(tmp_path / "shot.png"),
        env={"MAPI_FIXTURE_OUTPUT": desktop.windows_path(mail_client)},
    )
    assert out.one("RESULT") == "true"
    record = read_mapi(mail_client)
    tags = dict(record)
    assert tags["SUBJECT"] == "Crash in capture"
    assert tags["NOTE"] == "Body\r\n\r\n\r\nThe report"
    assert tags["FLAGS"] == "1"
    assert [text for tag, text in record if tag == "TO"] == [
        "1 dev@example.com|SMTP:dev@example.com",
        f"1 {LONG_ADDRESS}|SMTP:{LONG_ADDRESS}",
    ]
    (file,) = [text for tag, text in record if tag == "FILE"]
    path, name = file.split("|")
    assert name == "shot.png" and path.endswith("\\shot.png") and "OstrelSend" in path
    assert not (tmp_path / "shot.png").exists()  # the send took it


def test_a_cancelled_mapi_message_is_not_sent_and_has_no_fall_back(
    send_client, mail_client, mail_program, desktop
):
    handler_output = mail_program()
    out = send_client(
        mail_mode=1,
        recipients="dev@example.com",
        behaviour=0x20,
        env={"MAPI_FIXTURE_OUTPUT": desktop.windows_path(mail_client), "MAPI_FIXTURE_ANSWER": "1"},
    )
    assert out.one("RESULT") == "false"
    assert out.all("ERROR") == []
    assert not handler_output.exists()


def test_without_mapi_the_mail_program_gets_an_escaped_address(
    send_client, mail_client, mail_program, desktop
):
    handler_output = mail_program()
    out = send_client(
        mail_mode=1,
        recipients='dev@example.com" /evil "x',
        subject="Crash & more",
        body="Line 1\r\nLine 2",
        report="Report 100%",
        env={"MAPI_FIXTURE_ANSWER": "logon-refused"},
    )
    assert out.one("RESULT") == "true"
    assert out.one("WARNING") == "oeEmailMAPIError Cannot LogOn into the MAPI service."
    command = handler_output.read_text(encoding="latin-1")
    assert command.endswith(
        ' "mailto:dev@example.com%22%20%2Fevil%20%22x?Subject=Crash%20%26%20more'
        '&Body=Line%201%0D%0ALine%202%0D%0A%0D%0A%0D%0AReport%20100%25"'
    )


def test_a_mail_program_that_stays_open_does_not_hold_the_send(
    send_client, mail_client, mail_program, desktop
):
    handler_output = mail_program("stay")
    out = send_client(
        mail_mode=1,
        recipients="dev@example.com",
        wait_ms=1000,
        env={"MAPI_FIXTURE_ANSWER": "logon-refused"},
        timeout=60,
    )
    assert out.one("RESULT") == "true"
    assert "mailto:dev@example.com" in handler_output.read_text(encoding="latin-1")


def test_no_mail_program_is_the_shell_warning(send_client, mail_client):
    out = send_client(
        mail_mode=1, recipients="dev@example.com", env={"MAPI_FIXTURE_ANSWER": "logon-refused"}
    )
    assert out.one("RESULT") == "false"
    assert out.one("WARNING").startswith("oeEmailShellError ")
