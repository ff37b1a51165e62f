#!/usr/bin/env python3
"""Plays the real game headless with random touches and reports what went wrong.

Each run writes a touch script of random taps, drags (some leaving the screen), taps on every
known button and a few keys, starts the local time service, runs the game on it and reads its
log for sanitizer reports and crashes. With --capture-every it also saves frames and names the
longest stretch in which the picture stood still (a screen that may not be left).

    tools/monkey/monkey.py --game build/asan/hosts/desktop/aerolance --seeds 1-4 --frames 20000
"""

import argparse
import os
import random
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# Design points of the game's buttons and tap areas, screen by screen.
BUTTONS = [
    (240, 340), (430, 50),                      # start menu: start, settings
    (100, 150), (240, 150), (380, 150),         # settings panel: sound, music, help
    (240, 112),                                 # daily reward: collect
    (62, 30), (420, 31),                        # shop: back, start
    (362, 655), (362, 500), (362, 345), (362, 190),  # shop: buy buttons
    (35, 765), (50, 50), (430, 50), (446, 775),  # battle: pause, bomb, light, shot level
    (240, 540), (240, 330),                     # pause panel: continue, menu
    (340, 290), (140, 290),                     # game over: retry, menu
    (120, 550), (360, 550), (120, 290), (360, 290),  # results: the four cards
    (420, 760), (80, 44),                       # results: close, next battle
]
KEYS = ["left", "right", "up", "down", "primary", "secondary", "pause", "enter", "space", "menu"]

SANITIZER = re.compile(r"ERROR: (Address|Leak|Undefined)Sanitizer|runtime error:|"
                       r"SUMMARY: \w+Sanitizer|Segmentation fault|Assertion .* failed")


def script(seed, frames, back):
    rng = random.Random(seed)
    keys = KEYS + (["back"] if back else [])
    lines = [f"# monkey run, seed {seed}", f"seed {seed}"]
    step = 20
    while step < frames - 20:
        kind = rng.random()
        if kind < 0.45:
            x, y = rng.choice(BUTTONS)
            x, y = x + rng.randint(-8, 8), y + rng.randint(-8, 8)
            hold = rng.randint(1, 8)
            lines += [f"{step} down {x} {y}", f"{step + hold} up {x} {y}"]
            step += hold
        elif kind < 0.6:
            x, y = rng.uniform(-40, 520), rng.uniform(-40, 840)
            lines += [f"{step} down {x:.1f} {y:.1f}", f"{step + 1} up {x:.1f} {y:.1f}"]
            step += 1
        elif kind < 0.9:
            x, y = rng.uniform(0, 480), rng.uniform(0, 800)
            lines.append(f"{step} down {x:.1f} {y:.1f}")
            for _ in range(rng.randint(2, 90)):
                step += 1
                x += rng.uniform(-25, 25)
                y += rng.uniform(-25, 25)
                lines.append(f"{step} move {x:.1f} {y:.1f}")
            step += 1
            lines.append(f"{step} up {x:.1f} {y:.1f}")
        elif kind < 0.93:
            # A finger the game never saw go down, or one that goes down twice.
            x, y = rng.uniform(-40, 520), rng.uniform(-40, 840)
            lines += rng.choice([[f"{step} up {x:.1f} {y:.1f}"], [f"{step} move {x:.1f} {y:.1f}"],
                                 [f"{step} down {x:.1f} {y:.1f}", f"{step + 1} down 240 400",
                                  f"{step + 2} up 240 400"]])
            step += 2
        else:
            key = rng.choice(keys)
            hold = rng.randint(1, 60)
            lines += [f"{step} press {key}", f"{step + hold} release {key}"]
            step += hold
        step += rng.randint(2, 45)
    return "\n".join(lines) + "\n"


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def still_stretch(capture_dir, every):
    """Longest run of identical captured frames, as (frames, first frame)."""
    best, start, run, last = (0, 0), 0, 0, None
    for name in sorted(os.listdir(capture_dir)):
        with open(os.path.join(capture_dir, name), "rb") as png:
            digest = zlib.crc32(png.read())
        frame = int(re.sub(r"\D", "", name) or 0)
        if digest == last:
            run += every
            if run > best[0]:
                best = (run, start)
        else:
            start, run = frame, 0
        last = digest
    return best


def run_one(args, seed, data, work):
    touches = os.path.join(work, f"touches-{seed}.txt")
    with open(touches, "w") as out:
        out.write(script(seed, args.frames, args.back))
    command = [args.game, "--headless", "--frames", str(args.frames), "--seed", str(seed),
               "--data", data, "--config", os.path.join(work, "config"), "--touches", touches,
               "--time-service", args.time_service]
    if args.assets:
        command += ["--assets", args.assets]
    capture = None
    if args.capture_every:
        capture = os.path.join(args.capture_dir or work, f"frames-{seed}")
        shutil.rmtree(capture, ignore_errors=True)
        os.makedirs(capture)
        command += ["--capture-every", str(args.capture_every), "--capture-dir", capture,
                    "--scale", "0.5"]
    began = time.time()
    result = subprocess.run(command, capture_output=True, text=True, errors="replace")
    log = result.stdout + result.stderr
    faults = [line for line in log.splitlines() if SANITIZER.search(line)]
    verdict = "ok" if result.returncode == 0 and not faults else "FAULT"
    print(f"seed {seed}: {verdict}, exit {result.returncode}, {time.time() - began:.0f} s, "
          f"touches {touches}")
    for line in faults[:10]:
        print("    " + line)
    if verdict != "ok":
        with open(os.path.join(work, f"log-{seed}.txt"), "w") as out:
            out.write(log)
        print(f"    log: {os.path.join(work, f'log-{seed}.txt')}")
    if capture:
        frames, first = still_stretch(capture, args.capture_every)
        print(f"    frames in {capture}; longest still picture: {frames} frames from {first}")
    return verdict == "ok"


def seeds(text):
    first, _, last = text.partition("-")
    return range(int(first), int(last or first) + 1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", default=os.path.join(ROOT, "build/asan/hosts/desktop/aerolance"))
    parser.add_argument("--assets", help="the built assets (default: beside the game)")
    parser.add_argument("--seeds", default="1-3", help="a seed or a range, e.g. 1-8")
    parser.add_argument("--frames", type=int, default=20000)
    parser.add_argument("--reuse-data", action="store_true",
                        help="one data folder for every run, not a fresh one each")
    parser.add_argument("--back", action="store_true",
                        help="press the back key too (on the start menu it ends the run early)")
    parser.add_argument("--capture-every", type=int, default=0)
    parser.add_argument("--capture-dir")
    parser.add_argument("--time-service", help="base address (default: start a local service)")
    args = parser.parse_args()

    work = tempfile.mkdtemp(prefix="aerolance-monkey.")
    service = None
    if not args.time_service:
        port = free_port()
        service = subprocess.Popen(
            [sys.executable, os.path.join(ROOT, "tools/timeservice/timeservice.py"),
             "--host", "127.0.0.1", "--port", str(port)],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        args.time_service = f"http://127.0.0.1:{port}/"
        time.sleep(0.5)
    print(f"work folder {work}")
    try:
        good = True
        for seed in seeds(args.seeds):
            name = "data" if args.reuse_data else f"data-{seed}"
            good &= run_one(args, seed, os.path.join(work, name), work)
    finally:
        if service:
            service.terminate()
            service.wait()
    return 0 if good else 1


if __name__ == "__main__":
    sys.exit(main())
