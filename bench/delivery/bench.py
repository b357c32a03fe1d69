"""One report by SMTP to two recipients, to a prompt local server, beside a bare client that sends
the same commands and the same message over the same loopback."""

import re

from aiosmtpd.controller import Controller

from figure import Figure
from harness.desktop import FIXTURES, new_desktop
from harness.loopback_peers import SmtpRecorder, free_port

RUNS = 100
RECIPIENTS = 2
# The lines that differ from one mail to the next, as they must.
VARYING = re.compile(rb"^(Date|Message-ID): .*$", re.MULTILINE)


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
        # Every run of both delivered its two mails, and both sent the same mail to a recipient.
        assert len(recorder.envelopes) == 2 * RUNS * RECIPIENTS
        mails = {}
        for envelope in recorder.envelopes:
            mail = VARYING.sub(rb"\1:", envelope.original_content)
            mails.setdefault((envelope.mail_from, tuple(envelope.rcpt_tos)), set()).add(mail)
        assert len(mails) == RECIPIENTS and all(len(kinds) == 1 for kinds in mails.values())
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
