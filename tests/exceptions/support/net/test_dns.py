"""The mail-exchanger lookup against dnsmasq, and against a UDP peer that answers badly."""

import socket
import struct
import threading

import pytest

from harness.loopback_peers import dns_server

QUESTION = b"\x07example\x04test\x00\x00\x0f\x00\x01"
TIMEOUT_MS = "600"


@pytest.fixture(scope="module")
def dnsmasq(tmp_path_factory):
    """A real DNS server on 127.0.0.1, port 53, that logs every query it is asked."""
    log = tmp_path_factory.mktemp("dnsmasq") / "queries.log"
    with dns_server(
        log, "--mx-host=example.test,mail.example.test,10", "--mx-host=other.test,mx.other.test,5"
    ):
        yield log


class UdpPeer:
    """A DNS server on 127.0.0.2 that answers each query with answer(query): a datagram, or a
    list of datagrams sent one right after the other."""

    def __init__(self, answer):
        self.queries = []
        self._socket = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self._socket.bind(("127.0.0.2", 53))
        self._socket.settimeout(0.05)
        self._answer = answer
        self._stopping = threading.Event()
        self._thread = threading.Thread(target=self._serve, daemon=True)
        self._thread.start()

    def _serve(self):
        while not self._stopping.is_set():
            try:
                query, client = self._socket.recvfrom(4096)
            except TimeoutError:
                continue
            self.queries.append(query)
            replies = self._answer(query) or []
            for reply in [replies] if isinstance(replies, bytes) else replies:
                self._socket.sendto(reply, client)

    def close(self):
        self._stopping.set()
        self._thread.join(30)
        self._socket.close()


@pytest.fixture
def udp_peer():
    peers = []
    yield lambda answer: peers.append(UdpPeer(answer)) or peers[-1]
    for peer in peers:
        peer.close()


def mx_reply(query, flags=0x8180, id_change=0, exchanges=((5, b"evil"),)):
    """A reply to `query` naming the exchanges (preference, first label) under the domain."""
    (query_id,) = struct.unpack(">H", query[:2])
    header = struct.pack(">HHHHHH", (query_id + id_change) & 0xFFFF, flags, 1, len(exchanges), 0, 0)
    records = b"".join(
        b"\xc0\x0c"
        + struct.pack(">HHIHH", 15, 1, 60, 2 + 1 + len(label) + 2, preference)
        + bytes([len(label)])
        + label
        + b"\xc0\x0c"
        for preference, label in exchanges
    )
    return header + query[12:] + records


def test_a_real_server_names_the_exchange(net_client, dnsmasq):
    out = net_client("mx", "reports@example.test", TIMEOUT_MS, "127.0.0.1")
    assert out.one("HOST") == "mail.example.test"
    assert "query[MX] example.test from 127.0.0.1" in dnsmasq.read_text()
    out = net_client("mx", "other.test", TIMEOUT_MS, "127.0.0.1")
    assert out.one("HOST") == "mx.other.test"


def test_queries_are_exact_and_replies_to_other_queries_are_ignored(net_client, dnsmasq, udp_peer):
    peer = udp_peer(lambda query: mx_reply(query, id_change=1))
    out = net_client("mx", "a@example.test", TIMEOUT_MS, "127.0.0.2", "127.0.0.1")
    assert out.one("HOST") == "mail.example.test"
    assert len(peer.queries) == 3
    for query in peer.queries:
        assert query[2:] == b"\x01\x00\x00\x01\x00\x00\x00\x00\x00\x00" + QUESTION
    assert len({query[:2] for query in peer.queries}) == 3  # a new ID for every try


@pytest.mark.parametrize(
    "answer",
    [
        lambda query: mx_reply(query, flags=0x8183),  # no such domain, whatever follows
        lambda query: mx_reply(query, flags=0x0100),  # a query, not a reply
        lambda query: mx_reply(query)[:-3],  # cut short
    ],
    ids=["error code", "no reply", "truncated"],
)
def test_no_exchange_comes_from_a_bad_reply(net_client, udp_peer, answer):
    peer = udp_peer(answer)
    out = net_client("mx", "a@example.test", TIMEOUT_MS, "127.0.0.2")
    assert out.one("ERROR") == 'Cannot resolve the "example.test" MX record.'
    assert len(peer.queries) == 3


def test_a_good_reply_of_the_peer_is_taken(net_client, udp_peer):
    udp_peer(mx_reply)
    out = net_client("mx", "a@example.test", TIMEOUT_MS, "127.0.0.2")
    assert out.one("HOST") == "evil.example.test"


def test_exchangers_come_lowest_preference_first(net_client, udp_peer):
    preferences = [30, 20, 5, 10, 50]
    udp_peer(lambda query: mx_reply(query, exchanges=[(p, b"m%d" % p) for p in preferences]))
    out = net_client("mx", "a@example.test", TIMEOUT_MS, "127.0.0.2")
    assert out.all("HOST") == [f"m{p}.example.test" for p in sorted(preferences)]


def test_a_stale_reply_right_before_the_answer_does_not_hide_it(net_client, udp_peer):
    peer = udp_peer(lambda query: [mx_reply(query, id_change=7), mx_reply(query)])
    out = net_client("mx", "a@example.test", TIMEOUT_MS, "127.0.0.2")
    assert out.one("HOST") == "evil.example.test"
    assert len(peer.queries) == 1


def test_a_server_that_fails_gives_way_to_the_next(net_client, dnsmasq):
    out = net_client(
        "mx", "x@example.test", TIMEOUT_MS, "no-such-server.invalid", "127.0.0.3", "127.0.0.1"
    )
    assert out.one("HOST") == "mail.example.test"


def test_without_an_answer_the_lookup_fails(net_client, dnsmasq):
    out = net_client("mx", "x@unknown.test", TIMEOUT_MS, "127.0.0.1")
    assert out.one("ERROR") == 'Cannot resolve the "unknown.test" MX record.'
    out = net_client("mx", "x@bad..name", TIMEOUT_MS, "127.0.0.1")
    assert out.one("ERROR") == 'Cannot resolve the "bad..name" MX record.'


def test_the_public_resolver_comes_last(net_client):
    servers = net_client("dns-servers").all("SERVER")
    assert servers[-1] == "9.9.9.9"
    assert "0.0.0.0" not in servers
