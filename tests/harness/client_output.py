"""What a test client printed: one "TAG text" line each, with CR, LF and the backslash in the text
written as \\r, \\n and \\\\ (see tests/fixtures/escaped_lines)."""


def unescape(text):
    result, chars = [], iter(text)
    for c in chars:
        if c == "\\":
            c = {"r": "\r", "n": "\n"}.get(next(chars, ""), "\\")
        result.append(c)
    return "".join(result)


class ClientOutput:
    """The lines as a list of (tag, text); `debug` is what the client wrote to the debugger."""

    def __init__(self, code, text, debug=""):
        assert code == 0, text
        self.text, self.debug = text, debug
        self.lines = []
        for line in text.splitlines():
            tag, _, rest = line.partition(" ")
            self.lines.append((tag, unescape(rest)))

    def all(self, tag):
        return [text for line_tag, text in self.lines if line_tag == tag]

    def one(self, tag):
        (text,) = self.all(tag)
        return text

    def tags(self):
        return [tag for tag, _ in self.lines]
