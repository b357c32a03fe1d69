"""Reports uploaded over HTTP, HTTPS and FTP to servers on loopback, and what goes with them."""

import subprocess
import time

import pytest

from harness.loopback_peers import (
    FTP_SILENT_STAGES,
    ftp_silence,
    http_answer,
    http_silence,
    multipart_parts,
    tls_context,
    trust,
)

BIG = bytes(range(256)) * 64 * 1024  # 16 MiB: more than the sockets hold on their way
TIMEOUT_MS = 2000
HANG = 30  # seconds: far beyond the step's time-out, far below a hang


def parts_of(request):
    """The parts of an upload by file name, or field name for a field."""
    _, headers, body = request
    return {
        part.get_filename()
        or part.get_param("name", header="content-disposition"): part.get_payload(decode=True)
        for part in multipart_parts(headers, body)
    }


def test_http_carries_the_report_even_when_it_is_meant_for_the_mail_body(send_client, http_server):
    server = http_server()
    out = send_client(
        upload_mode=1,
        upload_url=f"http://127.0.0.1:{server.port}/reports/in",
        report="Report %d",
        in_body=1,
        send_options=0x0001,
    )
    assert out.one("RESULT") == "true"
    assert [a.split()[1:] for a in out.all("ACTION")] == [["6", "1"], ["7", "1"]]
    (request,) = server.requests
    assert request[0] == "/reports/in"
    assert parts_of(request) == {"Send": b"1", "capture.olf": b"Report 1\r\n\r\n\r\n"}
    assert out.all("PROGRESS") == ["open", "close"]


@pytest.mark.parametrize(
    "in_body, uploaded, packed",
    [
        (0, ["CompressFiles.tgz", "Send"], ["capture.olf", "extra.txt"]),
        (1, ["CompressFiles.tgz", "Send", "capture.olf"], ["extra.txt"]),
    ],
    ids=["report packed", "report in the mail body"],
)
def test_a_packed_upload_carries_the_report_once(
    send_client, http_server, desktop, tmp_path, in_body, uploaded, packed
):
    server = http_server()
    (tmp_path / "extra.txt").write_bytes(b"extra")
    out = send_client(
        upload_mode=1,
        upload_url=f"http://127.0.0.1:{server.port}/in",
        in_body=in_body,
        attachments=desktop.windows_path(tmp_path / "extra.txt"),
        send_options=0x0200,
    )
    assert out.one("RESULT") == "true"
    (request,) = server.requests
    files = parts_of(request)
    assert sorted(files) == uploaded
    (tmp_path / "upload.tgz").write_bytes(files["CompressFiles.tgz"])
    listing = subprocess.run(
        ["tar", "-tzf", tmp_path / "upload.tgz"], capture_output=True, text=True, check=True
    )
    assert sorted(listing.stdout.split()) == packed


def test_the_upload_runs_when_the_mail_failed(send_client, http_server):
    server = http_server()
    out = send_client(
        mail_mode=2,
        smtp_server="127.0.0.1",
        smtp_port=1,
        recipients="dev@example.com",
        upload_mode=1,
        upload_url=f"127.0.0.1:{server.port}/in",
    )
    assert out.one("RESULT") == "false"
    assert len(server.requests) == 1
    assert [a.split()[1] for a in out.all("ACTION")] == ["4", "5", "6", "7"]


def test_two_background_sends_deliver_two_whole_reports(send_client, http_server):
    server = http_server()
    out = send_client(
        upload_mode=1,
        upload_url=f"http://127.0.0.1:{server.port}/in",
        report="Report number %d\r\n" + "z" * 20000,
        send_options=0x0080 | 0x0008,
        count=2,
    )
    assert out.all("BACKGROUND") == ["true", "true"]
    assert sorted(out.all("AFTER")) == ["1", "2"]
    reports = sorted(parts_of(request)["capture.olf"] for request in server.requests)
    assert reports == [b"Report number %d\r\n" % n + b"z" * 20000 + b"\r\n\r\n\r\n" for n in (1, 2)]
    for request in server.requests:
        xml = parts_of(request)["capture.xml"]
        subprocess.run(["xmllint", "--noout", "-"], input=xml, check=True)


def test_an_https_address_never_goes_in_the_clear(send_client, http_server, desktop, certificate):
    server = http_server(context=tls_context(certificate))
    trust(desktop, certificate[0])
    for mode in (1, 2):  # the mode says HTTP, or HTTPS
        out = send_client(upload_mode=mode, upload_url=f"https://localhost:{server.port}/in")
        assert out.one("RESULT") == "true", out.text
    assert len(server.requests) == 2


@pytest.mark.parametrize(
    "url, warning",
    [
        ("http://reporter:secret@127.0.0.1:99999/in", "oeWebHTTPError HTTP error: the address"),
        ("http://reporter:secret@127.0.0.1:1/in", "oeWebHTTPError HTTP error code: 12029 ("),
    ],
    ids=["no address", "server down"],
)
def test_a_failed_upload_is_a_warning_offered_again(send_client, url, warning):
    out = send_client(upload_mode=1, upload_url=url, retries=1, behaviour=0x20)
    assert out.one("RESULT") == "false"
    assert [e.split()[1] for e in out.all("ERROR")] == ["7", "7"]
    assert out.one("WARNING").startswith(warning)
    assert "[WARNING] - Code: oeWebHTTPError" in out.debug
    assert "secret" not in out.text and "secret" not in out.debug


def test_ftp_takes_port_and_login_from_the_address_and_stamps_names(
    send_client, ftp_server, desktop, tmp_path
):
    port, home = ftp_server()
    (tmp_path / "extra.bin").write_bytes(b"\0\1\2extra")
    out = send_client(
        upload_mode=3,
        upload_url=f"ftp://reporter:pa ss@127.0.0.1:{port}/in",
        report="FTP report",
        attach=desktop.windows_path(tmp_path / "extra.bin"),
        send_options=0x0100,
    )
    assert out.one("RESULT") == "true", out.text
    names = sorted(path.name for path in (home / "in").iterdir())
    assert names == ["capture_20240305090403.olf", "extra_20240305090403.bin"]
    assert (home / "in/extra_20240305090403.bin").read_bytes() == b"\0\1\2extra"
    assert (home / "in/capture_20240305090403.olf").read_bytes() == b"FTP report\r\n\r\n\r\n"


def test_a_handler_that_always_asks_again_gets_a_bounded_number_of_tries(send_client):
    out = send_client(upload_mode=1, upload_url="http://127.0.0.1:1/in", retries=1000)
    assert out.one("RESULT") == "false"
    assert [e.split()[1] for e in out.all("ERROR")] == ["7"] * 4  # the try and three retries
    assert out.one("WARNING").endswith(" Given up after 3 retries."), out.text


BAD_PEERS = {
    "http closes without a word": ("http", http_answer(b"")),
    "http answers junk": ("http", http_answer(b"\x00\x01garbage")),
    "http silent after the body": ("http", http_silence(read_body=True)),
    "http never reads the body": ("http", http_silence(read_body=False)),
    **{f"ftp silent at the {stage}": ("ftp", ftp_silence(stage)) for stage in FTP_SILENT_STAGES},
}


@pytest.mark.parametrize("scheme, script", BAD_PEERS.values(), ids=BAD_PEERS.keys())
def test_a_server_that_closes_lies_or_keeps_silent_fails_the_upload_in_time(
    send_client, scripted_peer, desktop, tmp_path, scheme, script
):
    peer = scripted_peer(script)
    (tmp_path / "big.bin").write_bytes(BIG)
    folder = tmp_path / "kept"
    folder.mkdir()
    report = "The report that did not arrive\r\n" + "w" * 3000
    started = time.monotonic()
    out = send_client(
        upload_mode=3 if scheme == "ftp" else 1,
        upload_url=f"{scheme}://reporter:pw@127.0.0.1:{peer.port}/in",
        report=report,
        attachments=desktop.windows_path(tmp_path / "big.bin"),
        behaviour=0x20 | 0x40,
        failure_folder=desktop.windows_path(folder),
        timeout_ms=TIMEOUT_MS,
        timeout=150,
    )
    assert time.monotonic() - started < HANG
    assert out.one("RESULT") == "false"
    name = scheme.upper()
    assert out.one("WARNING").startswith(f"oeWeb{name}Error {name} error code: ")
    assert desktop.clipboard_text() == report
    (kept,) = folder.iterdir()
    listing = subprocess.run(["tar", "-tzf", kept], capture_output=True, text=True, check=True)
    assert sorted(listing.stdout.split()) == ["big.bin", "capture.olf"]
