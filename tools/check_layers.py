#!/usr/bin/env python3
"""Fails when an include points up the layers, or when code outside src/engine includes SDL, GL or Bullet.

Layers, top to bottom (an include may only point down this list, or stay in its own layer):
    app -> bot -> flow -> ui -> gameplay -> services -> publisher -> game -> core -> engine
Usage: tools/check_layers.py [ROOT]   (ROOT defaults to the repository holding this script)
"""
import os
import re
import sys

LAYERS = ["app", "bot", "flow", "ui", "gameplay", "services", "publisher", "game", "core", "engine"]
ENGINE_ONLY = re.compile(r"^(SDL|SDL2/|epoxy/|GL/|GLES|EGL/|bullet/|btBullet|Bullet|LinearMath/|emscripten)")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of(rel):
    """The layer of a path relative to the root (app/..., src/LAYER/...), or None."""
    parts = rel.split("/")
    if parts[0] == "app":
        return "app"
    if parts[0] == "src" and len(parts) > 2 and parts[1] in LAYERS:
        return parts[1]
    return None


def check(root):
    problems = []
    for top in ("app", "src"):
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp", ".inl")):
                    continue
                path = os.path.join(folder, name)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                own = layer_of(rel)
                if own is None:
                    continue
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = m.group(2)
                        if own != "engine" and ENGINE_ONLY.match(target):
                            problems.append(f"{rel}:{number}: {own} includes <{target}>; only src/engine may")
                            continue
                        if m.group(1) != '"':
                            continue
                        first = target.split("/")[0]
                        if first not in LAYERS or first == "app":
                            continue
                        if LAYERS.index(first) < LAYERS.index(own):
                            problems.append(f"{rel}:{number}: {own} includes \"{target}\" from the higher layer {first}")
    return sorted(problems)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    problems = check(root)
    for p in problems:
        print(p)
    if problems:
        print(f"layer check: {len(problems)} include(s) point the wrong way (layers: {' -> '.join(LAYERS)})")
        return 1
    print("layer check: every include points down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
