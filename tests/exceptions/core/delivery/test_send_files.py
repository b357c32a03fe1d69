"""What travels with a report and what is left behind: the archive, the kept copies after a
failure, files that cannot be read, and the send's own temporary folder."""

import tarfile

import pytest

from harness.desktop import FIXTURES

IDOK = 1

GENERIC_READ, OPEN_EXISTING, NO_SHARING = 0x80000000, 3, 0


def temp_folder(desktop):
    return next(desktop.wine.drive_c.glob("users/*/Temp"), None) or next(
        desktop.wine.drive_c.glob("users/*/AppData/Local/Temp")
    )


def test_default_options_send_nothing_and_leave_nothing(send_client, desktop):
    before = set(temp_folder(desktop).iterdir())
    out = send_client(report="Report")
    assert out.one("RESULT") == "true"
    assert out.all("ACTION") == [] and out.all("PROGRESS") == []
    assert set(temp_folder(desktop).iterdir()) == before


@pytest.mark.parametrize(
    "options",
    [
        dict(send_options=0x0058, html="<p>page</p>"),  # XML copy, screenshot, last page
        dict(send_options=0x0218),  # all of them packed in one archive
        dict(attach_beside="notes.txt"),  # a handler's own file beside the report copy
    ],
)
def test_a_send_leaves_nothing_in_the_temporary_folder(send_client, desktop, tmp_path, options):
    (tmp_path / "shot.png").write_bytes(b"png")
    before = set(temp_folder(desktop).iterdir())
    out = send_client(
        upload_mode=1,
        upload_url="http://127.0.0.1:1/in",
        report="Report",
        screenshot=desktop.windows_path(tmp_path / "shot.png"),
        **options,
    )
    assert out.one("RESULT") == "false"
    assert len(out.all("ATTACHED")) >= 1
    assert set(temp_folder(desktop).iterdir()) == before


def test_kept_copies_take_free_names_and_only_ours_are_pruned(send_client, desktop, tmp_path):
    folder = tmp_path / "kept"
    folder.mkdir()
    (folder / "backup.tgz").write_bytes(b"not ours")
    for minute in range(10, 21):
        (folder / f"CompressFiles_202401010000{minute}.tgz").write_bytes(b"old")
    (folder / "CompressFiles_20240305090403.tgz").write_bytes(b"taken")
    (tmp_path / "locked.txt").write_bytes(b"locked")
    (tmp_path / "open.txt").write_bytes(b"open")
    call = desktop.probe.call
    locked = call(
        "kernel32",
        "CreateFileA",
        desktop.windows_path(tmp_path / "locked.txt"),
        GENERIC_READ,
        NO_SHARING,
        0,
        OPEN_EXISTING,
        0,
        0,
    )
    try:
        out = send_client(
            upload_mode=1,
            upload_url="http://127.0.0.1:1/in",
            report="Kept report",
            attachments=";".join(
                desktop.windows_path(tmp_path / n) for n in ("locked.txt", "open.txt")
            ),
            send_options=0x0100,
            behaviour=0x40,
            failure_folder=desktop.windows_path(folder),
        )
    finally:
        call("kernel32", "CloseHandle", locked)
    assert out.one("RESULT") == "false"
    names = sorted(path.name for path in folder.iterdir())
    assert "backup.tgz" in names
    assert "CompressFiles_20240305090403_2.tgz" in names
    assert (folder / "CompressFiles_20240305090403.tgz").read_bytes() == b"taken"
    assert len([n for n in names if n.startswith("CompressFiles")]) == 10
    assert names[0] == "CompressFiles_20240101000013.tgz"  # the three oldest went
    with tarfile.open(folder / "CompressFiles_20240305090403_2.tgz") as archive:
        members = {member.name: archive.extractfile(member).read() for member in archive}
    assert members == {
        "open_20240305090403.txt": b"open",
        "capture_20240305090403.olf": b"Kept report\r\n\r\n\r\n",
    }


def test_the_result_message_tells_of_the_failure(desktop, tmp_path):
    process = desktop.start(
        FIXTURES / "send_client.exe",
        "upload-mode=1",
        "upload-url=http://127.0.0.1:1/in",
        "send-options=2",
    )
    box = desktop.wait_for_dialog("Information.")
    desktop.screenshot(tmp_path / "result.png")
    assert box.message == "Sorry, sending the message didn't work."
    box.command(IDOK)
    assert process.wait(60) == 0
