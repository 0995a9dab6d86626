"""A loopback SMTP server for the mail tests.

Speaks STARTTLS (or implicit TLS) with the certificate it is given, wants a login over TLS, and
writes every mail it accepts as JSON into the output folder: the envelope, whether TLS and which
login were used, and the message as Python's own MIME parser reads it (headers decoded, body and
attachments). Ends when its standard input closes.
"""
import argparse
import base64
import json
import os
import ssl
import sys
from email import policy
from email.parser import BytesParser

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult


def text(header):
    """A header as text; raw UTF-8 (international addresses) comes back as the letters it was."""
    if header is None:
        return None
    return str(header).encode("utf-8", "surrogateescape").decode("utf-8", "replace")


class Recorder:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        message = BytesParser(policy=policy.default).parsebytes(envelope.content)
        body = message.get_body(preferencelist=("plain", "html"))
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "tls": server.transport.get_extra_info("ssl_object") is not None,
            "login": session.auth_data.login.decode() if session.auth_data else None,
            "from": text(message["From"]),
            "to": text(message["To"]),
            "cc": text(message["Cc"]) if message["Cc"] else None,
            "subject": text(message["Subject"]),
            "content_type": message.get_content_type(),
            "body_type": body.get_content_type() if body else None,
            "body": body.get_content() if body else None,
            "attachments": [
                {"filename": part.get_filename(),
                 "content": base64.b64encode(part.get_payload(decode=True)).decode()}
                for part in message.iter_attachments()
            ],
        }
        self.count += 1
        path = os.path.join(self.folder, "mail-%03d.json" % self.count)
        with open(path + ".part", "w", encoding="utf-8") as out:
            json.dump(record, out, ensure_ascii=False)
        os.replace(path + ".part", path)
        return "250 OK"


class Logins:
    def __init__(self, folder, user, password):
        self.folder, self.user, self.password = folder, user.encode(), password.encode()
        self.count = 0

    def __call__(self, server, session, envelope, mechanism, auth_data):
        self.count += 1
        with open(os.path.join(self.folder, "logins"), "w") as out:
            out.write(str(self.count))
        ok = auth_data.login == self.user and auth_data.password == self.password
        # handled=False: the server answers 535 itself instead of leaving the client waiting.
        return AuthResult(success=ok, handled=False, auth_data=auth_data)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--implicit", action="store_true")
    parser.add_argument("--user", default="board")
    parser.add_argument("--password", default="secret")
    args = parser.parse_args()

    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(args.cert, args.key)
    logins = Logins(args.out, args.user, args.password)
    # SMTPUTF8 on, as servers offer it today: international addresses need it.
    common = dict(hostname="127.0.0.1", port=args.port, authenticator=logins, auth_required=True, enable_SMTPUTF8=True)
    if args.implicit:
        # The whole connection is TLS; the server's own TLS-before-login check knows only STARTTLS.
        controller = Controller(Recorder(args.out), ssl_context=context, auth_require_tls=False, **common)
    else:
        controller = Controller(Recorder(args.out), tls_context=context, require_starttls=True, auth_require_tls=True,
                                **common)
    controller.start()
    print("READY", flush=True)
    sys.stdin.read()
    controller.stop()


if __name__ == "__main__":
    main()
