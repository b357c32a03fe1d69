"""Uploads that must fail: a peer that breaks off, a status that is no number, a WinINet that lacks
a function. Each peer is a small script of our own on loopback."""

import shutil
import socket
import struct

from harness.desktop import FIXTURES

BIG = bytes(range(256)) * 16 * 1024  # 4 MiB: more than the sockets hold on their way
KEPT_BEFORE_RESET = 64 * 1024


def file_item(desktop, path, name):
    """A file argument of net_client, whose backslashes it reads as escapes."""
    return f"file:{desktop.windows_path(path)}={name}".replace("\\", "\\\\")


def reset(connection):
    """Closes with a reset (RST) instead of an orderly end."""
    connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
    connection.close()


def ftp_peer_that_resets(connection, peer):
    """Logs anyone in, then breaks the data connection of the first STOR off after a little."""
    peer.commands = []
    connection.sendall(b"220 ready\r\n")
    data_address = None
    while line := peer.receive_line(connection):
        command, _, argument = line.decode().strip().partition(" ")
        peer.commands.append(command.upper())
        if command.upper() == "USER":
            connection.sendall(b"331 password please\r\n")
        elif command.upper() == "PASS":
            connection.sendall(b"230 logged in\r\n")
        elif command.upper() == "PORT":
            numbers = [int(n) for n in argument.split(",")]
            data_address = (".".join(map(str, numbers[:4])), numbers[4] * 256 + numbers[5])
            connection.sendall(b"200 port taken\r\n")
        elif command.upper() == "STOR":
            connection.sendall(b"150 sending\r\n")
            data = socket.create_connection(data_address)
            kept = bytearray()
            while len(kept) < KEPT_BEFORE_RESET and (chunk := data.recv(65536)):
                kept += chunk
            peer.stored = bytes(kept)
            reset(data)
            connection.sendall(b"426 transfer broken off\r\n")
        elif command.upper() == "QUIT":
            connection.sendall(b"221 bye\r\n")
            return
        else:
            connection.sendall(b"200 fine\r\n")


def test_an_ftp_transfer_broken_off_midway_fails_and_sends_no_more(
    net_client, desktop, scripted_peer, tmp_path
):
    peer = scripted_peer(ftp_peer_that_resets)
    (tmp_path / "big.bin").write_bytes(BIG)
    (tmp_path / "next.txt").write_bytes(b"never\r\n")
    out = net_client(
        "ftp",
        "127.0.0.1",
        peer.port,
        "reporter",
        "pw",
        "in",
        file_item(desktop, tmp_path / "big.bin", "big.bin"),
        file_item(desktop, tmp_path / "next.txt", "next.txt"),
    )
    assert out.one("RESULT") != "0"
    assert out.one("TEXT") != ""
    assert BIG.startswith(peer.stored) and len(peer.stored) < len(BIG)
    assert peer.commands.count("STOR") == 1
    # The write that met the reset is the failure, not only the server's closing reply.
    last_done = int(out.all("PROGRESS")[-1].split()[2])
    assert last_done < len(BIG)


def http_peer_with_status(status_line):
    def script(connection, peer):
        head = bytearray()
        while not head.endswith(b"\r\n\r\n"):
            head += peer.receive_line(connection)
        length = next(
            int(line.split(b":", 1)[1])
            for line in head.split(b"\r\n")
            if line.lower().startswith(b"content-length:")
        )
        body = bytearray()
        while len(body) < length and (chunk := connection.recv(65536)):
            body += chunk
        peer.body = bytes(body)
        connection.sendall(status_line + b"\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")

    return script


def test_a_garbled_status_is_no_success(net_client, scripted_peer):
    peer = scripted_peer(http_peer_with_status(b"HTTP/1.1 2OO Fine"))
    out = net_client("http", "127.0.0.1", peer.port, 0, "up", "", "", "field:a=b")
    assert peer.body.endswith(b"--\r\n")
    # The system's library reads the status as far as it is a number: "2".
    assert out.one("RESULT") not in ("0", "200")


def run_with_wininet(desktop, dll, *arguments):
    """net_client, beside `dll` as its wininet.dll, which is taken before the system's."""
    folder = desktop.new_folder()
    program = shutil.copy(FIXTURES / "net_client.exe", folder)
    shutil.copy(FIXTURES / dll, folder / "wininet.dll")
    overrides = desktop.wine.env["WINEDLLOVERRIDES"] + ";wininet=n"
    code, text = desktop.run(program, *arguments, env={"WINEDLLOVERRIDES": overrides})
    assert code == 0, text
    return text.splitlines()


def test_a_status_that_is_no_number_is_the_largest_result(desktop):
    lines = run_with_wininet(
        desktop, "stand_in_wininet.dll", "http", "h", 1, 0, "up", "", "", "field:a=b"
    )
    assert "RESULT 2147483647" in lines and "TEXT Fine" in lines, lines


def test_a_wininet_that_lacks_a_function_is_not_used(desktop, scripted_peer):
    http_peer = scripted_peer(lambda connection, peer: None)
    ftp_peer = scripted_peer(lambda connection, peer: None)

    for arguments in (
        ("http", "127.0.0.1", http_peer.port, 0, "up", "", "", "field:a=b"),
        ("ftp", "127.0.0.1", ftp_peer.port, "u", "p", "in", "file:C:\\\\windows\\\\win.ini=w"),
    ):
        lines = run_with_wininet(desktop, "partial_wininet.dll", *arguments)
        assert "RESULT -1" in lines, lines
    assert not http_peer.closed.is_set() and not ftp_peer.closed.is_set()
