#!/usr/bin/env python3
"""A loopback SMTP server for the mail tests (aiosmtpd).

Usage: smtp_peer.py FOLDER plain|starttls|tls USER PASSWORD

Takes AUTH LOGIN and PLAIN for USER/PASSWORD only. starttls offers STARTTLS, tls speaks TLS
from the first byte; both use a self-signed certificate for 127.0.0.1 made here with openssl
(FOLDER/cert.pem). Recipients whose name starts with "refuse" are refused with 550.
Writes into FOLDER: "events" (one line per connection opened or closed and per login), one
folder mail-N per message received (the envelope, the decoded headers, body and attachment,
and the raw message), and last "port", the port it listens on, when it is ready.
"""

import asyncio
import email
import email.policy
import os
import ssl
import subprocess
import sys

from aiosmtpd.smtp import SMTP, AuthResult


def write(path, data):
    with open(path, "wb") as out:
        out.write(data if isinstance(data, bytes) else data.encode("utf-8"))


class Peer:
    def __init__(self, folder, user, password):
        self.folder = folder
        self.user = user.encode()
        self.password = password.encode()
        self.count = 0

    def event(self, line):
        with open(os.path.join(self.folder, "events"), "a", encoding="utf-8") as out:
            out.write(line + "\n")

    def authenticate(self, server, session, envelope, mechanism, data):
        ok = data.login == self.user and data.password == self.password
        self.event(f"auth {mechanism} {'ok' if ok else 'refused'}")
        return AuthResult(success=ok, handled=False)

    async def handle_RCPT(self, server, session, envelope, address, options):
        if address.split("@")[0].startswith("refuse"):
            return f"550 5.1.1 mailbox unavailable: {address}"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        folder = os.path.join(self.folder, f"mail-{self.count}.part")
        os.mkdir(folder)
        raw = envelope.original_content or envelope.content
        write(os.path.join(folder, "raw.eml"), raw)
        write(os.path.join(folder, "envelope-from"), envelope.mail_from)
        write(os.path.join(folder, "envelope-to"), "\n".join(envelope.rcpt_tos))
        message = email.message_from_bytes(raw, policy=email.policy.default)
        for name in ("Subject", "From", "To", "X-Priority", "Importance"):
            write(os.path.join(folder, name.lower()), str(message.get(name, "")))
        body = message.get_body(preferencelist=("plain",))
        text = body.get_content() if body else ""
        write(os.path.join(folder, "body"), text.replace("\r\n", "\n"))
        write(os.path.join(folder, "body-charset"), body.get_content_charset() if body else "")
        for attachment in message.iter_attachments():
            write(os.path.join(folder, "attachment-name"), attachment.get_filename() or "")
            write(os.path.join(folder, "attachment"), attachment.get_payload(decode=True))
        os.rename(folder, os.path.join(self.folder, f"mail-{self.count}"))
        return "250 OK"


class CountingSMTP(SMTP):
    def __init__(self, peer, *args, **kwargs):
        super().__init__(*args, **kwargs)
        self.peer = peer
        self.counted = False

    def connection_made(self, transport):
        if not self.counted:  # STARTTLS makes the connection again
            self.counted = True
            self.peer.event("open")
        super().connection_made(transport)

    def connection_lost(self, error):
        self.peer.event("close")
        super().connection_lost(error)


def make_certificate(folder):
    cert = os.path.join(folder, "cert.pem")
    key = os.path.join(folder, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                    "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                    "-keyout", key, "-out", cert], check=True, capture_output=True)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    return context


async def serve(folder, mode, user, password):
    peer = Peer(folder, user, password)
    context = make_certificate(folder) if mode != "plain" else None
    loop = asyncio.get_running_loop()

    def protocol():
        return CountingSMTP(peer, peer, hostname="peer.test",
                            tls_context=context if mode == "starttls" else None,
                            auth_require_tls=mode == "starttls",
                            authenticator=peer.authenticate, loop=loop)

    server = await loop.create_server(protocol, "127.0.0.1", 0,
                                      ssl=context if mode == "tls" else None)
    port = server.sockets[0].getsockname()[1]
    write(os.path.join(folder, "port.part"), str(port))
    os.rename(os.path.join(folder, "port.part"), os.path.join(folder, "port"))
    async with server:
        await server.serve_forever()


if __name__ == "__main__":
    asyncio.run(serve(*sys.argv[1:5]))
