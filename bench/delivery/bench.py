"""One report by SMTP to two recipients, to a prompt local server, beside a bare client that sends
the same commands and the same message over the same loopback."""

from aiosmtpd.controller import Controller

from figure import Figure
from harness.desktop import FIXTURES, new_desktop
from harness.loopback_peers import SmtpRecorder, free_port

RUNS = 15
RECIPIENTS = 2


def figures():
    recorder = SmtpRecorder(passwords=())
    server = Controller(recorder, hostname="127.0.0.1", port=free_port())
    server.start()
    try:
        with new_desktop() as desktop:
            program = desktop.install(FIXTURES / "smtp_timing.exe")
            code, output = desktop.run(program, server.port, RUNS, timeout=300)
            assert code == 0, output
            ours, bare = map(float, output.split())
        # Every run of both delivered its two mails.
        assert len(recorder.envelopes) == 2 * RUNS * RECIPIENTS
        yield Figure(
            "one report by SMTP to two recipients",
            ours,
            "a bare client sending the same bytes",
            bare,
            "ms",
            1.5,
        )
    finally:
        server.stop()
