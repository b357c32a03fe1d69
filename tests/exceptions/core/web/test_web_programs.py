"""CGI behind a real web server, fetched with curl, and WinCGI with a real INI and output file."""

import re
import shlex
import socket
import subprocess

import pytest

from exceptions.core.delivery.test_send_upload import parts_of
from harness.desktop import FIXTURES
from harness.loopback_peers import http_server  # noqa: F401  (a fixture)
from wine_session import wait_until

ESCAPED_MESSAGE = (
    "&lt;script&gt;alert(&#039;x&#039;)&lt;/script&gt; &amp; &quot;the request failed&quot;"
)
OWN_PAGE = (
    b"Content-Type: text/html\r\n\r\n"
    b"<html><body><p>The page before the failure</p></body></html>"
)


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def listens(port):
    with socket.socket() as probe:
        return probe.connect_ex(("127.0.0.1", port)) == 0


@pytest.fixture
def web_server(desktop, tmp_path):
    """lighttpd on loopback, whose CGI script runs the fixture under the test's Wine."""
    site = tmp_path / "site"
    site.mkdir()
    exports = "".join(
        f"export {name}={shlex.quote(value)}\n"
        for name, value in desktop.wine.env.items()
        if name.isidentifier() and not name.startswith("REQUEST") and name != "QUERY_STRING"
    )
    command = " ".join(map(shlex.quote, [*desktop.wine.loader, str(FIXTURES / "web_cgi.exe")]))
    script = site / "web.cgi"
    script.write_text(f"#!/bin/sh\n{exports}exec {command}\n")
    script.chmod(0o755)
    port = free_port()
    config = tmp_path / "lighttpd.conf"
    config.write_text(
        f'server.document-root = "{site}"\n'
        f"server.port = {port}\n"
        'server.bind = "127.0.0.1"\n'
        f'server.errorlog = "{tmp_path}/error.log"\n'
        'server.modules = ("mod_cgi")\n'
        'cgi.assign = (".cgi" => "")\n'
    )
    server = subprocess.Popen(["lighttpd", "-D", "-f", config], stdin=subprocess.DEVNULL)
    try:
        wait_until(lambda: listens(port), "lighttpd")
        yield f"http://127.0.0.1:{port}/web.cgi"
    finally:
        server.terminate()
        server.wait()


ERROR_HEADER = [
    b"Status: 500 Internal Server Error",
    b"Content-Type: text/html",
    b"Cache-Control: no-store",
]


def fetch(address):
    """The status line, the header lines and the body, as curl receives them."""
    result = subprocess.run(
        ["curl", "-sS", "-i", "--max-time", "120", address], capture_output=True, check=True
    )
    head, _, body = result.stdout.partition(b"\r\n\r\n")
    status, *lines = head.decode().split("\r\n")
    assert all(": " in line for line in lines), lines  # no empty or broken header line
    return status, dict(line.split(": ", 1) for line in lines), body


def test_cgi_error_page_arrives_whole_and_escaped(web_server):
    status, headers, body = fetch(f"{web_server}?fail")
    assert status == "HTTP/1.1 500 Internal Server Error"
    assert headers["Content-Type"] == "text/html"
    assert headers["Cache-Control"] == "no-store"
    assert "Content" not in headers
    assert int(headers["Content-Length"]) == len(body)
    page = body.decode("latin-1")
    # The dialog's message comes first, then the report, which holds the message.
    assert page.index("An error has occurred during program execution.") < page.index(
        ESCAPED_MESSAGE
    )
    assert "<script>" not in page
    assert 'value="Ok" OnClick="history.go(-1)"' in page
    assert re.search(r"<!-- OstrelLog ID: [0-9A-F]{8} -->$", page)


def test_cgi_page_after_the_programs_own_header_is_body_alone(web_server):
    # The program chose its header (and with it the status) before it failed; the error page
    # follows as part of its body, and a header left open is ended first.
    for query, before in [
        ("page", b"<html><body><p>The page before the failure</p></body></html>"),
        ("open", b""),
    ]:
        status, headers, body = fetch(f"{web_server}?{query}")
        assert status.startswith("HTTP/1.1 200 "), status
        assert headers["Content-Type"] == "text/html"
        assert body.startswith(before)
        page = body[len(before) :].decode("latin-1")
        assert page.startswith("<title>") and "Status:" not in page, page[:200]
        assert page.count("<!-- OstrelLog ID: ") == 1


def test_cgi_request_that_fails_twice_gets_one_error_page(web_server):
    status, headers, body = fetch(f"{web_server}?twice")
    assert status == "HTTP/1.1 500 Internal Server Error"
    assert int(headers["Content-Length"]) == len(body)
    page = body.decode("latin-1")
    assert "the first failure." in page and "the request failed" not in page
    assert page.count("<!-- OstrelLog ID: ") == 1


def test_cgi_page_is_kept_for_the_report(desktop):
    code, output = desktop.run(
        FIXTURES / "web_cgi.exe", env={"REQUEST_METHOD": "GET", "QUERY_STRING": "page"}
    )
    assert code == 1, output  # the exception was unhandled
    written = output.encode("latin-1")
    assert written.startswith(OWN_PAGE)
    # The program has sent its header: the error page goes on as its body.
    assert written[len(OWN_PAGE) :].startswith(b"<title>")
    (kept,) = desktop.wine.drive_c.glob("users/*/**/Temp/LastHTMLPage.html")
    # Only the program's own page: the library's error page is not the program's.
    assert kept.read_bytes() == OWN_PAGE


def fixture_options(*options):
    return {"WEB_FIXTURE_SET": ";".join(options)}


def test_cgi_report_carries_the_last_page_in_its_archive(desktop, http_server, tmp_path):
    server = http_server()
    last_page_packed = hex(0x0040 | 0x0200 | 0x0001)  # with the progress dialog asked for
    code, output = desktop.run(
        FIXTURES / "web_cgi.exe",
        timeout=180,
        env={
            "REQUEST_METHOD": "GET",
            "QUERY_STRING": "page",
            **fixture_options(
                "UploadMode=1",
                f"UploadUrl=http://127.0.0.1:{server.port}/in",
                f"SendOptions={last_page_packed}",
            ),
        },
    )
    assert code == 1, output
    (request,) = server.requests
    archive = tmp_path / "CompressFiles.tgz"
    archive.write_bytes(parts_of(request)["CompressFiles.tgz"])
    listing = subprocess.run(["tar", "-tzf", archive], capture_output=True, text=True, check=True)
    assert "LastHTMLPage.html" in listing.stdout.split(), listing.stdout
    page = subprocess.run(
        ["tar", "-xOzf", archive, "LastHTMLPage.html"], capture_output=True, check=True
    )
    assert page.stdout == OWN_PAGE


def win_cgi_ini(folder, output, padding=0):
    ini = folder / "request.ini"
    text = (
        "[CGI]\r\nRequest Protocol=HTTP/1.0\r\nRequest Method=GET\r\n"
        f"[System]\r\nOutput File={output}\r\n"
    )
    ini.write_bytes(text.encode() + b";" * max(0, padding - len(text)))
    return ini


@pytest.mark.parametrize("named_on_command_line", [True, False])
def test_win_cgi_answers_in_the_output_file(desktop, named_on_command_line):
    folder = desktop.new_folder()
    output = folder / "answer.out"
    output.write_bytes(b"x" * 20000)  # an older, longer answer must not show through
    ini = win_cgi_ini(
        folder, "C:\\nowhere.out" if named_on_command_line else desktop.windows_path(output)
    )
    content = folder / "request.inp"
    content.write_bytes(b"")
    arguments = [desktop.windows_path(ini), desktop.windows_path(content)]
    if named_on_command_line:
        arguments.append(desktop.windows_path(output))
    code, _ = desktop.run(FIXTURES / "web_wincgi.exe", *arguments)
    assert code == 1  # the exception was unhandled
    head, _, body = output.read_bytes().partition(b"\r\n\r\n")
    assert head.split(b"\r\n") == [*ERROR_HEADER, b"Content-Length: %d" % len(body)]
    assert b"Division by zero &lt;in&gt; the &quot;report&quot;" in body


def test_win_cgi_sends_without_any_window(desktop, http_server):
    """A web program has no user at its windows: neither the request dialog nor the sending
    progress may wait for one."""
    server = http_server()
    folder = desktop.new_folder()
    output = folder / "answer.out"
    output.write_bytes(b"")
    ini = win_cgi_ini(folder, desktop.windows_path(output))
    program = desktop.start(
        FIXTURES / "web_wincgi.exe",
        desktop.windows_path(ini),
        "x",
        env=fixture_options(
            "ReportLogOptions=0x32",
            "WriteReportLog=1",
            "UploadMode=1",
            f"UploadUrl=http://127.0.0.1:{server.port}/in",
            "SendOptions=0x0001",
        ),
    )
    wait_until(
        lambda: program.poll() is not None or desktop.find_window("#32770"),
        "the program's end or a dialog",
        timeout=120,
    )
    assert program.poll() == 1, "a dialog waits in a web program"
    assert len(server.requests) == 1
    assert output.read_bytes().startswith(b"Status: 500 Internal Server Error\r\n")


def test_oversized_or_missing_ini_is_no_win_cgi_request(desktop):
    folder = desktop.new_folder()
    output = folder / "answer.out"
    output.write_bytes(b"")
    for ini in [
        win_cgi_ini(folder, desktop.windows_path(output), padding=102_401),
        folder / "missing.ini",
    ]:
        code, _ = desktop.run(FIXTURES / "web_wincgi.exe", desktop.windows_path(ini), "x")
        assert code == 3
    assert output.read_bytes() == b""
    # Just within the limit it is one.
    ini = win_cgi_ini(folder, desktop.windows_path(output), padding=102_400)
    assert desktop.run(FIXTURES / "web_wincgi.exe", desktop.windows_path(ini), "x")[0] == 1
    assert output.read_bytes().startswith(b"Status: 500 Internal Server Error\r\n")
