"""Win32 calls from a test, made for it by tests/fixtures/probe."""

import struct
import subprocess

ANSI = "cp1252"


class Buffer:
    """An argument that the callee fills: a size, or its first contents."""

    def __init__(self, contents):
        self.bytes = bytes(contents)

    @property
    def text(self):
        return self.bytes.split(b"\0")[0].decode(ANSI, "replace")

    def unpack(self, layout):
        return struct.unpack_from("<" + layout, self.bytes)


class Probe:
    """probe.call("user32", "FindWindowA", "ClassName", None) returns the unsigned result.

    Arguments are numbers, None, texts, bytes or Buffers. The last three go by address.
    """

    def __init__(self, wine, program):
        self._process = wine.start(
            program, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1
        )
        self.last_error = 0

    def call(self, library, function, *arguments):
        values = [self._pass(argument) for argument in arguments]
        answer = self._ask("call", library, function, *(f"{v & 0xFFFFFFFF:x}" for v in values))
        if not answer:
            raise LookupError(f"{library} has no {function}")
        result, last_error = (int(number, 16) for number in answer.split())
        for argument, address in zip(arguments, values):
            if isinstance(argument, Buffer):
                argument.bytes = self.read(address, len(argument.bytes))
            if isinstance(argument, (str, bytes, Buffer)):
                self.call("kernel32", "LocalFree", address)
        self.last_error = last_error
        return result

    def store(self, data):
        """Puts a text or bytes into the probe's memory, for a pointer inside a structure."""
        if isinstance(data, str):
            data = data.encode(ANSI) + b"\0"
        address = self.call("kernel32", "LocalAlloc", 0, len(data))
        self._ask("write", f"{address:x}", data.hex())
        return address

    def read(self, address, count):
        return bytes.fromhex(self._ask("read", f"{address:x}", f"{count:x}"))

    def _pass(self, argument):
        if isinstance(argument, Buffer):
            return self.store(argument.bytes)
        return self.store(argument) if isinstance(argument, (str, bytes)) else int(argument or 0)

    def _ask(self, *words):
        print(*words, file=self._process.stdin)
        answer = self._process.stdout.readline()
        if not answer:
            raise EOFError(f"the probe ended at: {words[:3]}")
        return answer.strip()
