"""Real failures of the failing program, sent by each way its options offer, to the peers on
loopback. See tests/fixtures/failing."""

import email
import email.policy
import ssl
import subprocess
from pathlib import Path

import pytest

from exceptions.core.delivery.conftest import PASSWORD  # noqa: F401  (the peers' password)
from exceptions.core.delivery.test_send_mail_client import read_mapi
from exceptions.core.delivery.test_send_upload import (  # noqa: F401  (fixtures)
    certificate,
    ftp_server,
    http_server,
    parts_of,
    trust,
)
from exceptions.core.handling.failing_program import GOES_ON, PROGRAM
from wine_session import wait_until

REPORT_NAME = "failing_program.olf"
MESSAGE = "thrown on request"
RECIPIENT = "dev@example.test"


def crash(desktop, *options, failure="exception", env=None):
    """Runs the program on a failure with the options "Name=Value"; its standard output."""
    arguments = [failure, *(f"--set={option}" for option in options)]
    code, output = desktop.run(desktop.install(PROGRAM), *arguments, timeout=180, env=env)
    assert (code, GOES_ON in output.splitlines()) == (0, True), output
    return output


def assert_whole_report(text):
    assert MESSAGE in text
    assert text.endswith("\r\n\r\n\r\n")


def assert_png(tmp_path, data):
    path = tmp_path / "Screenshot.png"
    path.write_bytes(data)
    subprocess.run(["pngcheck", "-q", path], check=True)
    size = subprocess.run(["identify", "-format", "%wx%h", path], capture_output=True, text=True)
    assert size.returncode == 0 and size.stdout


def smtp_options(port):
    return [f"SmtpServerPort={port}", "SmtpSender=app@example.test", f"MailRecipients={RECIPIENT}"]


def parsed_mail(recorder):
    (envelope,) = recorder.envelopes
    assert envelope.rcpt_tos == [RECIPIENT]
    message = email.message_from_bytes(envelope.original_content, policy=email.policy.SMTP)
    assert not message.defects
    return {
        part.get_filename(): part.get_payload(decode=True) for part in message.iter_attachments()
    }


def test_smtp_delivers_a_mail_whose_report_and_screenshot_open(desktop, smtp_server, tmp_path):
    port, recorder = smtp_server()
    crash(desktop, "MailMode=2", "SmtpServer=127.0.0.1", *smtp_options(port))
    files = parsed_mail(recorder)
    assert sorted(files) == ["Screenshot.png", REPORT_NAME]
    assert_whole_report(files[REPORT_NAME].decode("cp1252"))
    assert_png(tmp_path, files["Screenshot.png"])


@pytest.fixture
def mail_exchanger(tmp_path):
    """dnsmasq at the machine's own name server address, which the program asks: it names
    mail.example.test, on loopback, as the exchanger of example.test."""
    resolv = Path("/etc/resolv.conf").read_text().split()
    address = resolv[resolv.index("nameserver") + 1]
    subprocess.run(["ip", "addr", "add", f"{address}/32", "dev", "lo"], check=False)
    log = tmp_path / "queries.log"
    server = subprocess.Popen(
        [
            "dnsmasq", "--keep-in-foreground", "--conf-file=/dev/null", "--no-resolv",
            "--no-hosts", "--bind-interfaces", f"--listen-address={address}", "--port=53",
            "--user=root", "--pid-file=", "--log-queries", f"--log-facility={log}",
            "--mx-host=example.test,mail.example.test,10",
            "--host-record=mail.example.test,127.0.0.1",
        ],
        stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL,
    )  # fmt: skip
    wait_until(lambda: log.exists() and "started" in log.read_text(), "dnsmasq")
    yield log
    server.terminate()
    server.wait()


def test_smtp_by_the_mail_exchanger_delivers_the_report(desktop, smtp_server, mail_exchanger):
    port, recorder = smtp_server()
    crash(desktop, "MailMode=3", *smtp_options(port))
    assert "query[MX] example.test" in mail_exchanger.read_text()
    assert_whole_report(parsed_mail(recorder)[REPORT_NAME].decode("cp1252"))


def test_the_mail_client_gets_the_report_and_the_screenshot(desktop, mail_client):
    crash(
        desktop,
        "MailMode=1",
        f"MailRecipients={RECIPIENT}",
        env={"MAPI_FIXTURE_OUTPUT": desktop.windows_path(mail_client)},
    )
    record = read_mapi(mail_client)
    assert [text for tag, text in record if tag == "TO"] == [f"1 {RECIPIENT}|SMTP:{RECIPIENT}"]
    names = sorted(text.split("|")[1] for tag, text in record if tag == "FILE")
    assert names == ["Screenshot.png", REPORT_NAME]


def test_the_mail_program_gets_the_report_in_its_address(desktop, mail_client, mail_program):
    output = mail_program()
    crash(
        desktop,
        "MailMode=1",
        f"MailRecipients={RECIPIENT}",
        env={"MAPI_FIXTURE_ANSWER": "logon-refused"},
    )
    command = output.read_text(encoding="latin-1")
    assert f'"mailto:{RECIPIENT}?' in command
    assert "thrown%20on%20request" in command


@pytest.mark.parametrize("scheme", ["http", "https"])
def test_an_upload_carries_the_report_and_the_screenshot(
    desktop, http_server, certificate, tmp_path, scheme
):
    context = None
    if scheme == "https":
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(*certificate)
        trust(desktop, certificate[0])
    server = http_server(context)
    mode = {"http": 1, "https": 2}[scheme]
    host = "localhost" if scheme == "https" else "127.0.0.1"
    crash(desktop, f"UploadMode={mode}", f"UploadUrl={scheme}://{host}:{server.port}/in")
    (request,) = server.requests
    files = parts_of(request)
    assert_whole_report(files[REPORT_NAME].decode("cp1252"))
    assert_png(tmp_path, files["Screenshot.png"])


def test_ftp_stores_the_report_and_the_screenshot(desktop, ftp_server, tmp_path):
    port, home = ftp_server
    crash(desktop, "UploadMode=3", f"UploadUrl=ftp://reporter:pa ss@127.0.0.1:{port}/in")
    stored = {path.name: path.read_bytes() for path in (home / "in").iterdir()}
    assert sorted(stored) == ["Screenshot.png", REPORT_NAME]
    assert_whole_report(stored[REPORT_NAME].decode("cp1252"))
    assert_png(tmp_path, stored["Screenshot.png"])


def test_two_failures_sent_in_the_background_arrive_as_two_whole_reports(desktop, http_server):
    server = http_server()
    background_with_screenshot = hex(0x0080 | 0x0010)
    crash(
        desktop,
        "UploadMode=1",
        f"UploadUrl=http://127.0.0.1:{server.port}/in",
        f"SendOptions={background_with_screenshot}",
        failure="two-threads",
    )
    reports = [parts_of(request)[REPORT_NAME].decode("cp1252") for request in server.requests]
    assert len(reports) == 2 and reports[0] != reports[1]
    for report in reports:
        assert_whole_report(report)
        assert report.count("OstrelLog ") <= 1  # one report each, not the other's as well


def test_with_the_default_options_nothing_is_sent(desktop, smtp_server, http_server):
    _, recorder = smtp_server(port=25)
    server = http_server()
    crash(desktop)
    assert recorder.envelopes == [] and server.requests == []
