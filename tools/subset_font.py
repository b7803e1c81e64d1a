#!/usr/bin/python3
"""Cuts the game's CJK font down to the characters its texts use, for the browser download.

Every character in the game's text files (assets' JSON and text, the C++ sources' string literals) and
all of printable ASCII are kept. Run it again when texts change; scripts/build-web.sh does on every build.

usage: tools/subset_font.py OUT.ttf [--font FILE] [--root DIR]
"""
import argparse
import pathlib
import sys

import logging

from fontTools import subset

logging.getLogger("fontTools.subset").setLevel(logging.ERROR)  # tables it drops (FFTM) are not needed

TEXT_SUFFIXES = {".json", ".txt", ".csv", ".cpp", ".h"}
TEXT_FOLDERS = ("assets", "src", "app")
DEFAULT_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"


def used_characters(root):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for folder in TEXT_FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix.lower() in TEXT_SUFFIXES and path.is_file():
                try:
                    text = path.read_text(encoding="utf-8")
                except UnicodeDecodeError as e:
                    sys.exit(f"subset_font: {path} is not UTF-8: {e}")
                chars.update(ch for ch in text if ord(ch) >= 0x80 and ch.isprintable())
    return chars


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out")
    parser.add_argument("--font", default=DEFAULT_FONT)
    parser.add_argument("--root", default=str(pathlib.Path(__file__).resolve().parent.parent))
    args = parser.parse_args()

    chars = used_characters(pathlib.Path(args.root))
    options = subset.Options()
    options.font_number = 0  # the .ttc's regular face, as the engine opens it
    options.hinting = False  # drawn scaled into textures; hints only add bytes
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    font = subset.load_font(args.font, options)
    cmap = font.getBestCmap()
    missing = sorted(ch for ch in chars if ord(ch) not in cmap and ord(ch) >= 0x80)
    sub = subset.Subsetter(options)
    sub.populate(text="".join(sorted(chars)))
    sub.subset(font)
    out = pathlib.Path(args.out)
    out.parent.mkdir(parents=True, exist_ok=True)
    subset.save_font(font, str(out), options)
    print(f"subset_font: {len(chars)} characters ({len(missing)} not in the font) -> {out} "
          f"({out.stat().st_size // 1024} KB)")


if __name__ == "__main__":
    main()
