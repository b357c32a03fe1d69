"""Multipart uploads over HTTP and HTTPS, to a server that parses them with the email package."""

import base64
import re

from harness.loopback_peers import multipart_parts, tls_context, trust

CONTENT = bytes(range(256)) * 8 + b"\r\n--not-a-boundary\r\n"


def parts_of(headers, body):
    """The parts as a standard multipart parser sees them: (name, file name, bytes)."""
    return [
        (
            part.get_param("name", header="content-disposition"),
            part.get_filename(),
            part.get_payload(decode=True),
        )
        for part in multipart_parts(headers, body)
    ]


def expected_body(boundary, fields, files):
    body = b""
    for name, value in fields:
        body += b'--%s\r\nContent-Disposition: form-data; name="%s";\r\n\r\n%s\r\n' % (
            boundary,
            name,
            value,
        )
    for index, name, content in files:
        body += (
            b'--%s\r\nContent-Disposition: form-data; name="ol_upload_file_%d"; filename="%s";'
            b"\r\nContent-Type: application/octet-stream\r\n\r\n%s\r\n"
            % (boundary, index, name, content)
        )
    return body + b"--%s--\r\n" % boundary


def boundary_of(headers):
    match = re.fullmatch(
        r"multipart/form-data; boundary=(-{27}[0-9A-F]{12})", headers["Content-Type"]
    )
    assert match, headers["Content-Type"]
    return match.group(1).encode()


def windows_path(desktop, path):
    """As net_client reads its arguments."""
    return desktop.windows_path(path).replace("\\", "\\\\")


def upload(
    net_client, desktop, port, *items, secure=False, path="upload/here", user="", password=""
):
    host = "localhost" if secure else "127.0.0.1"  # the name that the certificate bears
    items = [
        item if isinstance(item, str) else f"file:{windows_path(desktop, item[0])}={item[1]}"
        for item in items
    ]
    return net_client("http", host, port, int(secure), path, user, password, *items)


def test_fields_and_files_arrive_exactly(net_client, desktop, http_server, tmp_path):
    server = http_server()
    (tmp_path / "report.bin").write_bytes(CONTENT)
    (tmp_path / "empty.txt").write_bytes(b"")
    out = upload(
        net_client,
        desktop,
        server.port,
        "field:Subject=Crash in capture",
        "field:Empty=",
        (tmp_path / "report.bin", "Report.bin"),
        (tmp_path / "missing.txt", "Missing.txt"),
        (tmp_path / "empty.txt", "Empty.txt"),
        user="reporter",
        password="pa:ss",
    )
    assert out.one("RESULT") == "0" and out.one("TEXT") == ""
    ((path, headers, body),) = server.requests
    assert path == "/upload/here"
    assert headers["Authorization"] == "Basic " + base64.b64encode(b"reporter:pa:ss").decode()
    assert headers["User-Agent"] == "OstrelLog"
    assert body == expected_body(
        boundary_of(headers),
        [(b"Subject", b"Crash in capture"), (b"Empty", b"")],
        [(0, b"Report.bin", CONTENT), (2, b"Empty.txt", b"")],
    )
    assert parts_of(headers, body) == [
        ("Subject", None, b"Crash in capture"),
        ("Empty", None, b""),
        ("ol_upload_file_0", "Report.bin", CONTENT),
        ("ol_upload_file_2", "Empty.txt", b""),
    ]
    total = len(body)
    pieces = [f"2 {total} {min(total, done)}" for done in range(1024, total + 1024, 1024)]
    assert out.all("PROGRESS") == [f"0 {total} 0", f"1 {total} 0", *pieces]


def test_names_cannot_add_parts_or_headers(net_client, desktop, http_server, tmp_path):
    server = http_server()
    (tmp_path / "a.txt").write_bytes(b"content")
    field = 'x"; filename="forged\\r\\n\\r\\n--'
    out = upload(
        net_client,
        desktop,
        server.port,
        f"field:{field}=value",
        (tmp_path / "a.txt", 'a".txt\\r\\nContent-Type: text/html'),
    )
    assert out.one("RESULT") == "0"
    ((_, headers, body),) = server.requests
    assert "Authorization" not in headers
    assert parts_of(headers, body) == [
        ("x%22; filename=%22forged%0D%0A%0D%0A--", None, b"value"),
        ("ol_upload_file_0", "a%22.txt%0D%0AContent-Type: text/html", b"content"),
    ]


def test_without_files_the_fields_still_go(net_client, desktop, http_server, tmp_path):
    server = http_server()
    out = upload(net_client, desktop, server.port, "field:Only=one", (tmp_path / "gone", "gone"))
    assert out.one("RESULT") == "0"
    ((_, headers, body),) = server.requests
    assert body == expected_body(boundary_of(headers), [(b"Only", b"one")], [])


def test_a_status_other_than_200_is_the_result(net_client, desktop, http_server):
    server = http_server(status=404, reason="Not Here")
    out = upload(net_client, desktop, server.port, "field:a=b")
    assert (out.one("RESULT"), out.one("TEXT")) == ("404", "Not Here")
    server = http_server(status=201, reason="Created")
    assert upload(net_client, desktop, server.port, "field:a=b").one("RESULT") == "201"


def test_no_server_is_a_connection_error(net_client, desktop):
    out = upload(net_client, desktop, 1, "field:a=b")
    assert out.one("RESULT") == "12029"
    assert out.one("TEXT") == "The attempt to connect to the server failed."


def test_https_refuses_an_untrusted_certificate_and_takes_a_trusted_one(
    net_client, desktop, http_server, certificate, tmp_path
):
    server = http_server(context=tls_context(certificate))
    (tmp_path / "r.txt").write_bytes(CONTENT)
    items = ("field:Subject=secure", (tmp_path / "r.txt", "r.txt"))

    out = upload(net_client, desktop, server.port, *items, secure=True)
    assert out.one("RESULT") == "12045"
    assert out.one("TEXT").startswith("The function is unfamiliar with the Certificate Authority")
    assert server.requests == []

    trust(desktop, certificate[0])
    out = upload(net_client, desktop, server.port, *items, secure=True)
    assert out.one("RESULT") == "0"
    ((_, headers, body),) = server.requests
    assert body == expected_body(
        boundary_of(headers), [(b"Subject", b"secure")], [(0, b"r.txt", CONTENT)]
    )
