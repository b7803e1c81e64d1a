#!/usr/bin/env python3
"""Draws the desktop icon into packaging/icons/: a wooden shelf holding a soda can, an apple and a donut.

One drawing makes every file: PNGs at the hicolor theme sizes and scalable.svg. Sizes below 48 pixels
leave out the small details (stripes, sprinkles, leaf vein), and those below 32 zoom in on the goods,
so the shapes stay readable.
Needs the Debian package python3-cairo (scripts/setup.sh installs it); run from the repository root:
/usr/bin/python3 tools/make_icon.py
"""
import math
import os

import cairo

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "packaging", "icons")
SIZES = [16, 22, 24, 32, 48, 64, 128, 256, 512]
UNITS = 512  # the drawing's own coordinate system


def rgb(hex_colour, alpha=1.0):
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255 for i in (0, 2, 4)) + (alpha,)


def rounded_rect(cr, x, y, w, h, r):
    cr.new_sub_path()
    cr.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    cr.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    cr.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    cr.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    cr.close_path()


def linear(x0, y0, x1, y1, *stops):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for offset, colour in stops:
        g.add_color_stop_rgba(offset, *colour)
    return g


def ellipse(cr, cx, cy, rx, ry):
    cr.save()
    cr.translate(cx, cy)
    cr.scale(rx, ry)
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()


def background(cr):
    rounded_rect(cr, 32, 32, 448, 448, 96)
    cr.set_source(linear(0, 32, 0, 480, (0, rgb("#fff1dc")), (1, rgb("#f6c48e"))))
    cr.fill_preserve()
    cr.set_line_width(6)
    cr.set_source_rgba(*rgb("#c98a4b", 0.55))
    cr.stroke()


def cabinet(cr):
    wood = linear(0, 0, 512, 0, (0, rgb("#b8733a")), (0.5, rgb("#d99658")), (1, rgb("#b8733a")))
    # Back wall, a little shadowed under the top beam.
    cr.rectangle(84, 116, 344, 244)
    cr.set_source(linear(0, 116, 0, 360, (0, rgb("#f3d9b5")), (0.25, rgb("#fcebd2")), (1, rgb("#f8dfbd"))))
    cr.fill()
    # Posts and top beam.
    for x in (60, 428):
        rounded_rect(cr, x, 92, 24, 316, 6)
        cr.set_source(wood)
        cr.fill()
    rounded_rect(cr, 60, 84, 392, 36, 10)
    cr.set_source(linear(0, 84, 0, 120, (0, rgb("#e2a366")), (1, rgb("#b06a33"))))
    cr.fill()


def plank(cr):
    # Top face the goods stand on, then the lit front edge.
    cr.move_to(84, 344)
    cr.line_to(428, 344)
    cr.line_to(444, 364)
    cr.line_to(68, 364)
    cr.close_path()
    cr.set_source_rgba(*rgb("#e8b07a"))
    cr.fill()
    rounded_rect(cr, 60, 362, 392, 40, 10)
    cr.set_source(linear(0, 362, 0, 402, (0, rgb("#f0b978")), (1, rgb("#b8733a"))))
    cr.fill()


def shadow(cr, cx, w):
    ellipse(cr, cx, 354, w / 2, 9)
    cr.set_source_rgba(0.35, 0.18, 0.05, 0.28)
    cr.fill()


def can(cr, detail):
    x, w, top, bottom = 94, 78, 200, 352
    shadow(cr, x + w / 2, w + 8)
    body = linear(x, 0, x + w, 0, (0, rgb("#1c6fc2")), (0.35, rgb("#4fb0ff")), (0.6, rgb("#2b8ae6")),
                  (1, rgb("#175fa8")))
    cr.rectangle(x, top, w, bottom - top)
    ellipse(cr, x + w / 2, bottom, w / 2, 10)
    cr.set_source(body)
    cr.fill()
    if detail:
        for y, h, colour in ((262, 14, "#ffffff"), (276, 14, "#e53945"), (290, 14, "#ffffff")):
            cr.rectangle(x, y, w, h)
            cr.set_source_rgba(*rgb(colour, 0.95))
            cr.fill()
    else:
        cr.rectangle(x, 266, w, 30)
        cr.set_source_rgba(*rgb("#e53945"))
        cr.fill()
    # Lid: a silver ellipse with a darker rim.
    ellipse(cr, x + w / 2, top, w / 2, 12)
    cr.set_source(linear(x, 0, x + w, 0, (0, rgb("#9aa7b4")), (0.4, rgb("#eef3f7")), (1, rgb("#8d99a6"))))
    cr.fill()
    if detail:
        ellipse(cr, x + w / 2, top, w / 2 - 8, 7)
        cr.set_source_rgba(*rgb("#6f7c89", 0.6))
        cr.set_line_width(3)
        cr.stroke()


def apple(cr, detail):
    cx, cy, r = 238, 300, 50
    shadow(cr, cx, 104)
    # Two lobes make the apple's shoulders.
    cr.arc(cx - 15, cy - 6, r - 6, 0, 2 * math.pi)
    cr.new_sub_path()
    cr.arc(cx + 15, cy - 6, r - 6, 0, 2 * math.pi)
    cr.new_sub_path()
    ellipse(cr, cx, cy + 10, r - 2, r - 8)
    g = cairo.RadialGradient(cx - 22, cy - 24, 6, cx, cy, r + 26)
    g.add_color_stop_rgba(0, *rgb("#ff8a80"))
    g.add_color_stop_rgba(0.35, *rgb("#ec3b3b"))
    g.add_color_stop_rgba(1, *rgb("#a3161c"))
    cr.set_source(g)
    cr.set_fill_rule(cairo.FILL_RULE_WINDING)
    cr.fill()
    # Stem and leaf.
    cr.move_to(cx, cy - 44)
    cr.curve_to(cx - 2, cy - 70, cx + 4, cy - 84, cx + 12, cy - 92)
    cr.set_line_width(10)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.set_source_rgba(*rgb("#6b3d1f"))
    cr.stroke()
    cr.move_to(cx + 8, cy - 72)
    cr.curve_to(cx + 22, cy - 104, cx + 58, cy - 104, cx + 70, cy - 92)
    cr.curve_to(cx + 58, cy - 66, cx + 26, cy - 62, cx + 8, cy - 72)
    cr.set_source(linear(cx, cy - 104, cx + 70, cy - 64, (0, rgb("#7bd957")), (1, rgb("#2f9a3a"))))
    cr.fill()
    if detail:
        cr.move_to(cx + 12, cy - 73)
        cr.curve_to(cx + 30, cy - 86, cx + 48, cy - 90, cx + 64, cy - 90)
        cr.set_line_width(3)
        cr.set_source_rgba(*rgb("#1f6e28", 0.7))
        cr.stroke()
        ellipse(cr, cx - 26, cy - 18, 10, 15)
        cr.set_source_rgba(1, 1, 1, 0.35)
        cr.fill()


def donut(cr, detail):
    cx, cy, r, hole = 364, 296, 56, 17
    shadow(cr, cx, 96)

    def ring(radius):
        cr.new_path()
        cr.arc(cx, cy, radius, 0, 2 * math.pi)
        cr.new_sub_path()
        cr.arc_negative(cx, cy, hole, 2 * math.pi, 0)

    ring(r)
    cr.set_source(linear(0, cy - r, 0, cy + r, (0, rgb("#f2bd78")), (1, rgb("#c27b35"))))
    cr.fill()
    # Frosting with a wavy edge.
    cr.new_path()
    waves = 9
    for i in range(73):
        a = 2 * math.pi * i / 72
        rr = r - 9 + 4 * math.sin(a * waves)
        (cr.move_to if i == 0 else cr.line_to)(cx + rr * math.cos(a), cy + rr * math.sin(a))
    cr.close_path()
    cr.new_sub_path()
    cr.arc_negative(cx, cy, hole + 7, 2 * math.pi, 0)
    g = cairo.RadialGradient(cx - 20, cy - 24, 4, cx, cy, r)
    g.add_color_stop_rgba(0, *rgb("#ffc2de"))
    g.add_color_stop_rgba(1, *rgb("#e4559a"))
    cr.set_source(g)
    cr.fill()
    if detail:
        colours = ["#ffffff", "#ffe45c", "#5cc8ff", "#7be07b", "#ffffff", "#ff8a3d"]
        cr.set_line_width(5)
        cr.set_line_cap(cairo.LINE_CAP_ROUND)
        for i in range(12):
            a = 2 * math.pi * (i + 0.3) / 12
            rr = hole + 16 + (i % 3) * 7
            x, y = cx + rr * math.cos(a), cy + rr * math.sin(a)
            t = a + 0.9 + (i % 2) * 0.8
            cr.move_to(x - 5 * math.cos(t), y - 5 * math.sin(t))
            cr.line_to(x + 5 * math.cos(t), y + 5 * math.sin(t))
            cr.set_source_rgba(*rgb(colours[i % len(colours)]))
            cr.stroke()


def draw(cr, detail, small=False):
    background(cr)
    if small:
        # The tiniest sizes zoom in on the goods; the frame's edges are cut by the background.
        rounded_rect(cr, 32, 32, 448, 448, 96)
        cr.clip()
        cr.translate(256, 256)
        cr.scale(1.18, 1.18)
        cr.translate(-256, -262)
    cr.translate(0, 12)  # the shelf sits a little below the middle, like a cabinet on the floor
    cabinet(cr)
    plank(cr)
    can(cr, detail)
    apple(cr, detail)
    donut(cr, detail)


def main():
    os.makedirs(OUT, exist_ok=True)
    for size in SIZES:
        surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
        cr = cairo.Context(surface)
        cr.scale(size / UNITS, size / UNITS)
        draw(cr, detail=size >= 48, small=size < 32)
        surface.write_to_png(os.path.join(OUT, f"{size}.png"))
    svg = cairo.SVGSurface(os.path.join(OUT, "scalable.svg"), UNITS, UNITS)
    if hasattr(svg, "set_document_unit"):
        svg.set_document_unit(cairo.SVGUnit.PX)
    draw(cairo.Context(svg), detail=True)
    svg.finish()


if __name__ == "__main__":
    main()
