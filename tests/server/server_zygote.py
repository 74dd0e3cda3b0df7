#!/usr/bin/env python3
"""Starts scripted game servers for one run of a test program, each a fork of
this process.

The interpreter's start and the server's imports cost more than most of the
tests that use a server; a test program runs many such tests one after
another, each in a fresh process. This process imports the server once and
forks a fresh one per request, so every test still gets a server of its own
that has seen nothing of the tests before it.

Start: server_zygote.py --socket PATH --runner-pid N
It listens on the Unix socket PATH (sequenced packets), writes one line
{"event": "ready"} to stdout once it does, and ends when the process N (the
test runner) ends.

A request is one packet: the server's arguments as a JSON list (as
game_server.py takes them on its command line) with three descriptors
attached: the server's stdin, stdout and stderr. The answer is one packet,
the server's process id as text ("-1" when the request was malformed). The
server is this process's child; it is reaped here, and its end shows on a
pidfd of its id.
"""
import argparse
import codecs
import gc
import json
import os
import select
import signal
import socket
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import game_server  # noqa: E402  (after the path it is found on)


def run_server(args, fds):
    """In the forked child: the request's descriptors become stdin, stdout
    and stderr, and the server runs as it would from its command line."""
    for target, fd in enumerate(fds):
        os.dup2(fd, target)
        os.close(fd)
    sys.stdin = open(0, "r", encoding="utf-8", closefd=False)
    sys.stdout = open(1, "w", encoding="utf-8", closefd=False)
    sys.stderr = open(2, "w", encoding="utf-8", closefd=False)
    signal.signal(signal.SIGCHLD, signal.SIG_DFL)
    try:
        game_server.main(args)
    finally:
        sys.stdout.flush()
        sys.stderr.flush()
        os._exit(0)


def serve_request(listener, runner, conn):
    with conn:
        try:
            message, fds, _, _ = socket.recv_fds(conn, 1 << 20, 3)
        except OSError:
            return
        try:
            args = json.loads(message.decode("utf-8"))
            valid = (isinstance(args, list) and all(isinstance(a, str) for a in args)
                     and len(fds) == 3)
        except ValueError:
            valid = False
        if not valid:
            for fd in fds:
                os.close(fd)
            conn.send(b"-1")
            return
        pid = os.fork()
        if pid == 0:
            listener.close()
            os.close(runner)
            conn.close()
            run_server(args, fds)
        for fd in fds:
            os.close(fd)
        conn.send(str(pid).encode())


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--socket", required=True)
    parser.add_argument("--runner-pid", type=int, required=True)
    options = parser.parse_args()

    try:
        runner = os.pidfd_open(options.runner_pid)
    except OSError:
        return  # the runner is gone already
    # Servers are reaped as they end; nobody here waits for them.
    signal.signal(signal.SIGCHLD, signal.SIG_IGN)
    try:
        os.unlink(options.socket)
    except FileNotFoundError:
        pass
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET)
    listener.bind(options.socket)
    listener.listen(8)
    sys.stdout.write(json.dumps({"event": "ready"}) + "\n")
    sys.stdout.flush()
    # The test that started this process ends long before it does: nothing
    # of that test's output may be held open here.
    quiet = os.open(os.devnull, os.O_WRONLY)
    os.dup2(quiet, 1)
    os.dup2(quiet, 2)
    os.close(quiet)

    # What every server does first is done once here, so that each fork
    # starts with it: the argument parser's messages and patterns, and the
    # text codec the cipher's table is read with. The objects made so far
    # are set aside from the collector, whose passes would otherwise write
    # to (and so copy) every page of them in each server.
    game_server.parse_args([])
    codecs.lookup("latin-1")
    gc.freeze()
    while True:
        readable, _, _ = select.select([listener, runner], [], [])
        if runner in readable:
            break
        try:
            conn, _ = listener.accept()
        except OSError:
            continue
        serve_request(listener, runner, conn)
    listener.close()
    try:
        os.unlink(options.socket)
    except OSError:
        pass


if __name__ == "__main__":
    main()
