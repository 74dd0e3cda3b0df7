#!/usr/bin/env python3
"""The share of a core a still world map takes in a window.

Starts a virtual display (Xvfb), the scripted game server with the demo
script, and the built client in a window on a fresh root; the client logs in
along the newcomer's road, closes the beginner guide's first step (the hint
of its next step stays) and then holds still on the world map. Once it is
there the client's processor time (every thread's) is read from /proc over
the given seconds' worth of frames (between two screenshots the client
takes, a second after the world map's and that many frames later) and
printed as a share of one core, with the frames a second the client drew
then and its processor time a frame: a client that cannot keep the pace
draws fewer frames and so takes less of a core. The X server's share over
the same time is printed too (it shows the window's frames, and nothing
else draws on its display). The figures are printed only when the client
ran its whole road (its exit status says so); else the script stops with
what the client said.

It measures on both screens (1024x768 and 480x320), each with the frame
skip off (every frame drawn whole and shown) and on (a frame the same as
the one before neither drawn nor shown, a changed one drawn only where it
changed), as K5_FRAME_SKIP sets it; --screen and --skip pick one.

    bench/window_idle.py [--build build] [--seconds 20] [--screen 1024x768] [--skip on|off] [--shot still.png]
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FRAMES_PER_SECOND = 30  # the window's pace

# Login road of the newcomer: account, server list, state, role, world map;
# a tap closes the guide's first step, which any touch closes, and the world
# map is at rest after it. Frame 150 is marked by a screenshot.
ROAD = """\
1 wait 134 1011
1 click 134 1004
1 text idle
2 click 134 1005
2 text idle
10 click 134 1011
11 wait 259 1030
20 click 259 1030
21 wait 136 1003
21 click 136 1003
30 click 136 1017
31 wait 135 1018
33 click 135 1007
33 text Idle Lord
40 click 135 1018
41 wait scene 5
42 wait scene 1
99 wait guide
100 tap {tap_x} {tap_y}
101 wait scene 1
101 wait 102
"""
MARK_FRAME = 150
START_FRAME = MARK_FRAME + 30  # a second on: the screenshot written, the frames back to their pace


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime of every thread


def start_xvfb(work):
    r, w = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=open(f"{work}/xvfb.log", "w"))
    os.close(w)
    display = b""
    while not display.endswith(b"\n"):
        chunk = os.read(r, 16)
        if not chunk:
            raise SystemExit("window_idle: Xvfb did not start")
        display += chunk
    os.close(r)
    return xvfb, ":" + display.decode().strip()


def start_server(work, app):
    scripts = ["--script", f"{HERE}/tests/server/demo.json"]
    demo = f"{HERE}/tests/server/demo"
    for name in sorted(os.listdir(demo)):
        if name.endswith(".json"):
            scripts += ["--script", f"{demo}/{name}"]
    scripts += ["--script", f"{HERE}/tests/server/newcomer.json"]
    log = open(f"{work}/server.log", "w+")
    server = subprocess.Popen([sys.executable, f"{HERE}/tests/server/game_server.py", "--settings",
                               f"{app}/ini/client.ini", *scripts, "--game-port", "0", "--http-port", "0",
                               "--lifetime", "0", "--control", "none"],
                              stdout=log, stderr=open(f"{work}/server.err", "w"))
    for _ in range(200):
        log.seek(0)
        line = log.readline()
        if line.endswith("\n"):
            return server, json.loads(line)["http_port"]
        if server.poll() is not None:
            break
        time.sleep(0.05)
    raise SystemExit("window_idle: the game server did not start (see server.err)")


def measure(args, client, app, screen, skip):
    """Runs the client once; prints and returns its figures."""
    work = tempfile.mkdtemp(prefix="k5idle.")
    children = []
    try:
        xvfb, display = start_xvfb(work)
        children.append(xvfb)
        server, http_port = start_server(work, app)
        children.append(server)
        root = f"{work}/root"
        os.makedirs(f"{root}/Documents")
        os.symlink(app, f"{root}/App")
        url = f"http://127.0.0.1:{http_port}"
        with open(f"{root}/Documents/client.ini", "w") as f:
            f.write("[net]\n" + "".join(f"{k}={url}\n" for k in
                                        ("PassportUrl", "PassportUrlEdition0", "PlatformPassportUrl",
                                         "ServerListUrl")))
        width, height = (int(v) for v in screen.split("x"))
        with open(f"{work}/road.input", "w") as f:
            # The tap that closes the guide's step lands where it does on the large screen, scaled.
            f.write(ROAD.format(tap_x=width // 2, tap_y=height * 600 // 768))
        mark = f"{work}/still.png"
        start, end = f"{work}/start.png", f"{work}/end.png"
        end_frame = START_FRAME + int(args.seconds * FRAMES_PER_SECOND)
        frames = end_frame + 5 * FRAMES_PER_SECOND
        env = dict(os.environ, DISPLAY=display, ALSOFT_DRIVERS="null", K5_FRAME_SKIP="1" if skip else "0")
        game = subprocess.Popen([client, "--root", root, "--screen", screen, "--frames", str(frames),
                                 "--input", f"{work}/road.input",
                                 "--screenshot-at", f"{MARK_FRAME}:{mark}", "--screenshot-at",
                                 f"{START_FRAME}:{start}", "--screenshot-at", f"{end_frame}:{end}"],
                                env=env, stdout=subprocess.DEVNULL, stderr=open(f"{work}/client.err", "w"))
        children.append(game)
        deadline = time.monotonic() + 120
        while not os.path.exists(mark):
            if game.poll() is not None or time.monotonic() > deadline:
                with open(f"{work}/client.err") as err:
                    said = err.read()[-2000:]
                raise SystemExit(f"window_idle: the client did not reach the world map; it said:\n{said}")
            time.sleep(0.01)
        def wait_for(path):
            while not os.path.exists(path):
                if game.poll() is not None:
                    raise SystemExit("window_idle: the client ended before the measured frames")
                time.sleep(0.005)
        wait_for(start)
        tick = os.sysconf("SC_CLK_TCK")
        wall0, cpu0, x0 = time.monotonic(), cpu_ticks(game.pid), cpu_ticks(xvfb.pid)
        wait_for(end)
        wall1, cpu1, x1 = time.monotonic(), cpu_ticks(game.pid), cpu_ticks(xvfb.pid)
        # A step of the road that failed does not stop the client, only
        # its exit status says so: the frames measured would be another's.
        try:
            status = game.wait(timeout=60)
        except subprocess.TimeoutExpired:
            raise SystemExit("window_idle: the client did not end after its frames")
        if status != 0:
            with open(f"{work}/client.err") as err:
                said = err.read()[-2000:]
            raise SystemExit(f"window_idle: the client's road did not go through (status {status}); it said:\n{said}")
        wall, drawn = wall1 - wall0, end_frame - START_FRAME
        share = (cpu1 - cpu0) / tick / wall
        x_share = (x1 - x0) / tick / wall
        print(f"still world map in a window at {screen}, frame skip {'on' if skip else 'off'}: "
              f"{share * 100:.0f} % of one core over {wall:.1f} s, "
              f"{drawn / wall:.1f} frames a second, {(cpu1 - cpu0) / tick / drawn * 1000:.1f} ms a frame; "
              f"the X server showing it: {x_share * 100:.0f} %", flush=True)
        if args.shot:
            shutil.copyfile(mark, args.shot)
        return share
    finally:
        for child in reversed(children):
            if child.poll() is None:
                child.terminate()
            try:
                child.wait(timeout=10)
            except subprocess.TimeoutExpired:
                child.kill()
                child.wait()
        shutil.rmtree(work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default=f"{HERE}/build")
    parser.add_argument("--seconds", type=float, default=20.0)
    parser.add_argument("--screen", choices=("1024x768", "480x320"), help="one screen only")
    parser.add_argument("--skip", choices=("on", "off"), help="the frame skip one way only")
    parser.add_argument("--shot", help="keep the (last measured) world map's screenshot here, to see what was measured")
    args = parser.parse_args()
    args.build = os.path.abspath(args.build)  # the root links to its bundle from elsewhere
    client = f"{args.build}/k5client"
    app = f"{args.build}/bundle/App"
    if not os.path.exists(client) or not os.path.isdir(app):
        raise SystemExit(f"window_idle: build the client and its bundle first ({client})")
    for screen in [args.screen] if args.screen else ["1024x768", "480x320"]:
        for skip in [args.skip == "on"] if args.skip else [False, True]:
            measure(args, client, app, screen, skip)


if __name__ == "__main__":
    main()
