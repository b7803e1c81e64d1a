#!/usr/bin/env python3
"""Composes review mock-ups of the main screens from the rendered sprites.

Not shipped: it checks that the sprites sit together well at the reference
resolution (1080x2340) and that the 9-slice borders stretch cleanly.
Usage: art/mockup.py out.svg  (tools/render_art.sh renders it to art/mockup.png)
"""
import base64
import json
import os
import struct
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
W, H = 1080, 2340


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


def href(path):
    with open(path, "rb") as f:
        return "data:image/png;base64," + base64.b64encode(f.read()).decode()


_cache = {}


def sprite(name):
    if name not in _cache:
        for folder in ("UI", "Icons"):
            p = os.path.join(ROOT, "assets", folder, name + ".png")
            if os.path.exists(p):
                border = None
                j = p[:-4] + ".json"
                if os.path.exists(j):
                    with open(j) as f:
                        border = json.load(f)["border"]
                _cache[name] = (href(p), png_size(p), border)
                break
        else:
            raise FileNotFoundError(name)
    return _cache[name]


def image(name, x, y, w=None, h=None, opacity=1.0):
    data, (iw, ih), _ = sprite(name)
    w = iw if w is None else w
    h = ih if h is None else h
    return f'<image x="{x}" y="{y}" width="{w}" height="{h}" opacity="{opacity}" preserveAspectRatio="none" href="{data}"/>'


def sliced(name, x, y, w, h):
    """Draws a sprite 9-sliced with its border (left, bottom, right, top)."""
    data, (iw, ih), border = sprite(name)
    l, b, r, t = border
    out = []
    cols = [(0, l, x, l), (l, iw - l - r, x + l, w - l - r), (iw - r, r, x + w - r, r)]
    rows = [(0, t, y, t), (t, ih - t - b, y + t, h - t - b), (ih - b, b, y + h - b, b)]
    for sx, sw, dx, dw in cols:
        for sy, sh, dy, dh in rows:
            if sw <= 0 or sh <= 0 or dw <= 0 or dh <= 0:
                continue
            out.append(f'<svg x="{dx}" y="{dy}" width="{dw}" height="{dh}" viewBox="{sx} {sy} {sw} {sh}" '
                       f'preserveAspectRatio="none"><image width="{iw}" height="{ih}" href="{data}"/></svg>')
    return "".join(out)


def text(x, y, s, size=56, fill="#FFFFFF", anchor="middle", stroke="#5A3A1E"):
    return (f'<text x="{x}" y="{y}" font-family="DejaVu Sans" font-weight="bold" font-size="{size}" '
            f'text-anchor="{anchor}" fill="{fill}" stroke="{stroke}" stroke-width="{size / 6:.1f}" '
            f'paint-order="stroke" stroke-linejoin="round">{s}</text>')


def wall():
    return ('<defs><linearGradient id="wall" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FBE3C4"/>'
            '<stop offset="1" stop-color="#F2C89A"/></linearGradient></defs>'
            f'<rect width="{W}" height="{H}" fill="url(#wall)"/>')


def shelves():
    out = []
    colors = ["#FF6B8A", "#4FB3FF", "#8BEA6A", "#FFC928", "#B48CFF", "#FF9A1F"]
    for row in range(4):
        y = 560 + row * 380
        for col in range(2):
            x = 70 + col * 490
            out.append(f'<rect x="{x}" y="{y}" width="450" height="300" rx="18" fill="#C98A4B" stroke="#8E5A2B" stroke-width="8"/>')
            out.append(f'<rect x="{x + 14}" y="{y + 14}" width="422" height="240" rx="10" fill="#8E5A2B" fill-opacity="0.35"/>')
            for k in range(3):
                c = colors[(row * 2 + col + k * (row % 2)) % len(colors)]
                out.append(f'<rect x="{x + 30 + k * 140}" y="{y + 60}" width="110" height="190" rx="26" fill="{c}" stroke="#5A3A1E" stroke-width="6"/>')
            out.append(f'<rect x="{x - 10}" y="{y + 250}" width="470" height="56" rx="14" fill="#B9793F" stroke="#6E4220" stroke-width="6"/>')
    return "".join(out)


def counter(icon, value, x, y, w=260):
    return (sliced("CounterPill", x, y, w, 100) + image(icon, x - 20, y - 14, 128, 128)
            + text(x + w / 2 + 40, y + 70, value, 52))


def gameplay():
    return "".join([
        wall(), shelves(),
        sliced("TopBar", 0, 0, W, 300),
        text(W / 2, 250, "LEVEL 5", 58),
        counter("StarIcon", "24", 60, 90), counter("TimerIcon", "1:45", 410, 90), counter("CashIcon", "350", 760, 90),
        image("SettingsButton", 40, 320), image("ShopButton", 880, 320),
        image("ToolSlot", W / 2 - 100, 2080), image("HintIcon", W / 2 - 64, 2110),
        image("Badge", W / 2 + 50, 2070), text(W / 2 + 90, 2128, "3", 44),
        image("TutorialHand", 600, 900),
    ])


def overlay():
    return f'<rect width="{W}" height="{H}" fill="#1E1008" fill-opacity="0.6"/>'


def level_complete():
    return "".join([
        wall(), shelves(), overlay(),
        sliced("Panel", 70, 560, 940, 1260),
        image("Shine", W / 2 - 380, 700, 760, 760),
        image("StarLarge", W / 2 - 330, 860, 160, 160), image("StarLarge", W / 2 + 170, 860, 160, 160),
        f'<rect x="{W / 2 - 150}" y="{930}" width="300" height="300" rx="60" fill="#FF6B8A" stroke="#5A3A1E" stroke-width="10"/>',
        sliced("Ribbon", 20, 470, 1040, 256),
        text(W / 2, 625, "LEVEL COMPLETE", 72),
        text(W / 2, 1470, "PREMIUM ITEM LOCKED!", 56, "#FFC928"),
        sliced("ButtonPurple", 190, 1540, 700, 170), image("AdsIcon", 240, 1555, 110, 110),
        text(W / 2 + 40, 1645, "UNLOCK", 64),
        sliced("ButtonGreen", 240, 1880, 600, 180), text(W / 2, 1990, "NEXT", 72),
    ])


def settings():
    rows = []
    for i, (icon, label, toggle) in enumerate([("VibrationIcon", "VIBRATION", "ToggleOn"),
                                               ("MusicOnIcon", "MUSIC", "ToggleOff")]):
        y = 900 + i * 220
        rows += [sliced("PanelInset", 150, y, 780, 190), image(icon, 170, y + 15),
                 text(350, y + 115, label, 52, "#5A3A1E", "start", "#FFF7E6"), image(toggle, 700, y + 40)]
    return "".join([
        wall(), shelves(), overlay(),
        sliced("Panel", 90, 620, 900, 1000),
        sliced("Ribbon", 90, 540, 900, 256), text(W / 2, 690, "SETTINGS", 72),
        image("CloseButton", 880, 560),
        *rows,
        sliced("ButtonGrey", 290, 1390, 500, 160), text(W / 2, 1492, "RESET", 60),
    ])


def splash():
    return "".join([
        image("SplashBackground", 0, 0, W, H),
        image("Shine", W / 2 - 600, 500, 1200, 1200, 0.6),
        image("Logo", 28, 720),
        sliced("ProgressFrame", 140, 1900, 800, 80),
        '<svg x="140" y="1900" width="520" height="80">', sliced("ProgressFill", 0, 0, 800, 80), "</svg>",
        text(W / 2, 2060, "LOADING...", 48),
    ])


def main():
    scale = 0.4
    screens = [gameplay(), level_complete(), settings(), splash()]
    gap = 40
    sw, sh = int(W * scale), int(H * scale)
    total_w = len(screens) * sw + (len(screens) + 1) * gap
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{total_w}" height="{sh + 2 * gap}">',
             f'<rect width="100%" height="100%" fill="#2B1A10"/>']
    for i, s in enumerate(screens):
        x = gap + i * (sw + gap)
        parts.append(f'<svg x="{x}" y="{gap}" width="{sw}" height="{sh}" viewBox="0 0 {W} {H}">{s}</svg>')
    parts.append("</svg>")
    with open(sys.argv[1], "w") as f:
        f.write("".join(parts))


if __name__ == "__main__":
    main()
