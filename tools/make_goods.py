#!/usr/bin/env python3
"""Writes the goods' meshes, templates and configs under assets/ from the shapes below.

Every good stands on its origin (y = 0 is the shelf top), faces the camera along -z and fits the slot
box: at most 0.66 wide, 0.56 deep and 0.80 tall. A good may be turned about y as a whole (`yaw`, degrees)
so boxy goods show a front and a side. Run from the repository root: python3 tools/make_goods.py
"""
import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")

MAX_W, MAX_D, MAX_H = 0.66, 0.56, 0.80

# ---- rotations in the engine's convention (glm::quat from Euler degrees, applied to each part) ----


def quat_from_euler(deg):
    x, y, z = (math.radians(a) * 0.5 for a in deg)
    cx, cy, cz = math.cos(x), math.cos(y), math.cos(z)
    sx, sy, sz = math.sin(x), math.sin(y), math.sin(z)
    return (cx * cy * cz + sx * sy * sz, sx * cy * cz - cx * sy * sz, cx * sy * cz + sx * cy * sz,
            cx * cy * sz - sx * sy * cz)


def quat_mul(a, b):
    aw, ax, ay, az = a
    bw, bx, by, bz = b
    return (aw * bw - ax * bx - ay * by - az * bz, aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx, aw * bz + ax * by - ay * bx + az * bw)


def euler_from_quat(q):
    w, x, y, z = q
    pitch = math.atan2(2 * (y * z + w * x), w * w - x * x - y * y + z * z)
    yaw = math.asin(max(-1.0, min(1.0, -2 * (x * z - w * y))))
    roll = math.atan2(2 * (x * y + w * z), w * w + x * x - y * y - z * z)
    return [math.degrees(pitch), math.degrees(yaw), math.degrees(roll)]


def rotate(q, v):
    w, x, y, z = q
    p = quat_mul(quat_mul(q, (0.0, v[0], v[1], v[2])), (w, -x, -y, -z))
    return [p[1], p[2], p[3]]


# ---- parts ----


def part(shape, color, pos=(0, 0, 0), rot=None, scale=None, **kw):
    p = {"shape": shape}
    p.update(kw)
    p["color"] = color
    p["position"] = list(pos)
    if rot:
        p["rotation"] = list(rot)
    if scale is not None:
        p["scale"] = list(scale) if isinstance(scale, (list, tuple)) else [scale] * 3
    return p


def cyl(r, h, color, pos, rot=None, scale=None, seg=28, top=None):
    kw = {"radius": r, "height": h, "segments": seg}
    if top is not None:
        kw = {"radiusBottom": r, "radiusTop": top, "height": h, "segments": seg}
    return part("cylinder", color, pos, rot, scale, **kw)


def box(size, color, pos, rot=None):
    return part("box", color, pos, rot, size=list(size))


def rbox(size, radius, color, pos, rot=None):
    return part("roundedBox", color, pos, rot, size=list(size), radius=radius)


# Small parts get fewer segments: a wall can show a hundred goods at once.
def detail(size):
    return 24 if size >= 0.15 else 16 if size >= 0.06 else 10


def sph(r, color, pos, scale=None, rot=None, seg=None, rings=None):
    seg = seg or detail(r * max(scale) if isinstance(scale, (list, tuple)) else r)
    rings = rings or max(6, seg * 2 // 3)
    return part("sphere", color, pos, rot, scale, radius=r, segments=seg, rings=rings)


def cap(r, h, color, pos, rot=None, scale=None, seg=None):
    seg = seg or detail(r * 2)
    return part("capsule", color, pos, rot, scale, radius=r, height=h, segments=seg, rings=max(4, seg // 3))


def tor(r, t, color, pos, rot=None, scale=None, seg=None, tseg=None):
    seg = seg or (32 if r >= 0.12 else 20)
    tseg = tseg or (12 if t >= 0.05 else 8 if t >= 0.02 else 6)
    return part("torus", color, pos, rot, scale, radius=r, tubeRadius=t, segments=seg, tubeSegments=tseg)


def cone(r, h, color, pos, rot=None, scale=None, seg=24):
    return part("cone", color, pos, rot, scale, radius=r, height=h, segments=seg)


def lathe(profile, color, pos=(0, 0, 0), rot=None, scale=None, seg=32):
    return part("lathe", color, pos, rot, scale, profile=[list(p) for p in profile], segments=seg)


def ring_of(n, radius, y, make, start=0.0):
    """n copies of make(x, z, angle_degrees) around the y axis."""
    out = []
    for k in range(n):
        a = start + 2 * math.pi * k / n
        out.append(make(radius * math.cos(a), radius * math.sin(a), math.degrees(a)))
    return out


def arc_capsules(center, radius, a0, a1, n, thick, color, z=0.0, taper=1.0):
    """A curved tube in the xy plane made of n capsules along an arc (angles in degrees)."""
    out = []
    for k in range(n):
        t0 = math.radians(a0 + (a1 - a0) * k / n)
        t1 = math.radians(a0 + (a1 - a0) * (k + 1) / n)
        p0 = (center[0] + radius * math.cos(t0), center[1] + radius * math.sin(t0))
        p1 = (center[0] + radius * math.cos(t1), center[1] + radius * math.sin(t1))
        mid = ((p0[0] + p1[0]) / 2, (p0[1] + p1[1]) / 2)
        length = math.hypot(p1[0] - p0[0], p1[1] - p0[1])
        ang = math.degrees(math.atan2(p1[1] - p0[1], p1[0] - p0[0])) - 90.0
        r = thick * (1.0 - (1.0 - taper) * abs(k + 0.5 - n / 2) / (n / 2))
        out.append(cap(r, length + 2 * r, color, (mid[0], mid[1], z), rot=(0, 0, ang)))
    return out


# ---- palette ----

GOLD, GOLD_LIGHT, GOLD_DEEP = "#F4C542", "#FFE08A", "#D9A21B"
PEARL, RUBY, SAPPHIRE, EMERALD, AMETHYST = "#FFF4E6", "#E0245E", "#2F6FE4", "#17B978", "#9B5DE5"
WHITE, INK = "#FFFFFF", "#2B2233"

# ---- the goods, in config order: the first eight are the defaults every player owns ----

GOODS = []


def good(name, premium=False, yaw=0.0, scale=1.0, offset=(0, 0, 0)):
    def wrap(fn):
        parts = fn()
        for p in parts:
            p["position"] = [a + b for a, b in zip(p["position"], offset)]
        GOODS.append({"name": name, "premium": premium, "yaw": yaw, "scale": scale, "parts": parts})
        return fn
    return wrap


@good("SodaCan", yaw=15)
def _():
    return [
        lathe([(0, 0), (0.15, 0), (0.19, 0.025), (0.2, 0.07), (0.2, 0.49), (0.175, 0.55), (0.16, 0.575),
               (0, 0.575)], "#2EA7E0"),
        cyl(0.203, 0.16, WHITE, (0, 0.3, 0)),
        cyl(0.205, 0.05, "#FF5A5F", (0, 0.3, 0)),
        tor(0.155, 0.016, "#D8DEE6", (0, 0.575, 0)),
        cyl(0.15, 0.012, "#C3CAD3", (0, 0.576, 0)),
        rbox((0.07, 0.014, 0.1), 0.006, "#E9EDF2", (0, 0.588, -0.04)),
    ]


@good("MilkCarton", yaw=28)
def _():
    return [
        box((0.36, 0.44, 0.36), WHITE, (0, 0.22, 0)),
        box((0.362, 0.14, 0.362), "#3A86FF", (0, 0.12, 0)),
        box((0.2546, 0.2546, 0.35), "#3A86FF", (0, 0.44, 0), rot=(0, 0, 45)),
        box((0.03, 0.07, 0.35), "#2F6FD6", (0, 0.63, 0)),
        sph(0.07, "#FFFFFF", (0, 0.3, -0.182), scale=(1, 0.75, 0.15)),
        sph(0.035, "#FFD23F", (0, 0.3, -0.19), scale=(1, 1, 0.2)),
    ]


@good("WaterBottle", yaw=0)
def _():
    prof = [(0, 0), (0.13, 0), (0.16, 0.03), (0.165, 0.1), (0.15, 0.17), (0.165, 0.24), (0.165, 0.44),
            (0.15, 0.5), (0.1, 0.6), (0.065, 0.66), (0.065, 0.7), (0, 0.7)]
    return [
        lathe(prof, "#9ADCF7"),
        cyl(0.168, 0.12, "#1F7AE0", (0, 0.32, 0)),
        cyl(0.17, 0.025, WHITE, (0, 0.32, 0)),
        cyl(0.075, 0.09, "#0F4C9E", (0, 0.735, 0), seg=20),
        tor(0.075, 0.012, "#0F4C9E", (0, 0.7, 0), seg=20),
    ]


@good("Apple")
def _():
    prof = [(0, 0.03), (0.08, 0.0), (0.17, 0.04), (0.24, 0.14), (0.255, 0.26), (0.23, 0.38), (0.16, 0.45),
            (0.08, 0.44), (0, 0.41)]
    return [
        lathe(prof, "#E0312B"),
        sph(0.07, "#FF8A80", (-0.09, 0.33, -0.17), scale=(1, 1.2, 0.4)),
        cap(0.018, 0.14, "#6B3E1E", (0.01, 0.47, 0), rot=(0, 0, -12)),
        sph(0.075, "#4CAF50", (0.08, 0.5, 0), scale=(1, 0.35, 0.6), rot=(0, 0, 25)),
    ]


@good("CheeseWedge", yaw=-10, offset=(-0.12, 0, 0))
def _():
    # An isosceles prism on its long side: the tip points right, the rind is on the left.
    return [
        cyl(0.25, 0.4, "#FFC93C", (0.03, 0.21, 0), rot=(90, 0, 0), scale=(1.5, 1, 0.95), seg=3),
        sph(0.055, "#E0A526", (-0.08, 0.19, -0.2), scale=(1, 1, 0.25)),
        sph(0.035, "#E0A526", (0.08, 0.13, -0.2), scale=(1, 1, 0.25)),
        sph(0.03, "#E0A526", (-0.15, 0.3, -0.2), scale=(1, 1, 0.25)),
        sph(0.025, "#E0A526", (0.17, 0.19, -0.2), scale=(1, 1, 0.25)),
        sph(0.03, "#E0A526", (-0.2, 0.11, -0.2), scale=(1, 1, 0.25)),
    ]


@good("Donut", offset=(0, -0.03, 0))
def _():
    tilt = (-68, 0, 0)
    parts = [
        tor(0.165, 0.095, "#E3A857", (0, 0.28, 0), rot=tilt, seg=36, tseg=14),
        tor(0.165, 0.085, "#FF6FAE", (0, 0.29, -0.03), rot=tilt, scale=(1.02, 0.8, 1.02), seg=36, tseg=14),
    ]
    colors = ["#FFFFFF", "#FFD23F", "#3EC1D3", "#7AE582", "#9B5DE5", "#FF8C42"]
    q = quat_from_euler(tilt)
    for k in range(12):
        a = 2 * math.pi * (k + 0.3) / 12
        rr = 0.165 + (0.03 if k % 2 else -0.025)
        local = [rr * math.cos(a), 0.08, rr * math.sin(a)]
        w = rotate(q, local)
        parts.append(cap(0.012, 0.05, colors[k % len(colors)], (w[0], 0.29 + w[1], -0.03 + w[2]),
                         rot=(0, 0, (k * 47) % 180)))
    return parts


@good("Cupcake")
def _():
    return [
        cyl(0.15, 0.22, "#5BC0EB", (0, 0.11, 0), top=0.2, seg=16),
        tor(0.2, 0.025, "#3FA7D6", (0, 0.22, 0), seg=24),
        tor(0.16, 0.07, "#FFF1F7", (0, 0.27, 0)),
        tor(0.11, 0.065, "#FFE3EF", (0, 0.36, 0)),
        sph(0.1, "#FFF1F7", (0, 0.42, 0), scale=(1, 0.9, 1)),
        sph(0.06, "#E63946", (0, 0.53, 0)),
        cap(0.008, 0.08, "#5C3D2E", (0.02, 0.6, 0), rot=(0, 0, -25)),
    ]


@good("RubberDuck", yaw=-25, scale=0.95)
def _():
    return [
        sph(0.2, "#FFD60A", (0.03, 0.16, 0), scale=(1.25, 0.8, 1.0)),
        sph(0.06, "#FFD60A", (0.26, 0.25, 0), scale=(1.0, 1.2, 0.9), rot=(0, 0, -30)),
        sph(0.13, "#FFD60A", (-0.11, 0.38, 0)),
        sph(0.065, "#FF8C1A", (-0.25, 0.36, 0), scale=(1.3, 0.45, 1.0)),
        sph(0.022, INK, (-0.17, 0.43, -0.1)),
        sph(0.022, INK, (-0.17, 0.43, 0.1)),
        sph(0.09, "#F5C400", (0.06, 0.2, -0.15), scale=(1.3, 0.7, 0.4)),
    ]


@good("KetchupBottle")
def _():
    prof = [(0, 0), (0.14, 0), (0.17, 0.03), (0.175, 0.12), (0.165, 0.4), (0.14, 0.5), (0.09, 0.56),
            (0.07, 0.58), (0, 0.58)]
    return [
        lathe(prof, "#D62828"),
        cyl(0.178, 0.14, "#FFF3D6", (0, 0.24, 0)),
        sph(0.045, "#D62828", (0, 0.24, -0.175), scale=(1, 1, 0.2)),
        sph(0.02, "#4CAF50", (0.02, 0.285, -0.18), scale=(1.4, 0.6, 0.2)),
        cyl(0.085, 0.12, WHITE, (0, 0.64, 0), top=0.06),
        cyl(0.025, 0.04, WHITE, (0, 0.72, 0)),
    ]


@good("JamJar")
def _():
    prof = [(0, 0), (0.18, 0), (0.21, 0.03), (0.215, 0.08), (0.215, 0.32), (0.19, 0.36), (0.18, 0.38),
            (0, 0.38)]
    parts = [
        lathe(prof, "#8E2C8E"),
        cyl(0.218, 0.12, "#FFF8E7", (0, 0.2, 0)),
        sph(0.05, "#C2185B", (0, 0.2, -0.215), scale=(1, 0.8, 0.2)),
        cyl(0.2, 0.07, "#E63946", (0, 0.415, 0)),
    ]
    # Gingham cloth over the lid: white dots round the rim.
    parts += ring_of(10, 0.2, 0.41, lambda x, z, a: sph(0.03, WHITE, (x, 0.42, z), scale=(1, 0.7, 1)))
    parts.append(sph(0.15, "#E63946", (0, 0.45, 0), scale=(1, 0.3, 1)))
    return parts


@good("CerealBox", yaw=24)
def _():
    return [
        box((0.44, 0.66, 0.18), "#FF9F1C", (0, 0.33, 0)),
        box((0.446, 0.12, 0.186), "#E63946", (0, 0.58, 0)),
        sph(0.1, WHITE, (0, 0.2, -0.09), scale=(1.3, 0.7, 0.15)),
        sph(0.03, "#C77B30", (-0.05, 0.26, -0.1), scale=(1, 1, 0.4)),
        sph(0.03, "#C77B30", (0.04, 0.27, -0.1), scale=(1, 1, 0.4)),
        sph(0.03, "#C77B30", (0.0, 0.3, -0.1), scale=(1, 1, 0.4)),
        sph(0.06, "#FFE066", (0.1, 0.43, -0.09), scale=(1, 1, 0.15)),
    ]


@good("BananaBunch", offset=(0, -0.05, 0))
def _():
    parts = []
    for k, (dx, dz, c) in enumerate([(-0.07, 0.06, "#FFD93D"), (0.0, 0.0, "#FFE45C"), (0.07, -0.06, "#FFD93D")]):
        parts += arc_capsules((0.3 + dx, 0.5), 0.42, 195 - k * 4, 255 - k * 2, 4, 0.058, c, z=dz, taper=0.7)
    parts.append(cap(0.035, 0.12, "#6B4226", (0.0, 0.56, 0.0), rot=(0, 0, 30)))
    parts.append(sph(0.04, "#6B4226", (-0.04, 0.6, 0.0)))
    return parts


@good("WatermelonSlice")
def _():
    # A triangle pointing down with the rind on top.
    parts = [
        cyl(0.26, 0.14, "#FF4D6D", (0, 0.26, 0), rot=(90, 0, -90), scale=(1.0, 1, 1.1), seg=3),
        cap(0.045, 0.5, "#2E8B57", (0, 0.43, 0), rot=(0, 0, 90), scale=(1, 1, 1.6)),
        cap(0.028, 0.47, "#B8F2C2", (0, 0.395, -0.01), rot=(0, 0, 90), scale=(1, 1, 2.2)),
    ]
    for (x, y) in [(-0.1, 0.31), (0.0, 0.3), (0.1, 0.31), (-0.05, 0.2), (0.05, 0.2), (0.0, 0.1)]:
        parts.append(sph(0.018, INK, (x, y, -0.075), scale=(0.7, 1, 0.4)))
    return parts


@good("Teapot", yaw=0, scale=0.96)
def _():
    return [
        sph(0.2, "#2BB3A3", (0, 0.2, 0), scale=(1.05, 0.9, 1.05)),
        cyl(0.12, 0.03, "#239C8E", (0, 0.015, 0)),
        cyl(0.1, 0.05, "#2BB3A3", (0, 0.37, 0), top=0.07),
        sph(0.035, "#FFD23F", (0, 0.42, 0)),
        cyl(0.045, 0.22, "#2BB3A3", (-0.25, 0.25, 0), rot=(0, 0, 55), top=0.025),
        tor(0.09, 0.025, "#239C8E", (0.21, 0.22, 0), rot=(90, 0, 0)),
        tor(0.185, 0.02, "#FFD23F", (0, 0.3, 0), seg=32),
        sph(0.05, WHITE, (-0.05, 0.2, -0.19), scale=(1, 1, 0.2)),
    ]


@good("CoffeeMug", yaw=-15)
def _():
    return [
        lathe([(0, 0), (0.15, 0), (0.165, 0.02), (0.17, 0.38), (0.15, 0.38), (0.15, 0.33), (0, 0.33)],
              "#F25F5C"),
        cyl(0.172, 0.06, WHITE, (0, 0.2, 0)),
        cyl(0.15, 0.01, "#6F4E37", (0, 0.345, 0)),
        tor(0.09, 0.03, "#F25F5C", (0.19, 0.2, 0), rot=(90, 0, 0)),
        sph(0.04, WHITE, (-0.04, 0.12, -0.165), scale=(1, 0.8, 0.2)),
    ]


@good("PottedCactus")
def _():
    return [
        cyl(0.13, 0.2, "#D9733B", (0, 0.1, 0), top=0.17),
        cyl(0.18, 0.05, "#C4622D", (0, 0.225, 0)),
        cyl(0.16, 0.01, "#5C4033", (0, 0.252, 0)),
        cap(0.09, 0.44, "#2A9D55", (0, 0.44, 0)),
        cap(0.05, 0.18, "#2A9D55", (-0.15, 0.45, 0), rot=(0, 0, 15)),
        cap(0.045, 0.12, "#2A9D55", (-0.105, 0.37, 0), rot=(0, 0, 90)),
        cap(0.045, 0.16, "#2A9D55", (0.15, 0.5, 0), rot=(0, 0, -10)),
        cap(0.04, 0.1, "#2A9D55", (0.11, 0.43, 0), rot=(0, 0, 90)),
        sph(0.05, "#FF70A6", (0, 0.66, 0), scale=(1, 0.7, 1)),
        sph(0.025, "#FFD23F", (0, 0.69, 0)),
    ]


@good("IceCreamCone")
def _():
    parts = [
        cone(0.14, 0.4, "#E8B86D", (0, 0.2, 0), rot=(180, 0, 0)),
        tor(0.14, 0.02, "#D49A4A", (0, 0.4, 0)),
        sph(0.15, "#A8E6CF", (0, 0.48, 0)),
        sph(0.12, "#FF8FB1", (0.01, 0.63, 0)),
        sph(0.04, "#D62828", (0.02, 0.76, 0)),
    ]
    for y, r in [(0.3, 0.104), (0.2, 0.07), (0.1, 0.036)]:
        parts.append(tor(r, 0.008, "#C58940", (0, y, 0), seg=20, tseg=6))
    return parts


@good("ToyCar", yaw=22, scale=0.96)
def _():
    parts = [
        rbox((0.6, 0.16, 0.3), 0.06, "#F94144", (0, 0.16, 0)),
        rbox((0.32, 0.16, 0.27), 0.07, "#F94144", (0.02, 0.29, 0)),
        box((0.1, 0.1, 0.005), "#BDE0FE", (-0.05, 0.3, -0.136)),
        box((0.1, 0.1, 0.005), "#BDE0FE", (0.09, 0.3, -0.136)),
        box((0.005, 0.1, 0.19), "#BDE0FE", (-0.138, 0.3, 0)),
        sph(0.032, "#FFE066", (-0.3, 0.18, -0.09), scale=(0.5, 1, 1)),
        sph(0.032, "#FFE066", (-0.3, 0.18, 0.09), scale=(0.5, 1, 1)),
        box((0.01, 0.03, 0.2), "#D0D6DE", (-0.302, 0.12, 0)),
    ]
    for x in (-0.19, 0.19):
        for z in (-0.14, 0.14):
            parts.append(cyl(0.08, 0.055, INK, (x, 0.08, z), rot=(90, 0, 0)))
            parts.append(cyl(0.04, 0.06, "#D0D6DE", (x, 0.08, z), rot=(90, 0, 0)))
    return parts


@good("GiftBox", yaw=20)
def _():
    return [
        rbox((0.4, 0.34, 0.4), 0.02, "#2EC4B6", (0, 0.17, 0)),
        rbox((0.44, 0.07, 0.44), 0.02, "#20A39E", (0, 0.37, 0)),
        box((0.08, 0.41, 0.41), "#FF4D6D", (0, 0.206, 0)),
        box((0.45, 0.075, 0.08), "#FF4D6D", (0, 0.37, 0)),
        box((0.41, 0.34, 0.08), "#FF4D6D", (0, 0.17, 0)),
        tor(0.07, 0.03, "#FF4D6D", (-0.07, 0.46, 0), rot=(90, 0, 35), scale=(1, 1, 0.7)),
        tor(0.07, 0.03, "#FF4D6D", (0.07, 0.46, 0), rot=(90, 0, -35), scale=(1, 1, 0.7)),
        sph(0.04, "#E63956", (0, 0.42, 0)),
    ]


@good("Lightbulb")
def _():
    return [
        cyl(0.07, 0.03, "#4A4E69", (0, 0.015, 0)),
        cyl(0.085, 0.13, "#B8BEC9", (0, 0.095, 0)),
        tor(0.087, 0.012, "#9AA1AD", (0, 0.06, 0), seg=20),
        tor(0.087, 0.012, "#9AA1AD", (0, 0.1, 0), seg=20),
        tor(0.087, 0.012, "#9AA1AD", (0, 0.14, 0), seg=20),
        lathe([(0.085, 0.16), (0.1, 0.22), (0.17, 0.32), (0.215, 0.42), (0.22, 0.5), (0.19, 0.6),
               (0.11, 0.665), (0, 0.68)], "#FFF3A3"),
        sph(0.05, WHITE, (-0.08, 0.5, -0.17), scale=(0.8, 1.2, 0.3)),
        cap(0.012, 0.16, "#FFB703", (0, 0.32, 0)),
    ]


@good("TeddyHead")
def _():
    brown, light = "#A0673A", "#E4B98B"
    return [
        sph(0.23, brown, (0, 0.24, 0), scale=(1.05, 1, 0.9)),
        sph(0.085, brown, (-0.18, 0.44, 0.02)),
        sph(0.085, brown, (0.18, 0.44, 0.02)),
        sph(0.05, light, (-0.18, 0.44, -0.05), scale=(1, 1, 0.5)),
        sph(0.05, light, (0.18, 0.44, -0.05), scale=(1, 1, 0.5)),
        sph(0.1, light, (0, 0.17, -0.17), scale=(1.1, 0.8, 0.6)),
        sph(0.035, INK, (0, 0.2, -0.23), scale=(1.3, 0.9, 0.8)),
        sph(0.025, INK, (-0.08, 0.3, -0.19)),
        sph(0.025, INK, (0.08, 0.3, -0.19)),
        tor(0.06, 0.02, "#E63946", (0, 0.055, -0.15), rot=(90, 0, 0), scale=(1, 1, 0.6)),
    ]


@good("Candle")
def _():
    return [
        cyl(0.22, 0.035, "#C9A227", (0, 0.0175, 0)),
        tor(0.2, 0.02, "#B08A1E", (0, 0.035, 0)),
        cyl(0.1, 0.44, "#B388EB", (0, 0.255, 0), seg=24),
        sph(0.035, "#9B6CD9", (0.1, 0.44, -0.02), scale=(0.6, 1.3, 0.6)),
        sph(0.03, "#9B6CD9", (-0.09, 0.4, -0.04), scale=(0.6, 1.4, 0.6)),
        cap(0.006, 0.05, INK, (0, 0.49, 0)),
        sph(0.045, "#FF9F1C", (0, 0.56, 0), scale=(1, 1.6, 1)),
        sph(0.025, "#FFE066", (0, 0.545, -0.01), scale=(1, 1.5, 1)),
    ]


# ---- premium goods: gold, pearls and gems ----


@good("Crown", premium=True)
def _():
    parts = [
        cyl(0.22, 0.16, GOLD, (0, 0.08, 0), top=0.25, seg=32),
        tor(0.222, 0.02, GOLD_LIGHT, (0, 0.021, 0), seg=32),
        sph(0.2, "#B5173D", (0, 0.19, 0), scale=(1, 0.85, 1)),
        sph(0.045, RUBY, (0, 0.09, -0.235), scale=(1, 1.2, 0.5)),
        sph(0.032, SAPPHIRE, (-0.13, 0.09, -0.19), scale=(1, 1, 0.5)),
        sph(0.032, EMERALD, (0.13, 0.09, -0.19), scale=(1, 1, 0.5)),
        sph(0.05, GOLD, (0, 0.36, 0)),
        sph(0.03, PEARL, (0, 0.42, 0)),
    ]
    def point(x, z, a):
        return [cone(0.06, 0.16, GOLD, (x, 0.23, z)), sph(0.03, PEARL, (x, 0.32, z))]
    for ps in ring_of(7, 0.225, 0.23, point, start=-math.pi / 2):
        parts += ps
    return parts


@good("Trophy", premium=True)
def _():
    return [
        rbox((0.3, 0.08, 0.22), 0.02, "#5C3D2E", (0, 0.04, 0)),
        rbox((0.22, 0.03, 0.16), 0.01, GOLD_DEEP, (0, 0.095, 0)),
        lathe([(0.0, 0.1), (0.1, 0.1), (0.04, 0.14), (0.03, 0.28), (0.06, 0.31), (0.15, 0.38),
               (0.19, 0.5), (0.2, 0.62), (0.17, 0.62), (0.0, 0.6)], GOLD),
        tor(0.2, 0.015, GOLD_LIGHT, (0, 0.62, 0)),
        tor(0.08, 0.02, GOLD, (-0.21, 0.5, 0), rot=(90, 0, 0), scale=(1, 1, 1.2)),
        tor(0.08, 0.02, GOLD, (0.21, 0.5, 0), rot=(90, 0, 0), scale=(1, 1, 1.2)),
        sph(0.045, RUBY, (0, 0.48, -0.185), scale=(1, 1, 0.45)),
        box((0.12, 0.03, 0.005), GOLD_LIGHT, (0, 0.045, -0.112)),
    ]


@good("DiamondRing", premium=True)
def _():
    return [
        rbox((0.44, 0.16, 0.34), 0.07, "#3D2C8D", (0, 0.08, 0)),
        box((0.03, 0.02, 0.2), "#2A1F66", (0, 0.155, 0)),
        tor(0.13, 0.03, GOLD, (0, 0.3, 0), rot=(80, 0, 0), seg=36),
        cyl(0.05, 0.04, GOLD_DEEP, (0, 0.445, 0), seg=12),
        cone(0.085, 0.09, "#BDEFFF", (0, 0.485, 0), rot=(180, 0, 0), seg=8),
        cyl(0.085, 0.05, "#DDF7FF", (0, 0.555, 0), top=0.05, seg=8),
        sph(0.018, WHITE, (-0.03, 0.56, -0.06)),
    ]


@good("GoldenEgg", premium=True)
def _():
    egg = [(0, 0.1), (0.1, 0.115), (0.16, 0.16), (0.19, 0.24), (0.19, 0.34), (0.165, 0.45), (0.11, 0.53),
           (0.05, 0.565), (0, 0.57)]
    return [
        sph(0.24, "#C1121F", (0, 0.085, 0), scale=(1, 0.35, 1)),
        tor(0.2, 0.035, GOLD_DEEP, (0, 0.08, 0)),
        lathe(egg, GOLD),
        tor(0.19, 0.02, "#FFFFFF", (0, 0.3, 0), seg=32),
        sph(0.035, SAPPHIRE, (0, 0.3, -0.19), scale=(1, 1, 0.5)),
        sph(0.025, RUBY, (-0.11, 0.3, -0.155), scale=(1, 1, 0.5)),
        sph(0.025, RUBY, (0.11, 0.3, -0.155), scale=(1, 1, 0.5)),
        sph(0.04, GOLD_LIGHT, (-0.07, 0.42, -0.13), scale=(0.8, 1.2, 0.4)),
    ]


@good("CrystalBall", premium=True)
def _():
    parts = [
        cyl(0.19, 0.06, "#5A3E2B", (0, 0.03, 0)),
        cyl(0.14, 0.09, GOLD, (0, 0.105, 0), top=0.1),
        tor(0.12, 0.022, GOLD_LIGHT, (0, 0.15, 0)),
        sph(0.22, "#B8A6FF", (0, 0.36, 0)),
        sph(0.12, "#E6DDFF", (0.03, 0.34, 0.02)),
        sph(0.05, WHITE, (-0.09, 0.45, -0.17), scale=(1, 1.2, 0.5)),
        sph(0.02, WHITE, (0.08, 0.28, -0.19)),
    ]
    parts += ring_of(4, 0.13, 0.17, lambda x, z, a: cone(0.03, 0.12, GOLD, (x, 0.2, z), rot=(0, 0, 0)),
                     start=math.pi / 4)
    return parts


@good("TreasureChest", premium=True, yaw=20)
def _():
    wood, dark = "#8B5A2B", "#6B4226"
    parts = [
        box((0.5, 0.24, 0.32), wood, (0, 0.12, 0)),
        # The lid stops short of the box's sides: caps in the same plane as the sides would flicker.
        cyl(0.16, 0.488, dark, (0, 0.24, 0), rot=(0, 0, 90), scale=(1, 1, 1), seg=24),
        box((0.04, 0.25, 0.33), GOLD, (-0.18, 0.125, 0)),
        box((0.04, 0.25, 0.33), GOLD, (0.18, 0.125, 0)),
        cyl(0.163, 0.04, GOLD, (-0.18, 0.24, 0), rot=(0, 0, 90)),
        cyl(0.163, 0.04, GOLD, (0.18, 0.24, 0), rot=(0, 0, 90)),
        box((0.502, 0.03, 0.322), GOLD_DEEP, (0, 0.235, 0)),
        rbox((0.08, 0.1, 0.03), 0.01, GOLD_LIGHT, (0, 0.22, -0.165)),
        sph(0.018, INK, (0, 0.21, -0.182)),
    ]
    for (x, z, s) in [(-0.06, -0.13, 0.9), (0.05, -0.15, 1.0), (0.12, -0.12, 0.8)]:
        parts.append(cyl(0.045 * s, 0.015, GOLD_LIGHT, (x, 0.407 - 0.01, z + 0.13), rot=(0, 0, 10)))
    parts.append(sph(0.04, RUBY, (-0.1, 0.4, 0.02)))
    parts.append(sph(0.035, EMERALD, (0.1, 0.405, 0.03)))
    return parts


@good("PerfumeFlask", premium=True)
def _():
    return [
        sph(0.2, "#FF85C0", (0, 0.2, 0), scale=(1, 1, 0.65), seg=8, rings=6),
        sph(0.13, "#FFC2E2", (0, 0.21, -0.02), scale=(1, 1, 0.7), seg=8, rings=6),
        cyl(0.05, 0.06, GOLD, (0, 0.41, 0), seg=16),
        tor(0.055, 0.012, GOLD_LIGHT, (0, 0.44, 0), seg=16),
        sph(0.075, GOLD, (0, 0.5, 0), seg=10, rings=8),
        sph(0.03, PEARL, (0, 0.59, 0)),
        cap(0.015, 0.16, "#C9184A", (0.1, 0.38, 0), rot=(0, 0, 30)),
        sph(0.03, "#C9184A", (0.14, 0.31, 0)),
    ]


# ---- later additions (appended, so the IDs above never change) ----


@good("Nigiri", yaw=-20, scale=1.2)
def _():
    parts = [
        cap(0.12, 0.46, "#FBF7EE", (0, 0.11, 0), rot=(0, 0, 90), scale=(1, 0.9, 0.85)),
        rbox((0.5, 0.07, 0.24), 0.03, "#FF8A5B", (0, 0.225, 0)),
        box((0.012, 0.074, 0.244), "#FFD2BC", (-0.12, 0.226, 0)),
        box((0.012, 0.074, 0.244), "#FFD2BC", (0.0, 0.226, 0)),
        box((0.012, 0.074, 0.244), "#FFD2BC", (0.12, 0.226, 0)),
        box((0.09, 0.3, 0.255), "#1F3A2E", (0.05, 0.13, 0)),
    ]
    return parts


@good("Lipstick", yaw=10)
def _():
    return [
        cyl(0.12, 0.3, INK, (0, 0.15, 0), seg=24),
        cyl(0.125, 0.03, "#C9CED6", (0, 0.3, 0), seg=24),
        cyl(0.09, 0.12, "#C9CED6", (0, 0.37, 0), seg=24),
        cyl(0.075, 0.16, "#E5383B", (0, 0.5, 0), seg=24),
        sph(0.075, "#E5383B", (0, 0.58, 0), scale=(1, 0.9, 1)),
        cone(0.076, 0.1, "#E5383B", (0.0, 0.63, 0), rot=(0, 0, 35), scale=(1, 1, 1)),
        sph(0.03, WHITE, (-0.04, 0.52, -0.07), scale=(0.6, 1.4, 0.4)),
    ]


@good("Pineapple")
def _():
    parts = [lathe([(0, 0.0), (0.1, 0.01), (0.17, 0.06), (0.2, 0.16), (0.2, 0.3), (0.17, 0.4), (0.1, 0.46),
                    (0, 0.47)], "#F4A422")]
    for row, y in enumerate((0.08, 0.17, 0.26, 0.35)):
        rr = [0.17, 0.205, 0.205, 0.175][row]
        parts += ring_of(9, rr, y, lambda x, z, a: sph(0.022, "#B86E10", (x, y, z), scale=(1, 1, 0.6),
                                                           rot=(0, -a, 0)), start=row * 0.35)
    for k, (ax, az) in enumerate(((0, 0), (25, 0), (-25, 0), (0, 25), (0, -25), (40, 30), (-40, -30))):
        parts.append(cone(0.05, 0.26 - 0.03 * (k > 2), "#3BA55C", (0, 0.55, 0), rot=(ax, 0, az)))
    return parts


@good("GoldenBell", premium=True)
def _():
    return [
        lathe([(0.0, 0.04), (0.23, 0.04), (0.22, 0.08), (0.17, 0.14), (0.15, 0.25), (0.14, 0.36), (0.11, 0.43),
               (0.05, 0.46), (0, 0.465)], GOLD),
        tor(0.228, 0.022, GOLD_LIGHT, (0, 0.05, 0), seg=32),
        sph(0.05, GOLD_DEEP, (0, 0.055, 0)),
        tor(0.045, 0.014, GOLD, (0, 0.5, 0), rot=(90, 0, 0), seg=16),
        sph(0.055, RUBY, (-0.07, 0.42, -0.1), scale=(1.3, 0.8, 0.7), rot=(0, 0, 25)),
        sph(0.055, RUBY, (0.07, 0.42, -0.1), scale=(1.3, 0.8, 0.7), rot=(0, 0, -25)),
        sph(0.03, "#B5173D", (0, 0.41, -0.12)),
        sph(0.04, GOLD_LIGHT, (-0.07, 0.28, -0.13), scale=(0.7, 1.4, 0.4)),
        sph(0.02, PEARL, (0.08, 0.2, -0.16)),
    ]


# ---- output ----


def apply_scale(parts, k):
    if k == 1.0:
        return parts
    out = []
    for p in parts:
        p = dict(p)
        p["position"] = [v * k for v in p["position"]]
        p["scale"] = [v * k for v in p.get("scale", [1, 1, 1])]
        out.append(p)
    return out


def apply_yaw(parts, yaw):
    if not yaw:
        return parts
    qy = quat_from_euler((0, yaw, 0))
    out = []
    for p in parts:
        p = dict(p)
        p["position"] = rotate(qy, p["position"])
        p["rotation"] = euler_from_quat(quat_mul(qy, quat_from_euler(p.get("rotation", (0, 0, 0)))))
        out.append(p)
    return out


def rounded(v):
    if isinstance(v, float):
        r = round(v, 4)
        return 0 if r == 0 else r
    if isinstance(v, list):
        return [rounded(x) for x in v]
    if isinstance(v, dict):
        return {k: rounded(x) for k, x in v.items()}
    return v


def mesh_text(parts):
    lines = ",\n    ".join(json.dumps(rounded(p), separators=(", ", ": ")) for p in parts)
    return '{\n  "parts": [\n    ' + lines + "\n  ]\n}\n"


def replace_member(text, key, value):
    """Replaces one top-level member's value in a JSON text, leaving every other byte as it is."""
    at = text.index('"' + key + '"')
    start = text.index(":", at) + 1
    while text[start] in " \t\r\n":
        start += 1
    _, end = json.JSONDecoder().raw_decode(text, start)
    line_start = text.rfind("\n", 0, at) + 1
    indent = " " * (at - line_start)
    body = json.dumps(value, indent=2, ensure_ascii=False).replace("\n", "\n" + indent)
    return text[:start] + body + text[end:]


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def local_extent(p):
    """Half size and centre of a part's primitive before its own transform."""
    s = p["shape"]
    if s in ("box", "roundedBox"):
        h = [v / 2 for v in p["size"]]
        return h, [0, 0, 0]
    if s == "cylinder":
        rr = max(p.get("radiusBottom", p.get("radius", 0.5)), p.get("radiusTop", p.get("radius", 0.5)))
        return [rr, p["height"] / 2, rr], [0, 0, 0]
    if s in ("cone", "capsule"):
        return [p["radius"], p["height"] / 2, p["radius"]], [0, 0, 0]
    if s == "sphere":
        return [p["radius"]] * 3, [0, 0, 0]
    if s == "torus":
        a = p["radius"] + p["tubeRadius"]
        return [a, p["tubeRadius"], a], [0, 0, 0]
    if s == "lathe":
        rr = max(q[0] for q in p["profile"])
        ys = [q[1] for q in p["profile"]]
        return [rr, (max(ys) - min(ys)) / 2, rr], [0, (max(ys) + min(ys)) / 2, 0]
    raise ValueError(s)


def local_points(p):
    s = p["shape"]
    if s == "cylinder":
        n = int(p.get("segments", 24))
        rb = p.get("radiusBottom", p.get("radius", 0.5))
        rt = p.get("radiusTop", p.get("radius", 0.5))
        hh = p["height"] / 2
        pts = []
        for k in range(n):
            a = 2 * math.pi * k / n
            pts += [[rb * math.cos(a), -hh, rb * math.sin(a)], [rt * math.cos(a), hh, rt * math.sin(a)]]
        return pts
    if s == "torus":
        pts = []
        for k in range(32):
            a = 2 * math.pi * k / 32
            for rr, y in ((p["radius"] + p["tubeRadius"], 0), (p["radius"], p["tubeRadius"]), (p["radius"], -p["tubeRadius"])):
                pts.append([rr * math.cos(a), y, rr * math.sin(a)])
        return pts
    h, c = local_extent(p)
    return [[c[0] + sx * h[0], c[1] + sy * h[1], c[2] + sz * h[2]] for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)]


def bounds(parts):
    lo, hi = [1e9] * 3, [-1e9] * 3
    for p in parts:
        sc = p.get("scale", [1, 1, 1])
        q = quat_from_euler(p.get("rotation", (0, 0, 0)))
        for pt in local_points(p):
                    v = [pt[0] * sc[0], pt[1] * sc[1], pt[2] * sc[2]]
                    w = rotate(q, v)
                    for k in range(3):
                        w[k] += p["position"][k]
                        lo[k], hi[k] = min(lo[k], w[k]), max(hi[k], w[k])
    return lo, hi




def template(name, parts):
    lo, hi = bounds(parts)
    # The collider is only used when a good is thrown; a box a little inside the loose bounds is enough.
    size = [round(min(hi[k] - lo[k], [MAX_W, MAX_H, MAX_D][k]) * 0.92, 3) for k in range(3)]
    center = [round((hi[0] + lo[0]) / 2, 3), round(size[1] / 2 / 0.92 * 0.92 + max(lo[1], 0), 3),
              round((hi[2] + lo[2]) / 2, 3)]
    return {
        "name": name,
        "components": [
            {"type": "GoodView", "Collider": "", "Rigidbody": "",
             "ThrustX": [-40, 40], "ThrustY": [140, 220], "ThrustZ": [-90, -40],
             "TorqueX": [-6, 6], "TorqueY": [-6, 6], "TorqueZ": [-6, 6]},
            {"type": "MeshRenderer", "mesh": "Meshes/Goods/" + name, "material": "Materials/Goods/GoodsMaterial",
             "blobShadow": 0.45},
            {"type": "BoxCollider", "enabled": False, "center": center, "size": size},
            {"type": "Rigidbody", "isKinematic": True, "mass": 1},
        ],
    }


def gallery(goods, columns=5):
    """A debug scene that shows every kind in a grid on small boards, premium kinds on the last rows."""
    dx, dy = 0.86, 1.0
    rows = (len(goods) + columns - 1) // columns
    top = (rows - 1) * dy / 2
    objects = [
        {"name": "Main Camera", "tag": "MainCamera",
         "transform": {"position": [0, 0.75, -11.2], "rotation": [3, 0, 0]},
         "components": [{"type": "Camera", "fieldOfView": 40, "nearClipPlane": 0.3, "farClipPlane": 40,
                         "backgroundColor": "#F3DFC1"}]},
        {"name": "Directional Light", "transform": {"rotation": [42, -28, 0]},
         "components": [{"type": "Light", "intensity": 1.05, "ambientIntensity": 0.55}]},
        {"name": "Backdrop", "transform": {"position": [0, 0, 1.2]},
         "components": [{"type": "MeshRenderer", "parts": [{"shape": "quad", "size": [12, 14, 1], "color": "#F6E3C8"}],
                         "material": "Materials/Goods/GoodsMaterial"}]},
    ]
    for r in range(rows):
        y = top - r * dy
        objects.append({"name": f"Board{r}", "transform": {"position": [0, y - 0.03, 0.05]},
                        "components": [{"type": "MeshRenderer", "parts": [
                            {"shape": "roundedBox", "size": [columns * dx + 0.1, 0.06, 0.7], "radius": 0.02,
                             "color": "#D7A86E"}], "material": "Materials/Goods/GoodsMaterial"}]})
    for k, g in enumerate(goods):
        r, c = divmod(k, columns)
        x = (c - (columns - 1) / 2) * dx
        objects.append({"name": g["name"], "transform": {"position": [round(x, 3), top - r * dy, 0]},
                        "components": [{"type": "MeshRenderer", "mesh": "Meshes/Goods/" + g["name"],
                                        "material": "Materials/Goods/GoodsMaterial", "blobShadow": 0.45}]})
    return {"objects": objects}


def main():
    names = [g["name"] for g in GOODS]
    assert len(set(names)) == len(names), "duplicate good names"
    oversize = []
    for g in GOODS:
        parts = apply_yaw(apply_scale(g["parts"], g["scale"]), g["yaw"])
        g["final"] = parts
        lo, hi = bounds(parts)
        w, h, d = hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]
        if w > MAX_W + 0.01 or d > MAX_D + 0.01 or hi[1] > MAX_H + 0.01 or lo[1] < -0.01:
            oversize.append(f"{g['name']}: {w:.2f} x {h:.2f} x {d:.2f} (y {lo[1]:.2f}..{hi[1]:.2f})")
        write(os.path.join(ASSETS, "Meshes", "Goods", g["name"] + ".json"), mesh_text(parts))
    if oversize:
        print("larger than a slot (loose bounds):\n  " + "\n  ".join(oversize))
    write(os.path.join(ASSETS, "Scenes", "GoodsGallery.json"), json.dumps(gallery(GOODS), indent=1) + "\n")
    if "--meshes-only" in sys.argv:
        return
    for g in GOODS:
        write(os.path.join(ASSETS, "Prefabs", "Goods", g["name"] + ".json"),
              json.dumps(template(g["name"], g["final"]), indent=2) + "\n")
        cfg = {"type": "GoodConfig", "ID": GOODS.index(g), "IsPremium": g["premium"], "Prefab": "Prefabs/Goods/" + g["name"]}
        write(os.path.join(ASSETS, "Configs", "Goods", g["name"] + ".json"), json.dumps(cfg, indent=2) + "\n")
    config_path = os.path.join(ASSETS, "GameConfig.json")
    if os.path.exists(config_path):
        with open(config_path) as f:
            text = f.read()
        paths = ["Configs/Goods/" + g["name"] for g in GOODS]
        # The defaults are the first eight kinds; their stored IDs equal their positions above.
        assert not any(g["premium"] for g in GOODS[:8]), "a default good cannot be premium"
        text = replace_member(text, "GoodConfigs", paths)
        text = replace_member(text, "DefaultGoods", paths[:8])
        with open(config_path, "w") as f:
            f.write(text)
    print("\n".join(f"{k:2d} {g['name']}{' (premium)' if g['premium'] else ''}" for k, g in enumerate(GOODS)))


if __name__ == "__main__":
    main()
