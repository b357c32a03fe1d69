"""Uploads over active FTP to pyftpdlib."""

CONTENT = bytes(range(256)) * 12 + b"tail"


def windows_path(desktop, path):
    """As net_client reads its arguments."""
    return desktop.windows_path(path).replace("\\", "\\\\")


def upload(net_client, desktop, port, user, password, folder, *files):
    items = [
        f"file:{windows_path(desktop, path)}={name.replace(chr(92), chr(92) * 2)}"
        for path, name in files
    ]
    return net_client("ftp", "127.0.0.1", port, user, password, folder, *items)


def test_files_arrive_exactly_under_their_names(net_client, desktop, ftp_server, tmp_path):
    port, home = ftp_server()
    (tmp_path / "a.bin").write_bytes(CONTENT)
    (tmp_path / "b.txt").write_bytes(b"second\r\n")
    out = upload(
        net_client,
        desktop,
        port,
        "reporter",
        "pa ss",
        "in",
        (tmp_path / "a.bin", "C:\\reports\\Report.bin"),
        (tmp_path / "gone", "Gone.txt"),
        (tmp_path / "b.txt", "Second.txt"),
    )
    assert (out.one("RESULT"), out.one("TEXT")) == ("0", "")
    assert (home / "in/Report.bin").read_bytes() == CONTENT
    assert (home / "in/Second.txt").read_bytes() == b"second\r\n"
    assert sorted(path.name for path in (home / "in").iterdir()) == ["Report.bin", "Second.txt"]
    total = len(CONTENT) + 8
    dones = [*range(1024, len(CONTENT), 1024), len(CONTENT), total]
    assert out.all("PROGRESS") == [f"0 {total} 0", f"1 {total} 0"] + [
        f"2 {total} {d}" for d in dones
    ]


def test_a_refused_file_fails_with_the_server_reply(net_client, desktop, ftp_server, tmp_path):
    port, home = ftp_server()
    (tmp_path / "a.bin").write_bytes(CONTENT)
    out = upload(net_client, desktop, port, "viewer", "view", "in", (tmp_path / "a.bin", "a.bin"))
    assert out.one("RESULT") == "12003"
    assert out.one("TEXT").startswith("550 ")
    assert not (home / "in/a.bin").exists()


def test_a_wrong_password_fails(net_client, desktop, ftp_server, tmp_path):
    port, _ = ftp_server()
    (tmp_path / "a.bin").write_bytes(CONTENT)
    out = upload(net_client, desktop, port, "reporter", "wrong", "", (tmp_path / "a.bin", "a.bin"))
    assert out.one("RESULT") != "0" and out.one("TEXT") != ""


def test_no_files_no_connection(net_client):
    out = net_client("ftp", "127.0.0.1", 1, "u", "p", "in")
    assert (out.one("RESULT"), out.one("TEXT")) == ("0", "")
    assert out.all("PROGRESS") == []
