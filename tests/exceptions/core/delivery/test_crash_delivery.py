"""Real failures of the failing program, sent by each way its options offer, to the peers on
loopback. See tests/fixtures/failing."""

import email
import email.policy
import subprocess
import tempfile
import xml.etree.ElementTree as ElementTree

import pytest

from exceptions.core.delivery.test_send_mail_client import read_mapi
from exceptions.core.delivery.test_send_upload import parts_of
from exceptions.core.handling.dialog_output.test_failure_dialog import ID_OK as DIALOG_OK
from exceptions.core.handling.dialog_output.test_failure_dialog import Failing
from exceptions.core.handling.failing_program import GOES_ON, PROGRAM
from exceptions.core.handling.test_failing_program import stored_reports
from harness.loopback_peers import dns_server, tls_context, trust, use_name_server
from harness.window import DIALOG_CLASS, IDOK, IDYES

REPORT_NAME = "failing_program.olf"
MESSAGE = "thrown on request"
RECIPIENT = "dev@example.test"
SUPPORT_ADDRESS = "ostrellog-support@example.com"  # the build's setting


def arguments_of(failure, options):
    return [failure, *(f"--set={option}" for option in options)]


def crash(desktop, *options, failure="exception", env=None, timeout=180):
    """Runs the program on a failure with the options "Name=Value"; its standard output."""
    arguments = arguments_of(failure, options)
    code, output = desktop.run(desktop.install(PROGRAM), *arguments, timeout=timeout, env=env)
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


def test_packed_files_travel_as_one_archive_that_tar_opens(desktop, smtp_server, tmp_path):
    port, recorder = smtp_server()
    defaults, xml_copy, packed = 0x0051, 0x0008, 0x0200
    send_options = hex(defaults | xml_copy | packed)
    crash(desktop, "MailMode=2", "SmtpServer=127.0.0.1", f"SendOptions={send_options}",
          *smtp_options(port))  # fmt: skip
    files = parsed_mail(recorder)
    assert sorted(files) == ["CompressFiles.tgz"]
    archive = tmp_path / "CompressFiles.tgz"
    archive.write_bytes(files["CompressFiles.tgz"])
    subprocess.run(["gzip", "--test", archive], check=True)
    unpacked = tmp_path / "unpacked"
    unpacked.mkdir()
    subprocess.run(["tar", "-xzf", archive, "-C", unpacked], check=True)
    names = sorted(path.name for path in unpacked.iterdir())
    assert names == ["Screenshot.png", REPORT_NAME, "failing_program.xml"]
    assert_whole_report((unpacked / REPORT_NAME).read_bytes().decode("cp1252"))
    subprocess.run(["xmllint", "--noout", unpacked / "failing_program.xml"], check=True)
    assert MESSAGE in (unpacked / "failing_program.xml").read_bytes().decode("cp1252")
    assert_png(tmp_path, (unpacked / "Screenshot.png").read_bytes())


@pytest.fixture
def mail_exchanger(desktop, tmp_path, monkeypatch):
    """dnsmasq on loopback, which names two exchangers of example.test: first by preference one
    that nobody answers at, then mail.example.test, on loopback too; the programs see it as
    their only name server."""
    log = tmp_path / "queries.log"
    records = (
        "--mx-host=example.test,mail.example.test,10",
        "--host-record=mail.example.test,127.0.0.1",
        "--mx-host=example.test,down.example.test,5",
        "--host-record=down.example.test,127.0.0.9",
    )
    with dns_server(log, *records):
        use_name_server(monkeypatch, desktop, "127.0.0.1", tmp_path)
        yield log


def test_smtp_by_the_mail_exchangers_delivers_the_report_to_the_first_that_answers(
    desktop, smtp_server, mail_exchanger
):
    port, recorder = smtp_server()
    crash(desktop, "MailMode=3", *smtp_options(port))
    assert "query[MX] example.test" in mail_exchanger.read_text()
    assert_whole_report(parsed_mail(recorder)[REPORT_NAME].decode("cp1252"))


def test_the_mail_client_gets_the_report_and_the_screenshot(desktop, mail_client, tmp_path):
    copies = tmp_path / "attached"
    copies.mkdir()
    crash(
        desktop,
        "MailMode=1",
        f"MailRecipients={RECIPIENT}",
        env={
            "MAPI_FIXTURE_OUTPUT": desktop.windows_path(mail_client),
            "MAPI_FIXTURE_COPIES": desktop.windows_path(copies),
        },
    )
    record = read_mapi(mail_client)
    assert [text for tag, text in record if tag == "TO"] == [f"1 {RECIPIENT}|SMTP:{RECIPIENT}"]
    names = sorted(text.split("|")[1] for tag, text in record if tag == "FILE")
    assert names == ["Screenshot.png", REPORT_NAME]
    assert sorted(path.name for path in copies.iterdir()) == names
    assert_whole_report((copies / REPORT_NAME).read_bytes().decode("cp1252"))
    assert_png(tmp_path, (copies / "Screenshot.png").read_bytes())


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
        context = tls_context(certificate)
        trust(desktop, certificate[0])
    server = http_server(context=context)
    mode = {"http": 1, "https": 2}[scheme]
    host = "localhost" if scheme == "https" else "127.0.0.1"
    crash(desktop, f"UploadMode={mode}", f"UploadUrl={scheme}://{host}:{server.port}/in")
    (request,) = server.requests
    files = parts_of(request)
    assert_whole_report(files[REPORT_NAME].decode("cp1252"))
    assert_png(tmp_path, files["Screenshot.png"])


def test_ftp_stores_the_report_and_the_screenshot(desktop, ftp_server, tmp_path):
    port, home = ftp_server()
    crash(desktop, "UploadMode=3", f"UploadUrl=ftp://reporter:pa ss@127.0.0.1:{port}/in")
    stored = {path.name: path.read_bytes() for path in (home / "in").iterdir()}
    assert sorted(stored) == ["Screenshot.png", REPORT_NAME]
    assert_whole_report(stored[REPORT_NAME].decode("cp1252"))
    assert_png(tmp_path, stored["Screenshot.png"])


def test_two_failures_sent_in_the_background_arrive_as_two_whole_reports(
    desktop, http_server, tmp_path
):
    server = http_server()
    background_with_screenshot = hex(0x0080 | 0x0010)
    crash(
        desktop,
        "UploadMode=1",
        f"UploadUrl=http://127.0.0.1:{server.port}/in",
        f"SendOptions={background_with_screenshot}",
        failure="two-threads",
    )
    uploads = [parts_of(request) for request in server.requests]
    reports = [files[REPORT_NAME].decode("cp1252") for files in uploads]
    assert len(reports) == 2 and reports[0] != reports[1]
    for report in reports:
        assert_whole_report(report)
        assert report.count("OstrelLog ") <= 1  # one report each, not the other's as well
    for files in uploads:  # each with the picture taken for it
        assert_png(tmp_path, files["Screenshot.png"])


def test_a_background_sender_ends_the_program_at_the_repeat_limit_once_its_report_is_sent(
    desktop, http_server
):
    server = http_server()
    arguments = arguments_of(
        "exception", ["UploadMode=1", f"UploadUrl=http://127.0.0.1:{server.port}/in",
                      f"SendOptions={hex(0x0080)}"]
    )  # fmt: skip
    code, _ = desktop.run(
        desktop.install(PROGRAM), *arguments, "--times=3", "--repeat-limit=3", timeout=180
    )
    assert code == 1
    reports = [parts_of(request)[REPORT_NAME].decode("cp1252") for request in server.requests]
    assert len(reports) == 3
    for report in reports:
        assert_whole_report(report)


def test_a_failed_send_is_shown_in_a_box_only_beside_its_progress_dialog(desktop, tmp_path):
    """The default options show the sending progress. A console program has no such dialog and
    nobody to answer a box: it goes on at once. A window program shows the dialog, and the
    failure in a box beside it."""
    server_down = ["MailMode=2", "SmtpServer=127.0.0.1", *smtp_options(1)]
    crash(desktop, *server_down, timeout=60)
    assert desktop.find_window(DIALOG_CLASS) is None

    failing = Failing(desktop, *arguments_of("exception", server_down))
    failing.click(failing.dialog(), DIALOG_OK)
    box = desktop.wait_for_dialog("Error.")
    desktop.screenshot(tmp_path / "send_failure.png")
    assert box.message.startswith("[SMTP] ")
    progress = desktop.find_window(DIALOG_CLASS, "Send.")
    assert progress is not None
    box.command(IDOK)
    code, lines = failing.finish()
    assert (code, GOES_ON in lines) == (0, True)
    assert [report["2.5"] for report in stored_reports(failing.program)] == [MESSAGE + "."]


@pytest.mark.parametrize("mail_client_answer", ["0", "logon-refused"], ids=["sent", "no client"])
def test_a_developer_may_mail_the_internal_error_file(desktop, mail_client, mail_client_answer):
    program = desktop.install(PROGRAM)
    log = desktop.windows_path(program.with_suffix(".log"))
    env = {
        "MAPI_FIXTURE_OUTPUT": desktop.windows_path(mail_client),
        "MAPI_FIXTURE_ANSWER": mail_client_answer,
    }
    with tempfile.TemporaryFile() as output:
        arguments = ["exception", "--broken-step", "--developer"]
        process = desktop.start(program, *arguments, stdout=output, env=env)
        desktop.wait_for_dialog("Probably internal bug").command(IDYES)
        if mail_client_answer == "logon-refused":
            box = desktop.wait_for_dialog("Information")
            assert box.message.startswith("Cannot connect with your email client.\r\n")
            assert f'"{log}" file to the {SUPPORT_ADDRESS} email address' in box.message
            box.command(IDOK)
        assert process.wait(60) == 0
        output.seek(0)
        assert GOES_ON in output.read().decode("cp1252").splitlines()
    if mail_client_answer == "logon-refused":
        assert not mail_client.exists()
        return
    record = dict(read_mapi(mail_client))
    assert record["TO"] == f"1 {SUPPORT_ADDRESS}|SMTP:{SUPPORT_ADDRESS}"
    assert record["SUBJECT"] == record["NOTE"] == "OstrelLog 5.1.4 critical bug."
    assert record["FILE"] == f"{log}|{program.with_suffix('.log').name}"


def test_with_the_default_options_nothing_is_sent(desktop, smtp_server, http_server):
    _, recorder = smtp_server(port=25)
    server = http_server()
    crash(desktop)
    assert recorder.envelopes == [] and server.requests == []


def unpack_without_warnings(archive_bytes, folder):
    """Extracts with GNU tar, which must find nothing to warn of; the extracted files by name."""
    folder.mkdir()
    archive = folder.with_suffix(".tgz")
    archive.write_bytes(archive_bytes)
    result = subprocess.run(
        ["tar", "--warning=all", "-xzf", archive, "-C", folder], capture_output=True, check=True
    )
    assert result.stderr == b"", result.stderr
    return {path.name: path.read_bytes() for path in folder.iterdir()}


def test_mail_and_upload_carry_the_custom_data_and_an_xml_of_this_report(
    desktop, smtp_server, http_server, tmp_path
):
    port, recorder = smtp_server()
    server = http_server()
    program = desktop.install(PROGRAM)
    code, output = desktop.run(program, "divide")  # an older report in the log
    assert code == 0, output
    defaults, whole_log, xml_copy, packed = 0x0051, 0x0004, 0x0008, 0x0200
    options = [
        "MailMode=2",
        "SmtpServer=127.0.0.1",
        *smtp_options(port),
        "ReportInMailBody=1",
        f"SendOptions={hex(defaults | whole_log | xml_copy | packed)}",
        "UploadMode=1",
        f"UploadUrl=http://127.0.0.1:{server.port}/in",
    ]
    arguments = [*arguments_of("exception", options), "--custom-data=order 17 | paid"]
    code, output = desktop.run(program, *arguments, timeout=180)
    assert (code, GOES_ON in output.splitlines()) == (0, True), output

    (envelope,) = recorder.envelopes
    message = email.message_from_bytes(envelope.original_content, policy=email.policy.SMTP)
    body = message.get_body(("plain",)).get_content()
    assert "Other Information:" in body and "order 17 | paid" in body
    assert "Division by zero" in body  # the whole log, as asked
    (archive,) = [p.get_payload(decode=True) for p in message.iter_attachments()]
    unpack_without_warnings(archive, tmp_path / "mail")
    xml = tmp_path / "mail" / "failing_program.xml"
    subprocess.run(["xmllint", "--noout", xml], check=True)
    # Every report of the log, each apart, this one last.
    logs = ElementTree.parse(xml).getroot().findall("Log")
    values = [{line.get("ID"): line.get("Value") for line in log.iter("Line")} for log in logs]
    assert [v.get("2.4") for v in values] == ["EDivByZero", "Exception"], values
    assert values[-1]["2.5"] == "thrown on request."
    assert values[-1].get("7.1") == "order 17 | paid"
    assert "7.1" not in values[0]

    (request,) = server.requests
    uploaded = unpack_without_warnings(parts_of(request)["CompressFiles.tgz"], tmp_path / "web")
    assert any(b"order 17 | paid" in data for data in uploaded.values()), sorted(uploaded)
