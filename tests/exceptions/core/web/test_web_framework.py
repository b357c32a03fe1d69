"""A program of the fixtures' web framework: the library finds the package's routines by name,
hooks the controller's making and its exception event, and shows its page through the
framework."""

import re
from pathlib import PureWindowsPath

import pytest

from exceptions.core.delivery.test_send_upload import parts_of
from harness.desktop import FIXTURES
from harness.loopback_peers import http_server  # noqa: F401  (a fixture)

ESCAPED = "&lt;i&gt;no such session&lt;/i&gt;"
PACKED_PAGE = b"<html><body>The framework's packed page</body></html>"


@pytest.mark.parametrize("version, last_line", [("7.2.32", "HANDLED 1"), ("7.2.4", "DONE")])
def test_failed_request_gets_the_library_page(desktop, version, last_line):
    templates = desktop.new_folder()
    code, output = desktop.run(
        FIXTURES / "web_framework.exe", desktop.windows_path(templates), version
    )
    assert code == 0, output
    lines = output.splitlines()
    assert lines[0] == "FRAMEWORK 1", output
    # The library's handling ran and answered: the framework's own answer did not come.
    assert lines[-1] == last_line and "OWN" not in output, output
    show = re.search(r"^SHOW 2 \[(.+?)\] (.*)", output, re.M | re.S)
    assert show, output
    assert ESCAPED in show.group(2) and "<i>" not in show.group(2)
    reference = PureWindowsPath(show.group(1))
    assert not reference.is_absolute() and reference.name == "OstrelLog_IWShowMessage.html"
    page_file = (templates / reference.as_posix()).resolve()
    assert page_file.is_relative_to(desktop.wine.drive_c.resolve())
    page = page_file.read_text("latin-1")
    assert ESCAPED in page and "<br>{%butnOk%}" in page
    assert re.search(r"<!-- OstrelLog ID: [0-9A-F]{8} -->$", page)


@pytest.mark.parametrize(
    "version, words, last_lines",
    [
        # The library takes the failure: the program's handler, set in its design or later, is
        # not called.
        ("7.2.32", ["own-handler"], ["HANDLED 1"]),
        ("7.2.32", ["late-handler"], ["HANDLED 1"]),
        ("7.2.4", ["late-handler"], ["DONE"]),
        # A failure that the library leaves goes to the program's handler, or else to the
        # framework's message in the controller's display mode.
        ("7.2.32", ["own-handler", "quiet"], ["OWN Operation aborted", "HANDLED 0"]),
        ("7.2.4", ["quiet"], ["SHOW 3 [(none)] Operation aborted", "DONE"]),
    ],
)
def test_the_programs_own_handler_runs_only_when_the_library_leaves_the_failure(
    desktop, version, words, last_lines
):
    code, output = desktop.run(
        FIXTURES / "web_framework.exe", desktop.windows_path(desktop.new_folder()), version, *words
    )
    assert code == 0, output
    lines = output.splitlines()
    assert lines[-len(last_lines) :] == last_lines, output
    assert ("OWN" in output) == ("quiet" in words and "own-handler" in words), output


def test_a_packed_page_travels_unpacked_with_the_report(desktop, http_server):
    server = http_server()
    code, output = desktop.run(
        FIXTURES / "web_framework.exe",
        desktop.windows_path(desktop.new_folder()),
        "7.2.32",
        "packed-page",
        timeout=180,
        env={
            "WEB_FIXTURE_SET": ";".join(
                ["UploadMode=1", f"UploadUrl=http://127.0.0.1:{server.port}/in", "SendOptions=0x40"]
            )
        },
    )
    assert code == 0, output
    # The framework's routine sent the page as it was, and the failure was answered.
    assert re.search(r"^SENT \d+\r?$", output, re.M) and "HANDLED 1" in output, output
    (request,) = server.requests
    assert parts_of(request)["LastHTMLPage.html"] == PACKED_PAGE


def test_inside_the_development_environment_the_framework_is_left_alone(desktop):
    program = desktop.install(FIXTURES / "web_framework.exe", FIXTURES / "Intraweb_10_70.bpl")
    program = program.rename(program.with_name("APPBUILDER.EXE"))
    code, output = desktop.run(program, desktop.windows_path(desktop.new_folder()), "7.2.32")
    assert code == 0, output
    assert output.splitlines() == ["FRAMEWORK 0", "UNHANDLED <i>no such session</i>"], output


@pytest.mark.parametrize(
    "words, reported",
    [([], True), (["compressed"], False), (["packed-page"], False), (["fail-early"], True)],
)
def test_a_framework_that_packs_its_pages_handles_failures_outside_requests_itself(
    desktop, words, reported
):
    program = desktop.install(FIXTURES / "web_framework.exe", FIXTURES / "Intraweb_10_70.bpl")
    code, output = desktop.run(
        program, desktop.windows_path(desktop.new_folder()), "7.2.32", *words, "fail-outside"
    )
    assert code == 1, output  # the failure ended the program
    # A web program answers in pages, never on the console, even before it has a controller.
    assert "failure" not in output, output
    reports = list(program.parent.glob("*.olf"))
    assert bool(reports) == reported, (reports, output)
    if reported:
        assert "failure " in reports[0].read_bytes().decode("cp1252")
