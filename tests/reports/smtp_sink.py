#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 Velmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""A local SMTP server for the e-mail tests, on aiosmtpd.

Listens on 127.0.0.1 on a free port and prints that port on the first line of its output. Every
message it receives is read back with Python's own e-mail parser and written to the folder given:
  message-N.eml        the message as received
  envelope-N.txt       MAIL FROM, then one RCPT TO per line
  subject-N.txt        the decoded subject
  body-N.txt           the decoded text part
  attachment-N-K.bin   the decoded attachments, and attachment-N-K.name with each file name
Options: --starttls CERT KEY requires STARTTLS; --tls CERT KEY speaks TLS from the first byte;
--auth USER PASSWORD requires that login (offered over TLS only); --login-only offers AUTH LOGIN
and not PLAIN.
"""
import argparse
import asyncio
import email
import email.policy
import pathlib
import logging
import ssl
import warnings

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


class Sink:
    def __init__(self, folder):
        self.folder = pathlib.Path(folder)
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        n = self.count
        raw = envelope.original_content or envelope.content
        (self.folder / f"message-{n}.eml").write_bytes(raw)
        (self.folder / f"envelope-{n}.txt").write_text(
            "\n".join([envelope.mail_from] + list(envelope.rcpt_tos)), encoding="utf-8")
        message = email.message_from_bytes(raw, policy=email.policy.default)
        (self.folder / f"subject-{n}.txt").write_text(str(message["subject"]), encoding="utf-8")
        body = message.get_body(preferencelist=("plain",))
        (self.folder / f"body-{n}.txt").write_text(body.get_content().replace("\r\n", "\n") if body else "", encoding="utf-8")
        for k, part in enumerate(message.iter_attachments(), start=1):
            (self.folder / f"attachment-{n}-{k}.bin").write_bytes(part.get_payload(decode=True))
            (self.folder / f"attachment-{n}-{k}.name").write_text(part.get_filename() or "", encoding="utf-8")
        return "250 OK"


def checker(user, password):
    def check(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword) and auth_data.login == user.encode()
              and auth_data.password == password.encode())
        return AuthResult(success=ok, handled=False)  # handled=False: the server answers 535
    return check


async def main():
    # aiosmtpd's own warnings and logs (deprecations, TLS advice, a handshake the client broke off)
    # say nothing about the program tested.
    warnings.simplefilter("ignore")
    logging.disable(logging.CRITICAL)
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--starttls", nargs=2, metavar=("CERT", "KEY"))
    parser.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"))
    parser.add_argument("--auth", nargs=2, metavar=("USER", "PASSWORD"))
    parser.add_argument("--login-only", action="store_true")
    args = parser.parse_args()

    context = None
    pair = args.starttls or args.tls
    if pair:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(pair[0], pair[1])
    sink = Sink(args.folder)

    def factory():
        # Over implicit TLS the server cannot tell the connection is encrypted; it is.
        options = dict(hostname="velmora-test", auth_require_tls=not args.tls)
        if args.starttls:
            options.update(tls_context=context, require_starttls=True)
        if args.auth:
            options.update(authenticator=checker(*args.auth), auth_required=True)
        if args.login_only:
            options.update(auth_exclude_mechanism=["PLAIN"])
        return SMTP(sink, **options)

    loop = asyncio.get_running_loop()
    server = await loop.create_server(factory, "127.0.0.1", 0, ssl=context if args.tls else None)
    print(server.sockets[0].getsockname()[1], flush=True)
    await server.serve_forever()


asyncio.run(main())
