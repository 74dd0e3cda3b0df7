#!/usr/bin/env python3
"""Update responders and an HTTP file server for the resource updater's tests.

Start: update_server.py --config FILE
The config is JSON:
  {"servers": [SERVER, ...], "files": "DIR"}
where each SERVER is one of
  {"replies": {"VERSION": "TEXT", "*": "TEXT"}}  answer the version sent
  {"reply_hex": "HEX"}                           answer these bytes whatever is asked
  {"refuse": true}                               a port nobody listens on
  {"silent": true}                               accept, read, never answer
In a TEXT, "{http}" stands for "127.0.0.1:<http port>".

HTTP paths (files come from DIR):
  /files/NAME     the file, with its length
  /nolength/NAME  the file without a length (the connection's end ends it)
  /slow/NAME      the file with its length, in small pieces with pauses
  /redirect/NAME  a redirect to /files/NAME
Anything else is 404.

The first line on stdout is {"event": "ready", "ports": [...], "http_port": N};
then one JSON line per query ({"event": "query", "server": i, "version": V})
and per HTTP request ({"event": "get", "path": P}). The server stops when
stdin closes.
"""

import argparse
import json
import os
import socket
import socketserver
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

LOCK = threading.Lock()


def emit(event):
    with LOCK:
        sys.stdout.write(json.dumps(event) + "\n")
        sys.stdout.flush()


class Responder(threading.Thread):
    def __init__(self, index, spec, http_port):
        super().__init__(daemon=True)
        self.index = index
        self.spec = spec
        self.http = "127.0.0.1:%d" % http_port
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.sock.bind(("127.0.0.1", 0))
        self.port = self.sock.getsockname()[1]
        if spec.get("refuse"):
            self.sock.close()
            self.sock = None
        else:
            self.sock.listen(8)

    def answer(self, version):
        if "reply_hex" in self.spec:
            return bytes.fromhex(self.spec["reply_hex"])
        replies = self.spec.get("replies", {})
        text = replies.get(version, replies.get("*", ""))
        return text.replace("{http}", self.http).encode()

    def run(self):
        if self.sock is None:
            return
        while True:
            conn, _ = self.sock.accept()
            threading.Thread(target=self.serve, args=(conn,), daemon=True).start()

    def serve(self, conn):
        with conn:
            conn.settimeout(5)
            try:
                version = conn.recv(255).decode("utf-8", "replace")
            except OSError:
                return
            emit({"event": "query", "server": self.index, "version": version})
            if self.spec.get("silent"):
                time.sleep(10)
                return
            conn.sendall(self.answer(version))


class FileServer(ThreadingHTTPServer):
    daemon_threads = True

    def server_bind(self):
        # The base class looks the host's full name up, which can take
        # seconds without a name server; loopback needs no name.
        socketserver.TCPServer.server_bind(self)
        self.server_name, self.server_port = self.server_address[:2]


def make_handler(files):
    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.0"

        def log_message(self, *args):
            pass

        def send_file(self, name, length=True, slow=False):
            path = os.path.join(files, os.path.basename(name))
            if not os.path.isfile(path):
                self.send_error(404)
                return
            with open(path, "rb") as f:
                data = f.read()
            self.send_response(200)
            self.send_header("Content-Type", "application/zip")
            if length:
                self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            if not slow:
                self.wfile.write(data)
                return
            for i in range(0, len(data), 512):
                try:
                    self.wfile.write(data[i:i + 512])
                    self.wfile.flush()
                except OSError:
                    return
                time.sleep(0.05)

        def do_GET(self):
            emit({"event": "get", "path": self.path})
            parts = self.path.split("/", 2)
            kind, name = (parts[1], parts[2]) if len(parts) == 3 else ("", "")
            if kind == "files":
                self.send_file(name)
            elif kind == "nolength":
                self.send_file(name, length=False)
            elif kind == "slow":
                self.send_file(name, slow=True)
            elif kind == "redirect":
                self.send_response(302)
                self.send_header("Location", "/files/" + name)
                self.send_header("Content-Length", "0")
                self.end_headers()
            else:
                self.send_error(404)

    return Handler


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--config", required=True)
    args = parser.parse_args()
    with open(args.config) as f:
        config = json.load(f)
    httpd = FileServer(("127.0.0.1", 0), make_handler(config.get("files", ".")))
    threading.Thread(target=httpd.serve_forever, daemon=True).start()
    http_port = httpd.server_address[1]
    responders = [Responder(i, spec, http_port) for i, spec in enumerate(config.get("servers", []))]
    for r in responders:
        r.start()
    emit({"event": "ready", "ports": [r.port for r in responders], "http_port": http_port})
    sys.stdin.read()


if __name__ == "__main__":
    main()
