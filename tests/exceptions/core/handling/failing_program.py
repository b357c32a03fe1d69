"""Runs tests/fixtures/failing and reads what it said."""

from harness.desktop import FIXTURES

PROGRAM = FIXTURES / "failing_program.exe"
# The same program before its debug data went in and it was stripped.
UNSTRIPPED = FIXTURES.parent / "tests/fixtures/failing/unembedded/failing_program.exe"
GOES_ON = "goes on"


def run(desktop, *arguments, program=None, **options):
    """The exit code, the events ("class", "message", exception's thread, event's thread), and
    whether the program got past its failures. The program runs from a folder of its own, where
    it keeps its report log."""
    code, output = desktop.run(program or desktop.install(PROGRAM), *arguments, **options)
    lines = output.splitlines()
    events = [
        tuple(line[len("event ") :].split("|")) for line in lines if line.startswith("event ")
    ]
    return code, events, GOES_ON in lines
