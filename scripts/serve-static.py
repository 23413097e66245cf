#!/usr/bin/env python3
"""Serves a folder over HTTP on 127.0.0.1 with a deep listen queue, so that many parallel
clients are not held up by dropped connection attempts. Usage: serve-static.py PORT FOLDER"""
import functools
import http.server
import sys


class Server(http.server.ThreadingHTTPServer):
    request_queue_size = 256
    daemon_threads = True


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, format, *args):
        pass


def main():
    port, folder = int(sys.argv[1]), sys.argv[2]
    handler = functools.partial(QuietHandler, directory=folder)
    with Server(("127.0.0.1", port), handler) as server:
        server.serve_forever()


if __name__ == "__main__":
    main()
