#!/usr/bin/env python3
"""A mail server on loopback for the tests: stores every message it receives
as NNN.eml and, read back by Python's own mail parser, as NNN.json."""
import argparse
import base64
import email
import email.policy
import json
import os
import signal
import ssl
import sys
import threading

from aiosmtpd.controller import Controller


class Store:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        # A mailbox named "reddet" does not exist: the relay refuses it.
        if address.startswith("reddet@"):
            return "550 5.1.1 no such mailbox"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        raw = envelope.original_content or envelope.content
        name = os.path.join(self.folder, "%03d" % self.count)
        with open(name + ".eml", "wb") as f:
            f.write(raw)
        msg = email.message_from_bytes(raw, policy=email.policy.default)

        def first(header):
            value = msg[header]
            if value is None:
                return None
            a = value.addresses[0]
            return {"name": a.display_name, "address": a.addr_spec}

        body = msg.get_body(("plain",))
        attachments = []
        for part in msg.iter_attachments():
            attachments.append({
                "name": part.get_filename(),
                "data": base64.b64encode(part.get_content()).decode("ascii"),
            })
        summary = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "from": first("From"),
            "to": first("To"),
            "reply_to": first("Reply-To"),
            "has_subject": "Subject" in msg,
            "subject": str(msg["Subject"]) if "Subject" in msg else None,
            "body": body.get_content() if body is not None else None,
            "attachments": attachments,
            "tls": session.ssl is not None,
            "defects": [str(d) for d in msg.defects],
        }
        tmp = name + ".json.tmp"
        with open(tmp, "w", encoding="utf-8") as f:
            json.dump(summary, f, ensure_ascii=False)
        os.replace(tmp, name + ".json")
        return "250 OK"


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--port", type=int, required=True)
    p.add_argument("--out", required=True)
    p.add_argument("--cert")
    p.add_argument("--key")
    a = p.parse_args()
    kwargs = {}
    if a.cert:
        ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        ctx.load_cert_chain(a.cert, a.key)
        kwargs = {"tls_context": ctx, "require_starttls": True}
    controller = Controller(Store(a.out), hostname="127.0.0.1", port=a.port, **kwargs)
    controller.start()
    print("ready", flush=True)
    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    signal.signal(signal.SIGINT, lambda *_: stop.set())
    # Ends with its parent too: a test that dies leaves no server behind.
    while not stop.wait(0.5):
        if os.getppid() == 1:
            break
    controller.stop()


if __name__ == "__main__":
    sys.exit(main())
