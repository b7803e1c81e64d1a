#!/usr/bin/env python3
"""Fails when an include points up the layers, when code outside src/engine includes SDL, GL or Bullet, when
a file's code is not in its folder's namespace, or when a project class is forward-declared outside a Fwd.h.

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

# Each folder is one namespace (the deepest listed folder holding a file decides); nested helper namespaces
# inside it are fine. docs/ARCHITECTURE.md shows the same table.
NAMESPACES = {
    "app": "App",
    "src/bot": "Game::Bot",
    "src/flow": "Game::States",
    "src/ui": "Game::UI",
    "src/ui/Hud": "Game::UI::Hud",
    "src/gameplay": "Game::Gameplay",
    "src/gameplay/Feedback": "Game::Feedback",
    "src/gameplay/Level": "Game::Level",
    "src/gameplay/Modules": "Game::Modules",
    "src/gameplay/Tutorial": "Game::Tutorial",
    "src/services": "Game::Services",
    "src/publisher": "Game::Publishing",
    "src/game": "Game",
    "src/game/Config": "Game::Config",
    "src/game/Domain": "Game::Domain",
    "src/game/Managers": "Game::Managers",
    "src/core": "Game::Core",
    "src/engine": "Engine",
}
CODE_NOISE = re.compile(r'"(?:[^"\\]|\\.)*"|\'(?:[^\'\\]|\\.)*\'|//.*$')
NAMESPACE_OPEN = re.compile(r"^namespace ([A-Za-z_][\w:]*) \{")
FORWARD = re.compile(r"^(?:template <[^;]*> )?(?:class|struct|enum class|enum) (\w+)(?: : \w+)?;")
DEFINITION = re.compile(r"^(?:template <[^;]*> )?(?:class|struct|enum class|enum) (\w+)\b(?: final)?(?: :[^;]*)? \{")


def layer_of(rel):
    """The layer of a path relative to the root (app/..., src/LAYER/...), or None."""
    parts = rel.split("/")
    if parts[0] == "app":
        return "app"
    if parts[0] == "src" and len(parts) > 2 and parts[1] in LAYERS:
        return parts[1]
    return None


def namespace_of(rel):
    best = None
    for folder, ns in NAMESPACES.items():
        if (rel.startswith(folder + "/")) and (best is None or len(folder) > len(best[0])):
            best = (folder, ns)
    return best


def check_namespaces(root, sources):
    """Every named namespace a file opens is its folder's (or nested in it); project classes are
    forward-declared only in their folder's Fwd.h."""
    problems = []
    texts = {}
    defined = set()
    for rel in sources:
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
            texts[rel] = f.read().splitlines()
        for line in texts[rel]:
            m = DEFINITION.match(line)
            if m:
                defined.add(m.group(1))
    for rel in sources:
        owner = namespace_of(rel)
        if owner is None:
            continue
        folder, ns = owner
        fwd_header = os.path.basename(rel) == "Fwd.h"
        depth = 0  # braces open before this line (strings, characters and comments left out)
        for number, line in enumerate(texts[rel], 1):
            m = NAMESPACE_OPEN.match(line)
            if m and depth == 0 and not (m.group(1) == ns or m.group(1).startswith(ns + "::")):
                problems.append(f"{rel}:{number}: opens namespace {m.group(1)}; code in {folder}/ is in {ns}")
            code = CODE_NOISE.sub("", line)
            if not code.lstrip().startswith("#"):
                depth += code.count("{") - code.count("}")
            m = FORWARD.match(line)
            if m and m.group(1) in defined and not fwd_header:
                problems.append(f"{rel}:{number}: forward-declares {m.group(1)}; include its folder's Fwd.h")
    return problems


def check(root):
    problems = []
    sources = []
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
                if "/include/" not in rel:
                    sources.append(rel)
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
    problems += check_namespaces(root, sources)
    return sorted(problems)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    problems = check(root)
    for p in problems:
        print(p)
    if problems:
        print(f"layer check: {len(problems)} problem(s) (layers: {' -> '.join(LAYERS)})")
        return 1
    print("layer check: every include points down, every folder is its namespace")
    return 0


if __name__ == "__main__":
    sys.exit(main())
