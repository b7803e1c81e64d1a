#!/usr/bin/env python3
"""Writes the shelf walls (level templates), the goods layer template and the level table.

A wall is a wall-mounted wooden cabinet centred on the origin. Each shelf is a ShelfView with three front
slots 0.78 apart on its board (local y = 0 is the board's top, the viewer is towards -z); its layers sit
LAYER_Z behind the front row on a raised step, so the dimmed goods waiting there show above the front row.
It also patches the room, camera and light of assets/Scenes/Gameplay.json (nothing else in that file;
the room's EnvironmentView component, with its wall palette, is kept as the file has it).
Run from the repository root: python3 tools/make_levels.py [--preview DIR]
  --preview DIR         write scenes DIR/Scenes/Preview<Wall>.json that show each wall filled with goods
                        without the game's components, for looking at a wall on its own
"""
import copy
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_goods import replace_member  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")

PITCH = 0.78          # slot spacing
SHELF_W = 2.46        # inner width of one shelf bay
FRAME = 0.12          # side panel and divider thickness
ROW_H = 1.42          # shelf to shelf
BOARD = 0.1           # board thickness
FRONT_Z = -0.46       # front edge of the boards
LAYER_Z = 3.0         # depth of generated layers behind the front row (fixed by the level code)
STEP_H = 0.3          # raised step under the waiting layers
STEP_Z0 = LAYER_Z - 0.55
BACK_Z = LAYER_Z + 0.62
# A slot's box fills its opening as the player sees it: from the board's top to the lip of the board above,
# a full pitch wide, its front on the front edge of the boards, so a drop anywhere in the opening finds it.
SLOT_BOX = [0.78, 1.3, 0.86]
SLOT_CENTER = [0, 0.65, -0.03]

WOOD_TOP = "#E2AE72"
WOOD_LIP = "#C98A4E"
WOOD_LIP_EDGE = "#F0C58E"
WOOD_FRAME = "#B87640"
WOOD_FRAME_LIGHT = "#CF9158"
WOOD_STEP = "#D59C60"
BACK_PANEL = "#F3DDBE"
BACK_PANEL_LINE = "#E6C9A3"
SHELF_MATERIAL = "Materials/Environment/Shelf"
INK_COLOR = "#2B2233"


def r(v):
    if isinstance(v, float):
        v = round(v, 4)
        return 0 if v == 0 else v
    if isinstance(v, list):
        return [r(x) for x in v]
    if isinstance(v, dict):
        return {k: r(x) for k, x in v.items()}
    return v


def rbox(size, radius, color, pos):
    return {"shape": "roundedBox", "size": size, "radius": radius, "color": color, "position": pos}


def box(size, color, pos):
    return {"shape": "box", "size": size, "color": color, "position": pos}


def renderer(parts, material=SHELF_MATERIAL):
    return {"type": "MeshRenderer", "parts": parts, "material": material}


def board_parts(width):
    """One shelf board in shelf space: the plank, its rounded front lip and the raised back step."""
    depth = BACK_Z - FRONT_Z
    zc = (BACK_Z + FRONT_Z) / 2
    step_d = BACK_Z - STEP_Z0
    return [
        box([width, BOARD, depth], WOOD_TOP, [0, -BOARD / 2, zc]),
        rbox([width + 0.02, 0.16, 0.1], 0.04, WOOD_LIP, [0, -0.06, FRONT_Z + 0.03]),
        rbox([width + 0.024, 0.022, 0.104], 0.01, WOOD_LIP_EDGE, [0, 0.012, FRONT_Z + 0.03]),
        box([width, STEP_H, step_d], WOOD_STEP, [0, STEP_H / 2, STEP_Z0 + step_d / 2]),
        rbox([width + 0.01, 0.05, 0.06], 0.02, WOOD_LIP, [0, STEP_H - 0.02, STEP_Z0 + 0.02]),
    ]


def slot(name, x, shelf_path):
    return {
        "name": name,
        "transform": {"position": [x, 0, 0]},
        "components": [
            {"type": "GoodSlotView", "Collider": f"{shelf_path}/Slots/{name}"},
            {"type": "BoxCollider", "center": SLOT_CENTER, "size": SLOT_BOX},
        ],
    }


def holders_children(goods=None):
    """The three holders of a layer (goods: optional template path per holder)."""
    out = []
    for i in range(3):
        h = {"name": f"Holder{i}", "transform": {"position": [(i - 1) * PITCH, 0, 0]}}
        if goods and goods[i]:
            h["children"] = [{"template": goods[i], "name": "Good"}]
        out.append(h)
    return out


def layer_transform():
    return {"position": [0, STEP_H, 0]}


def shelf(index, x, y, width, layers=None):
    name = f"Shelf{index}"
    path = f"Shelves/{name}"
    obj = {
        "name": name,
        "transform": {"position": [x, y, 0]},
        "components": [{"type": "ShelfView", "Slots": [f"{path}/Slots/Slot{i}" for i in range(3)]}],
        "children": [
            {"name": "Board", "components": [renderer(board_parts(width))]},
            {"name": "Slots", "children": [slot(f"Slot{i}", (i - 1) * PITCH, path) for i in range(3)]},
        ],
    }
    if layers is not None:
        # Hand-made layers (tutorial): the same holders as the layer template, at the same place.
        ls = []
        for d, goods in enumerate(layers):
            lp = f"{path}/Layers/{d}"
            t = layer_transform()
            t["position"] = [0, STEP_H, LAYER_Z]
            ls.append({
                "name": str(d),
                "transform": t,
                "components": [{"type": "GoodsLayerView", "Holders": [f"{lp}/Holders/Holder{i}" for i in range(3)]}],
                "children": [{"name": "Holders", "children": holders_children(goods)}],
            })
        obj["children"].append({"name": "Layers", "children": ls})
    return obj


def cabinet(rows, hand_layers=None):
    """rows: list from top to bottom of 1 or 2 shelves. Returns (shelf objects, frame object)."""
    two = any(n == 2 for n in rows)
    inner = 2 * SHELF_W + FRAME if two else SHELF_W
    outer = inner + 2 * FRAME
    height = len(rows) * ROW_H
    top = height / 2 - 0.05           # y of the top row's board is top - ROW_H + ... (below)
    shelves, idx = [], 0
    frame_parts = []
    depth = BACK_Z - FRONT_Z + 0.04
    zc = (BACK_Z + FRONT_Z) / 2 + 0.02
    # Side panels, crown and bottom board.
    y_top = top + 0.12
    y_bottom = top - height + 0.05   # underside of the lowest board
    h = y_top - y_bottom
    for sx in (-1, 1):
        frame_parts.append(rbox([FRAME, h + 0.02, depth], 0.03, WOOD_FRAME, [sx * (inner / 2 + FRAME / 2), (y_top + y_bottom) / 2, zc]))
    frame_parts.append(rbox([outer + 0.16, 0.14, depth + 0.14], 0.05, WOOD_FRAME, [0, y_top + 0.06, zc - 0.05]))
    frame_parts.append(rbox([outer + 0.08, 0.05, depth + 0.1], 0.02, WOOD_FRAME_LIGHT, [0, y_top - 0.02, zc - 0.04]))
    frame_parts.append(rbox([outer + 0.16, 0.16, depth + 0.14], 0.05, WOOD_FRAME, [0, y_bottom - 0.06, zc - 0.05]))
    frame_parts.append(rbox([outer + 0.08, 0.05, depth + 0.1], 0.02, WOOD_FRAME_LIGHT, [0, y_bottom - 0.16, zc - 0.04]))
    # Back panel with a few plank lines.
    frame_parts.append(box([inner, h, 0.06], BACK_PANEL, [0, (y_top + y_bottom) / 2, BACK_Z + 0.03]))
    planks = 7 if two else 4
    for k in range(1, planks):
        px = -inner / 2 + inner * k / planks
        frame_parts.append(box([0.012, h, 0.01], BACK_PANEL_LINE, [px, (y_top + y_bottom) / 2, BACK_Z - 0.003]))
    decor = []
    # Soft shade on the back panel under each board (the boards keep light off it).
    for ri in range(len(rows) + 1):
        yb = top - ri * ROW_H + 0.05 - BOARD if ri else y_top - 0.07
        for k, (hh, c) in enumerate(((0.16, "#E4C59C"), (0.08, "#D9B78C"))):
            frame_parts.append(box([inner, hh, 0.01], c, [0, yb - hh / 2, BACK_Z - 0.006 - 0.002 * k]))
    for ri, n in enumerate(rows):
        y = top - (ri + 1) * ROW_H + BOARD + 0.05
        if n == 2:
            for c, x in enumerate((-(SHELF_W + FRAME) / 2, (SHELF_W + FRAME) / 2)):
                shelves.append(shelf(idx, x, y, SHELF_W))
                idx += 1
            # Divider from this board up to the board above.
            frame_parts.append(rbox([FRAME, ROW_H - BOARD + 0.04, depth - 0.02], 0.02, WOOD_FRAME_LIGHT,
                                    [0, y + (ROW_H - BOARD) / 2, zc]))
        else:
            shelves.append(shelf(idx, 0, y, inner, hand_layers[idx] if hand_layers else None))
            idx += 1
            if two:
                decor.append((y, inner))
    return shelves, {"name": "Cabinet", "components": [renderer(frame_parts)]}, decor, y_top, y_bottom


def decor_objects(decor):
    """Small ornaments beside a single centred shelf in a two-bay cabinet."""
    objs = []
    for k, (y, inner) in enumerate(decor):
        x = inner / 2 - 0.55
        plant = [
            {"shape": "cylinder", "radiusBottom": 0.13, "radiusTop": 0.17, "height": 0.26, "color": "#E9E2D8", "position": [0, 0.13, 0], "segments": 24},
            {"shape": "sphere", "radius": 0.2, "color": "#4FA66A", "position": [0, 0.38, 0], "scale": [1, 0.8, 1]},
            {"shape": "sphere", "radius": 0.13, "color": "#5DBB78", "position": [-0.1, 0.5, -0.04]},
            {"shape": "sphere", "radius": 0.12, "color": "#3E9459", "position": [0.11, 0.48, 0.02]},
        ]
        books = []
        colors = ["#5B8DEF", "#F2C14E", "#EF6F6C", "#6CC5B0"]
        bx = -0.2
        for j, c in enumerate(colors):
            hgt = 0.46 - 0.04 * (j % 2)
            books.append({"shape": "roundedBox", "size": [0.09, hgt, 0.34], "radius": 0.015, "color": c, "position": [bx, hgt / 2, 0]})
            bx += 0.1
        objs.append({"name": f"Plant{k}", "transform": {"position": [x + 0.05, y, 0.1]}, "components": [renderer(plant)]})
        objs.append({"name": f"Books{k}", "transform": {"position": [-x + 0.05, y, 0.1]}, "components": [renderer(books)]})
    return objs


# Shelves per row from the top, and the wall's scale: narrow walls are shown larger.
LAYOUTS = {
    "Level4": ([1, 1, 1, 1], 1.3),
    "Level6": ([2, 2, 2], 1.0),
    "Level8": ([2, 2, 2, 2], 1.0),
    "Level9": ([1, 2, 2, 2, 2], 1.0),
    "Level10": ([2, 2, 2, 2, 2], 1.0),
    "Level12": ([2, 2, 2, 2, 2, 2], 1.0),
}
TUTORIAL_SCALE = 1.45

TUTORIAL_GOOD = "Prefabs/Goods/SodaCan"
# Hand-placed goods of the tutorial: one layer per shelf, two goods each (all of the first kind).
TUTORIAL_LAYERS = [
    [[TUTORIAL_GOOD, TUTORIAL_GOOD, None]],
    [[TUTORIAL_GOOD, None, TUTORIAL_GOOD]],
    [[TUTORIAL_GOOD, TUTORIAL_GOOD, None]],
]


HUD_BOTTOM_Y = 5.3  # where the top bar of the screen ends, on the reference phone


def frames(y_top):
    """Two pictures on the room's wall between a low wall and the top bar."""
    parts = []
    z = BACK_Z + 0.1
    gap = HUD_BOTTOM_Y - y_top
    mid = y_top + gap / 2
    h1, h2 = min(1.0, gap - 0.6), min(1.3, gap - 0.45)
    for x, y, w, h, art in ((-1.45, mid - 0.08, 1.3 * h1, h1, ("#A7D8F0", "#7BC67E", "#FFE28A")),
                            (1.35, mid + 0.04, h2 * 0.77, h2, ("#F7C5CC", "#F49AC1", "#FFFFFF"))):
        parts.append(rbox([w, h, 0.06], 0.03, WOOD_FRAME, [x, y, z]))
        parts.append(box([w - 0.16, h - 0.16, 0.02], art[0], [x, y, z - 0.04]))
        parts.append({"shape": "sphere", "radius": 0.22 * h, "color": art[1], "position": [x - 0.12 * h, y - 0.12 * h, z - 0.04],
                      "scale": [1.4, 0.6, 0.1]})
        parts.append({"shape": "sphere", "radius": 0.1 * h, "color": art[2], "position": [x + 0.18 * h, y + 0.18 * h, z - 0.05],
                      "scale": [1, 1, 0.1]})
    return {"name": "Pictures", "components": [renderer(parts)]}


def top_decor(y_top, inner):
    """A plant, books and a clock standing on the cabinet, when there is no room for pictures above it."""
    y = y_top + 0.13
    x = inner / 2 - 0.5
    plant = [
        {"shape": "cylinder", "radiusBottom": 0.16, "radiusTop": 0.21, "height": 0.3, "color": "#E07A5F", "position": [0, 0.15, 0], "segments": 24},
        {"shape": "torus", "radius": 0.2, "tubeRadius": 0.03, "color": "#C8664C", "position": [0, 0.29, 0], "segments": 24, "tubeSegments": 8},
        {"shape": "sphere", "radius": 0.24, "color": "#4FA66A", "position": [0, 0.5, 0], "scale": [1.1, 0.85, 1], "segments": 16, "rings": 10},
        {"shape": "sphere", "radius": 0.15, "color": "#5DBB78", "position": [-0.14, 0.66, -0.06], "segments": 16, "rings": 10},
        {"shape": "sphere", "radius": 0.14, "color": "#3E9459", "position": [0.15, 0.63, 0.03], "segments": 16, "rings": 10},
        {"shape": "sphere", "radius": 0.12, "color": "#6CC98A", "position": [0.02, 0.78, -0.02], "segments": 16, "rings": 10},
    ]
    books = []
    for j, (c, w) in enumerate((("#5B8DEF", 0.62), ("#F2C14E", 0.56), ("#EF6F6C", 0.6))):
        books.append({"shape": "roundedBox", "size": [w, 0.1, 0.4], "radius": 0.02, "color": c,
                      "position": [0.02 * (j % 2), 0.05 + 0.1 * j, 0]})
    books += [
        {"shape": "cylinder", "radius": 0.2, "height": 0.07, "color": "#FFFFFF", "position": [0.02, 0.52, 0], "rotation": [90, 0, 0], "segments": 28},
        {"shape": "torus", "radius": 0.2, "tubeRadius": 0.03, "color": "#B87640", "position": [0.02, 0.52, 0], "rotation": [90, 0, 0], "segments": 28, "tubeSegments": 8},
        {"shape": "box", "size": [0.02, 0.12, 0.01], "color": INK_COLOR, "position": [0.02, 0.565, -0.04]},
        {"shape": "box", "size": [0.09, 0.02, 0.01], "color": INK_COLOR, "position": [0.055, 0.52, -0.04]},
    ]
    return [
        {"name": "TopPlant", "transform": {"position": [-x, y, 0.9], "scale": [1.25] * 3}, "components": [renderer(plant)]},
        {"name": "TopBooks", "transform": {"position": [x - 0.05, y, 0.9], "scale": [1.25] * 3}, "components": [renderer(books)]},
    ]


def level(name, rows, scale=1.0, hand_layers=None):
    shelves, frame, decor, y_top, _ = cabinet(rows, hand_layers)
    gap = HUD_BOTTOM_Y - y_top
    extra = []
    if scale == 1.0:
        extra = [frames(y_top)] if gap > 2.2 else top_decor(y_top, 2 * SHELF_W + FRAME) if gap > 1.2 else []
    return {
        "name": name,
        # Scaled about the back panel, so a larger wall still stands against the room's wall.
        "transform": {"position": [0, 0, (BACK_Z + 0.06) * (1 - scale)], "scale": [scale] * 3},
        "components": [{"type": "LevelView"}],
        "children": [frame, {"name": "Shelves", "children": shelves}] + decor_objects(decor) + extra,
    }


def goods_layer():
    return {
        "name": "GoodsLayer",
        "transform": layer_transform(),
        "components": [{"type": "GoodsLayerView", "Holders": [f"Holders/Holder{i}" for i in range(3)]}],
        "children": [{"name": "Holders", "children": holders_children()}],
    }


def shelves_for(level_index):
    """The wall of a level: small walls first, the largest from level 21 on."""
    if level_index == 0:
        return "LevelTutorial"
    if level_index <= 2:
        return "Level4"
    if level_index <= 5:
        return "Level6"
    if level_index <= 10:
        return "Level8"
    if level_index <= 20:
        return "Level9" if level_index % 2 else "Level10"
    return "Level12" if level_index % 3 else "Level10"


def replace_scene_objects(text, objects):
    """Replaces the scene's root objects of the given names, leaving every other byte of the file as it is."""
    decoder = json.JSONDecoder()
    start = text.index("[", text.index('"objects"'))
    pos, spans = start + 1, []
    while True:
        while text[pos] in " \t\r\n,":
            pos += 1
        if text[pos] == "]":
            break
        obj, end = decoder.raw_decode(text, pos)
        if obj.get("name") in objects:
            new = dict(objects[obj["name"]])
            if obj.get("components") and new.get("components", [{}])[0].get("type") == "EnvironmentView":
                new["components"] = obj["components"]  # the palette is the wall colours' own business
            spans.append((pos, end, new))
        pos = end
    line_start = text.rfind("\n", 0, spans[0][0]) + 1 if spans else 0
    indent = " " * (spans[0][0] - line_start) if spans else ""
    for begin, end, obj in reversed(spans):
        body = json.dumps(obj, indent=2, ensure_ascii=False).replace("\n", "\n" + indent)
        text = text[:begin] + body + text[end:]
    return text


def write(path, obj):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(json.dumps(r(obj), indent=2) + "\n")


def main():
    for name, (rows, scale) in LAYOUTS.items():
        write(os.path.join(ASSETS, "Prefabs", "Levels", name + ".json"), level(name, rows, scale))
    write(os.path.join(ASSETS, "Prefabs", "Levels", "LevelTutorial.json"),
          level("LevelTutorial", [1, 1, 1], TUTORIAL_SCALE, TUTORIAL_LAYERS))
    write(os.path.join(ASSETS, "Prefabs", "GoodsLayer.json"), goods_layer())
    table_path = os.path.join(ASSETS, "Configs", "LevelsConfig.json")
    if os.path.exists(table_path):
        with open(table_path) as f:
            text = f.read()
        infos = json.loads(text)["Infos"]
        count = max(len(infos), 45)
        while len(infos) < count:
            infos.append(dict(infos[-1]))
        for k, info in enumerate(infos):
            info["Prefab"] = "Prefabs/Levels/" + shelves_for(k)
        with open(table_path, "w") as f:
            f.write(replace_member(text, "Infos", infos))
    for name, parts in (("Wainscot", wainscot()), ("Floor", floor())):
        write(os.path.join(ASSETS, "Meshes", "Environment", name + ".json"), {"parts": parts})
    scene_path = os.path.join(ASSETS, "Scenes", "Gameplay.json")
    if os.path.exists(scene_path):
        with open(scene_path) as f:
            text = f.read()
        mine = {o["name"]: r(o) for o in (CAMERA, LIGHT, environment())}
        with open(scene_path, "w") as f:
            f.write(replace_scene_objects(text, mine))
    if "--preview" in sys.argv:
        write_previews(sys.argv[sys.argv.index("--preview") + 1])


# ---- the room of the game scene: camera, light, back wall, floor ----

CAMERA = {"name": "Main Camera", "tag": "MainCamera",
          "transform": {"position": [0, 2.3, -45.6], "rotation": [2, 0, 0]},
          "components": [{"type": "Camera", "fieldOfView": 17.5, "nearClipPlane": 1, "farClipPlane": 90,
                          "backgroundColor": "#F4E4CC"}]}
LIGHT = {"name": "Directional Light", "transform": {"rotation": [38, -32, 0]},
         "components": [{"type": "Light", "intensity": 1.2, "ambientIntensity": 0.46, "color": "#FFF1DC"}]}
FLOOR_Y = -6.3


WALL_Z = BACK_Z + 0.2
RAIL_Y = -5.0


def wainscot():
    """Panelling below a chair rail, and the rail itself."""
    parts = [box([30, FLOOR_Y * -1 + RAIL_Y, 0.04], "#FBF3E6", [0, (RAIL_Y + FLOOR_Y) / 2, WALL_Z - 0.03])]
    for k in range(-8, 9):
        parts.append(rbox([1.1, RAIL_Y - FLOOR_Y - 0.6, 0.03], 0.02, "#F6ECDD",
                          [k * 1.45, (RAIL_Y + FLOOR_Y) / 2 + 0.1, WALL_Z - 0.06]))
    parts.append(rbox([30, 0.14, 0.1], 0.03, "#FFFFFF", [0, RAIL_Y, WALL_Z - 0.06]))
    return parts


def floor():
    parts = [box([30, 0.1, 14], "#C48E5C", [0, -0.05, WALL_Z - 7])]
    for k in range(1, 12):
        parts.append(box([30, 0.004, 0.03], "#B07D4E", [0, 0.001, WALL_Z - k * 0.9]))
    parts.append(rbox([30, 0.34, 0.08], 0.02, "#FFFFFF", [0, 0.17, WALL_Z - 0.05]))
    return parts




def environment():
    return {
        "name": "Environment",
        "components": [{"type": "EnvironmentView"}],
        "children": [
            {"name": "BackWall", "transform": {"position": [0, 2.5, WALL_Z], "scale": [30, 25, 1]},
             "components": [{"type": "MeshRenderer", "mesh": "Builtin/Quad", "material": "Materials/Environment/Wall"}]},
            {"name": "Wainscot", "components": [{"type": "MeshRenderer", "mesh": "Meshes/Environment/Wainscot",
                                                 "material": "Materials/Environment/Floor"}]},
            {"name": "Floor", "transform": {"position": [0, FLOOR_Y, 0]},
             "components": [{"type": "MeshRenderer", "mesh": "Meshes/Environment/Floor",
                             "material": "Materials/Environment/Floor"}]},
        ],
    }


# ---- preview scenes for looking at walls without the game's components ----

def strip(obj, drop=("LevelView", "ShelfView", "GoodSlotView", "GoodsLayerView", "BoxCollider", "GoodView", "EnvironmentView")):
    obj = copy.deepcopy(obj)
    obj["components"] = [c for c in obj.get("components", []) if c["type"] not in drop]
    obj["children"] = [strip(c, drop) for c in obj.get("children", []) if "template" not in c]
    return obj


def write_previews(folder):
    import make_goods
    names = [g["name"] for g in make_goods.GOODS]
    keep = [CAMERA, LIGHT, strip(environment())]
    for name, (rows, scale) in list(LAYOUTS.items()) + [("LevelTutorial", ([1, 1, 1], TUTORIAL_SCALE))]:
        lv = strip(level(name, rows, scale))
        k = 0
        for s in lv["children"][1]["children"]:
            for sl in s["children"][1]["children"]:
                g = names[(k * 7) % 8 if name != "Level12" else (k * 5) % len(names)]
                sl["children"] = [{"name": "G", "components": [{"type": "MeshRenderer", "mesh": "Meshes/Goods/" + g,
                                   "material": "Materials/Goods/GoodsMaterial", "blobShadow": 0.45}]}]
                k += 1
            back = {"name": "Back", "transform": {"position": [0, STEP_H, LAYER_Z]}, "children": []}
            for i in range(3):
                g = names[(k * 3 + i) % 8]
                back["children"].append({"name": f"B{i}", "transform": {"position": [(i - 1) * PITCH, 0, 0]},
                                         "components": [{"type": "MeshRenderer", "mesh": "Meshes/Goods/" + g,
                                                         "material": "Materials/Goods/GoodsMaterialInactive",
                                                         "blobShadow": 0.3}]})
            s["children"].append(back)
        write(os.path.join(folder, "Scenes", "Preview" + name + ".json"), {"objects": keep + [lv]})


if __name__ == "__main__":
    main()
