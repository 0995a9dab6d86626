"""A loopback FTP server for the file transfer tests.

Serves one folder to one user on a free port of 127.0.0.1 and prints the port on its first line.
With --cert and --key the control and data connections may be put under TLS (explicit, AUTH TLS);
with --tls-required as well, a client that does not ask for TLS is refused. --perm sets the user's
rights in the server's letters (a user without "f" cannot rename).
"""

import argparse
import logging
import os
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.log import config_logging
from pyftpdlib.servers import FTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--perm", default="elradfmwMT")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--tls-required", action="store_true")
    args = parser.parse_args()
    config_logging(level=logging.WARNING)

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm=args.perm)
    handler = FTPHandler
    if args.cert:
        from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler

        class EagerTlsData(TLS_DTPHandler):
            """Starts the data connection's handshake as soon as the client connects.

            The server's own data handler waits for the transfer command before it reads, while a
            client may finish its handshake before sending that command; each would wait for the other.
            """

            def __init__(self, sock, cmd_channel):
                super().__init__(sock, cmd_channel)
                if self._ssl_requested and not self._closed:
                    self.modify_ioloop_events(self.ioloop.READ)

            def readable(self):
                # Readable before a transfer command means "disconnected" to the base handler.
                return True if self._ssl_accepting else super().readable()

        handler = TLS_FTPHandler
        handler.dtp_handler = EagerTlsData
        handler.certfile = args.cert
        handler.keyfile = args.key
        handler.tls_control_required = args.tls_required
        handler.tls_data_required = args.tls_required
    handler.authorizer = authorizer
    server = FTPServer(("127.0.0.1", 0), handler)
    print(server.address[1], flush=True)
    # The test ends the server; when the test itself dies, its end of the input pipe closes and the
    # server goes with it.
    threading.Thread(target=exit_when_input_ends, daemon=True).start()
    server.serve_forever(handle_exit=True)


def exit_when_input_ends():
    sys.stdin.read()
    os._exit(0)


if __name__ == "__main__":
    sys.exit(main())
