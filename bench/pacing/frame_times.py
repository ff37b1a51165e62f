#!/usr/bin/env python3
"""Summarises a window run's frame times (aerolance --frame-times FILE): the intervals between
presents, the work of each frame (from its start to its last pixel drawn, before it waits for its
time to be presented), and the worst frames with what happened in them."""
import argparse
import sys

LIMITS_MS = (16.7, 20.0, 33.0)


def read_frames(path):
    frames = []
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            if line.startswith("#") or not line.strip():
                continue
            woke, drawn, shown, steps, last_step, images, new_scene = line.split()
            frames.append({"woke": float(woke), "drawn": float(drawn), "shown": float(shown),
                           "steps": int(steps),
                           "step": int(last_step), "images": int(images),
                           "scene": new_scene == "1"})
    return frames


def read_script(path):
    """The touch script's events by step, to name what a frame was fed."""
    events = {}
    if not path:
        return events
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            parts = line.split("#", 1)[0].split()
            if len(parts) >= 2 and parts[0].isdigit():
                events.setdefault(int(parts[0]), []).append(" ".join(parts[1:3]))
    return events


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def distribution(name, values):
    over = "  ".join(f">{limit:g}: {sum(v > limit for v in values)}" for limit in LIMITS_MS)
    print(f"{name:<18} p50 {percentile(values, 0.50):6.2f}  p95 {percentile(values, 0.95):6.2f}"
          f"  p99 {percentile(values, 0.99):6.2f}  max {max(values):6.2f} ms   {over}")


def happened(frame, events):
    what = [f"{frame['steps']} step{'s' if frame['steps'] != 1 else ''} to {frame['step']}"]
    if frame["scene"]:
        what.append("new scene")
    if frame["images"]:
        what.append(f"{frame['images']} images loaded")
    fed = [event for step in range(frame["step"] - frame["steps"] + 1, frame["step"] + 1)
           for event in events.get(step, [])]
    if fed:
        what.append("fed " + ", ".join(fed))
    return "; ".join(what)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("frame_times")
    parser.add_argument("--script", help="the touch script the run replayed")
    parser.add_argument("--skip", type=int, default=1,
                        help="frames left out at the start (the first one loads the game)")
    parser.add_argument("--worst", type=int, default=8)
    arguments = parser.parse_args()
    frames = read_frames(arguments.frame_times)[arguments.skip:]
    if len(frames) < 2:
        sys.exit("too few frames")
    events = read_script(arguments.script)
    for frame, before in zip(frames[1:], frames):
        frame["interval"] = frame["shown"] - before["shown"]
    for frame in frames:
        frame["work"] = frame["drawn"] - frame["woke"]
    paced = frames[1:]
    seconds = (frames[-1]["shown"] - frames[0]["shown"]) / 1000
    print(f"{len(frames)} frames in {seconds:.1f} s ({len(frames) / seconds:.1f} a second)")
    distribution("present interval", [f["interval"] for f in paced])
    distribution("work", [f["work"] for f in frames])
    scene_work = [f["work"] for f in frames if f["scene"] or f["images"]]
    if scene_work:
        print(f"frames that changed scene or loaded images: {len(scene_work)}, "
              f"work over 16.7 ms: {sum(w > 16.7 for w in scene_work)}, worst {max(scene_work):.2f} ms")
    print(f"longest present intervals:")
    for frame in sorted(paced, key=lambda f: -f["interval"])[:arguments.worst]:
        print(f"  {frame['interval']:6.2f} ms after the one before, work {frame['work']:6.2f} ms: "
              f"{happened(frame, events)}")
    print(f"most work:")
    for frame in sorted(frames, key=lambda f: -f["work"])[:arguments.worst]:
        print(f"  {frame['work']:6.2f} ms of work: {happened(frame, events)}")


if __name__ == "__main__":
    main()
