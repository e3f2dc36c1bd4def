#!/usr/bin/env python3
"""Writes every skeleton of the game: assets/skeletons/<id>.json for heroes, enemies and hazards.

The three heroes share one rig and one set of animations; they differ by palette and by a few
attachments (Luna Shadow's hood and cape, Nova's visor, Sergeant Steel's helmet and pack). The
enemies and hazards, each with a rig of its own, are in skeleton_enemies.py and use the shape
helpers below. Edit the scripts, run this one from the repository root
(python3 tools/make_skeletons.py) and commit the scripts and the JSON they write.

Units are world units (a tile is 2, a hero about 8 tall), y up, facing right.
"""
import json
import math
import os
import sys

OUTLINE = "#1B1F3B"
OUTLINE_WIDTH = 0.12
GUN_DARK, GUN_MID, GUN_LIGHT = "#3A3F4B", "#5C6370", "#9AA3B5"
FLASH = "#F2C14E"
SKIN_TONE = "#F1C9A5"

# File names are the skeleton ids the hero records use.
HEROES = {
    "hero.lunaShadow": {
        "name": "LunaShadow",
        "base": "#6B3FA0", "shade": "#4A2A73", "light": "#9B6FD0",
        "trim": "#C0C6D4", "hair": "#D9DEE8", "boots": "#2E2350", "eye": "#1B1F3B",
        "extra": "cape", "skins": ["basic", "hand"],
    },
    "hero.nova": {
        "name": "Nova",
        "base": "#1F9E9A", "shade": "#14706D", "light": "#5FD0C9",
        "trim": "#F4F4F8", "hair": "#F4F4F8", "boots": "#0F4E4C", "eye": "#9BE7FF",
        "extra": "visor", "skins": ["basic"],
    },
    "hero.sergeantSteel": {
        "name": "SergeantSteel",
        "base": "#6B7A3A", "shade": "#4B5628", "light": "#8E9F52",
        "trim": "#F28C28", "hair": "#5A3E2B", "boots": "#3B2F22", "eye": "#1B1F3B",
        "extra": "pack", "skins": ["basic"],
    },
}

# name, parent, x, y, rotation, length (set-up pose; limbs point along their bone's x axis)
BONES = [
    ("root", None, 0, 0, 0, 0),
    ("hips", "root", 0, 3.4, 0, 0),
    ("torso", "hips", 0, 0.1, 0, 2.1),
    ("head", "torso", 0.05, 2.1, 0, 1.9),
    ("extra", "torso", -0.55, 1.8, 0, 1.0),
    ("thigh_back", "hips", -0.15, 0, -92, 1.7),
    ("shin_back", "thigh_back", 1.7, 0, 0, 1.5),
    ("foot_back", "shin_back", 1.5, 0, 92, 0.6),
    ("thigh_front", "hips", 0.2, 0, -88, 1.7),
    ("shin_front", "thigh_front", 1.7, 0, 0, 1.5),
    ("foot_front", "shin_front", 1.5, 0, 88, 0.6),
    ("arm_back", "torso", -0.05, 1.85, -65, 1.2),
    ("forearm_back", "arm_back", 1.2, 0, 60, 1.1),
    ("hand_back", "forearm_back", 1.1, 0, 0, 0.3),
    ("arm_front", "torso", 0.15, 1.85, -70, 1.2),
    ("forearm_front", "arm_front", 1.2, 0, 70, 1.1),
    ("hand_front", "forearm_front", 1.1, 0, 0, 0.3),
    ("gun", "hand_front", 0.05, 0.1, 0, 1.4),
    ("muzzle", "gun", 1.45, 0.32, 0, 0),
    ("aim", "root", 6, 5.6, 0, 0),
]

# Where each bone starts in world space and which way it points, for the aim target set-up.
def limb(length, thickness, fill):
    return {"type": "rect", "x": length / 2, "width": length + thickness * 0.4,
            "height": thickness, "cornerRadius": thickness / 2, "fill": fill,
            "outline": OUTLINE, "outlineWidth": OUTLINE_WIDTH}


def ellipse(x, y, w, h, fill, outline=True):
    a = {"type": "ellipse", "x": x, "y": y, "width": w, "height": h, "fill": fill}
    if outline:
        a.update({"outline": OUTLINE, "outlineWidth": OUTLINE_WIDTH})
    return a


def rect(x, y, w, h, fill, radius=0.0, rotation=0.0, outline=True):
    a = {"type": "rect", "x": x, "y": y, "width": w, "height": h, "fill": fill}
    if radius:
        a["cornerRadius"] = radius
    if rotation:
        a["rotation"] = rotation
    if outline:
        a.update({"outline": OUTLINE, "outlineWidth": OUTLINE_WIDTH})
    return a


def polygon(points, fill, outline=True):
    flat = [round(v, 3) for p in points for v in p]
    a = {"type": "polygon", "points": flat, "fill": fill}
    if outline:
        a.update({"outline": OUTLINE, "outlineWidth": OUTLINE_WIDTH})
    return a


def gun_shape():
    # Pistol-like default weapon in the gun bone's space: barrel forward along x, grip down.
    return polygon([(-0.25, -0.05), (1.45, -0.05), (1.45, 0.45), (-0.25, 0.45), (-0.25, 0.2),
                    (-0.05, -0.55), (0.3, -0.55), (0.3, -0.05)], GUN_MID)


# Back to front.
SLOTS = [
    ("extra", "extra"), ("arm_back", "arm_back"), ("forearm_back", "forearm_back"),
    ("hand_back", "hand_back"), ("bomb", "hand_back"), ("thigh_back", "thigh_back"),
    ("shin_back", "shin_back"), ("foot_back", "foot_back"), ("torso", "torso"),
    ("belt", "hips"), ("thigh_front", "thigh_front"), ("shin_front", "shin_front"),
    ("foot_front", "foot_front"), ("head", "head"), ("hair", "head"), ("eye", "head"),
    ("arm_front", "arm_front"), ("gun", "gun"), ("forearm_front", "forearm_front"),
    ("hand_front", "hand_front"), ("muzzle_flash", "muzzle"),
]


def attachments(p):
    a = {
        "arm_back": {"arm_back": limb(1.2, 0.5, p["shade"])},
        "forearm_back": {"forearm_back": limb(1.1, 0.45, SKIN_TONE)},
        "hand_back": {"hand_back": ellipse(0.1, 0, 0.5, 0.5, SKIN_TONE)},
        "bomb": {"bomb": ellipse(0.25, 0.1, 0.6, 0.6, "#2F3440")},
        "thigh_back": {"thigh_back": limb(1.7, 0.7, p["shade"])},
        "shin_back": {"shin_back": limb(1.5, 0.6, p["shade"])},
        "foot_back": {"foot_back": rect(0.3, -0.05, 0.95, 0.45, p["boots"], 0.2)},
        "torso": {"torso": rect(0, 1.05, 1.6, 2.3, p["base"], 0.45)},
        "belt": {"belt": rect(0, 0.15, 1.55, 0.35, p["trim"], 0.12)},
        "thigh_front": {"thigh_front": limb(1.7, 0.7, p["base"])},
        "shin_front": {"shin_front": limb(1.5, 0.6, p["base"])},
        "foot_front": {"foot_front": rect(0.3, -0.05, 0.95, 0.45, p["boots"], 0.2)},
        "head": {"head": ellipse(0.1, 0.95, 1.75, 1.85, SKIN_TONE)},
        "eye": {"eye": ellipse(0.6, 1.05, 0.22, 0.34, p["eye"], outline=False)},
        "arm_front": {"arm_front": limb(1.2, 0.5, p["base"])},
        "forearm_front": {"forearm_front": limb(1.1, 0.45, SKIN_TONE)},
        "hand_front": {"hand_front": ellipse(0.1, 0, 0.5, 0.5, SKIN_TONE)},
        "muzzle_flash": {"flash": polygon([(0, 0), (0.3, 0.35), (0.9, 0.15), (0.45, 0), (0.9, -0.15),
                                           (0.3, -0.35)], FLASH, outline=False)},
    }
    if p["extra"] == "cape":
        a["extra"] = {"extra": polygon([(0.3, 0.2), (0.45, -0.1), (-0.4, -3.0), (-1.3, -2.6)], p["shade"])}
        a["hair"] = {"hair": polygon([(-0.95, 0.5), (-0.9, 1.6), (-0.2, 2.05), (0.6, 1.95), (1.05, 1.45),
                                      (0.45, 1.55), (-0.2, 1.2), (-0.45, 0.3)], p["base"])}
    elif p["extra"] == "visor":
        a["extra"] = {"extra": rect(0.05, -0.6, 0.6, 1.3, p["trim"], 0.25)}
        a["hair"] = {"hair": polygon([(-0.85, 0.9), (-0.7, 1.75), (0.1, 2.0), (0.9, 1.7), (0.95, 1.3),
                                      (0.2, 1.45), (-0.4, 1.2)], p["hair"])}
        a["eye"] = {"eye": rect(0.55, 1.05, 0.55, 0.3, p["eye"], 0.12)}
    else:  # pack and helmet
        a["extra"] = {"extra": rect(-0.1, -0.7, 0.9, 1.6, p["shade"], 0.2)}
        a["hair"] = {"hair": polygon([(-0.95, 1.0), (-0.8, 1.75), (0.0, 2.05), (0.85, 1.8), (1.2, 1.25),
                                      (0.9, 1.15), (-0.6, 1.15)], p["base"])}
        a["belt"] = {"belt": rect(0, 0.15, 1.55, 0.35, p["trim"], 0.12)}
    return a


def skins(p):
    # The default weapon is in the default skin, so menus and the base skin ("basic") show it;
    # an equipped gun replaces the slot's "gun" attachment.
    default = attachments(p)
    default["gun"] = {"gun": gun_shape()}
    result = [{"name": "default", "attachments": default}]
    result.append({"name": "basic", "attachments": {"gun": {"gun": gun_shape()}}})
    if "hand" in p["skins"]:
        # Worn with the second gun: the gun slot's template is shown until a gun is equipped.
        result.append({"name": "hand", "attachments": {"gun": {"gun": gun_shape()},
                                                       "hand_front": {"hand_front": ellipse(0.1, 0, 0.55, 0.55, p["trim"])}}})
    return result


# ---- animations -------------------------------------------------------------------------------

def setup(bone):
    for b in BONES:
        if b[0] == bone:
            return b
    raise KeyError(bone)


def rot(bone, keys, curve=None):
    """keys: [(time, degrees relative to the set-up rotation)]."""
    base = setup(bone)[4]
    out = []
    for t, d in keys:
        k = {"time": round(t, 4), "angle": round(base + d, 2)}
        if curve:
            k["curve"] = curve
        out.append(k)
    return out


def move(bone, keys):
    """keys: [(time, dx, dy)] relative to the set-up position."""
    b = setup(bone)
    return [{"time": round(t, 4), "x": round(b[2] + dx, 3), "y": round(b[3] + dy, 3)} for t, dx, dy in keys]


def scale(keys):
    return [{"time": round(t, 4), "x": sx, "y": sy} for t, sx, sy in keys]


def cycle(period, amplitude, phase=0.0, steps=4, offset=0.0):
    """A looping sine as keys over one period."""
    return [(period * i / steps, offset + amplitude * math.sin(2 * math.pi * (i / steps + phase)))
            for i in range(steps + 1)]


def anim(bones, slots=None, events=None, duration=None):
    a = {"bones": {}}
    for bone, timelines in bones.items():
        a["bones"][bone] = timelines
    if slots:
        a["slots"] = slots
    if events:
        a["events"] = events
    if duration:
        a["duration"] = duration
    return a


def gait(period, swing, knee, lean, bob, arm_swing, backwards=False):
    s = -1 if backwards else 1
    return anim({
        "thigh_front": {"rotate": rot("thigh_front", cycle(period, swing * s))},
        "thigh_back": {"rotate": rot("thigh_back", cycle(period, swing * s, 0.5))},
        "shin_front": {"rotate": rot("shin_front", cycle(period, knee, 0.25, offset=knee))},
        "shin_back": {"rotate": rot("shin_back", cycle(period, knee, 0.75, offset=knee))},
        "torso": {"rotate": rot("torso", [(0, lean), (period, lean)])},
        "hips": {"translate": move("hips", [(t, 0, -abs(v)) for t, v in cycle(period, bob, steps=4)])},
        "arm_back": {"rotate": rot("arm_back", cycle(period, arm_swing))},
        "head": {"rotate": rot("head", [(0, -lean * 0.5), (period, -lean * 0.5)])},
    })


def animations():
    a = {}
    a["idle"] = anim({
        "torso": {"scale": scale([(0, 1, 1), (0.6, 1.02, 1.03), (1.2, 1, 1)])},
        "head": {"rotate": rot("head", [(0, 0), (0.6, 2), (1.2, 0)])},
        "hips": {"translate": move("hips", [(0, 0, 0), (0.6, 0, -0.05), (1.2, 0, 0)])},
        "arm_back": {"rotate": rot("arm_back", [(0, 0), (0.6, -4), (1.2, 0)])},
    })
    a["walk"] = gait(0.8, 25, 20, -3, 0.12, 18)
    a["run"] = gait(0.55, 42, 35, -12, 0.25, 35)
    a["runback"] = gait(0.65, 32, 25, 8, 0.18, 25, backwards=True)
    a["crouch"] = anim({
        "hips": {"translate": move("hips", [(0, 0, 0), (0.15, 0, -1.1)])},
        "thigh_front": {"rotate": rot("thigh_front", [(0, 0), (0.15, 55)])},
        "shin_front": {"rotate": rot("shin_front", [(0, 0), (0.15, -95)])},
        "thigh_back": {"rotate": rot("thigh_back", [(0, 0), (0.15, 35)])},
        "shin_back": {"rotate": rot("shin_back", [(0, 0), (0.15, -75)])},
        "torso": {"rotate": rot("torso", [(0, 0), (0.15, -10)]),
                  "scale": scale([(0, 1, 1), (0.1, 1.06, 0.92), (0.15, 1, 1)])},
    })
    # Played looping while the hero rises: a tucked pose with a little flutter, no squash.
    a["jump"] = anim({
        "torso": {"scale": scale([(0, 0.97, 1.04), (0.2, 0.96, 1.05), (0.4, 0.97, 1.04)])},
        "thigh_front": {"rotate": rot("thigh_front", [(0, 60), (0.2, 55), (0.4, 60)])},
        "shin_front": {"rotate": rot("shin_front", [(0, -80), (0.2, -75), (0.4, -80)])},
        "thigh_back": {"rotate": rot("thigh_back", [(0, 20), (0.2, 25), (0.4, 20)])},
        "shin_back": {"rotate": rot("shin_back", [(0, -50), (0.2, -55), (0.4, -50)])},
        "arm_back": {"rotate": rot("arm_back", [(0, 70), (0.2, 75), (0.4, 70)])},
        "extra": {"rotate": rot("extra", [(0, -10), (0.2, -5), (0.4, -10)])},
    })
    a["fall"] = anim({
        "thigh_front": {"rotate": rot("thigh_front", [(0, 25), (0.2, 30), (0.4, 25)])},
        "shin_front": {"rotate": rot("shin_front", [(0, -30), (0.2, -35), (0.4, -30)])},
        "thigh_back": {"rotate": rot("thigh_back", [(0, -10), (0.2, -15), (0.4, -10)])},
        "shin_back": {"rotate": rot("shin_back", [(0, -20), (0.2, -25), (0.4, -20)])},
        "arm_back": {"rotate": rot("arm_back", [(0, 90), (0.2, 105), (0.4, 90)])},
        "extra": {"rotate": rot("extra", [(0, 15), (0.2, 25), (0.4, 15)])},
    })
    a["dash"] = anim({
        "torso": {"rotate": rot("torso", [(0, -25), (0.3, -25)]),
                  "scale": scale([(0, 0.9, 1.1), (0.1, 1.12, 0.92), (0.3, 1, 1)])},
        "hips": {"translate": move("hips", [(0, 0, -0.4), (0.3, 0, -0.4)])},
        "thigh_front": {"rotate": rot("thigh_front", [(0, 40), (0.3, 40)])},
        "shin_front": {"rotate": rot("shin_front", [(0, -60), (0.3, -60)])},
        "thigh_back": {"rotate": rot("thigh_back", [(0, -45), (0.3, -45)])},
        "shin_back": {"rotate": rot("shin_back", [(0, -30), (0.3, -30)])},
        "arm_back": {"rotate": rot("arm_back", [(0, -60), (0.3, -60)])},
        "extra": {"rotate": rot("extra", [(0, 40), (0.3, 40)])},
    })
    a["slide"] = anim({
        "hips": {"translate": move("hips", [(0, 0, -1.6), (0.4, 0, -1.6)])},
        "torso": {"rotate": rot("torso", [(0, 25), (0.4, 25)])},
        "thigh_front": {"rotate": rot("thigh_front", [(0, 80), (0.4, 80)])},
        "shin_front": {"rotate": rot("shin_front", [(0, -5), (0.4, -5)])},
        "thigh_back": {"rotate": rot("thigh_back", [(0, 40), (0.4, 40)])},
        "shin_back": {"rotate": rot("shin_back", [(0, -100), (0.4, -100)])},
        "arm_back": {"rotate": rot("arm_back", [(0, -50), (0.2, -55), (0.4, -50)])},
        "extra": {"rotate": rot("extra", [(0, 50), (0.4, 50)])},
    })
    a["dead"] = anim({
        "hips": {"translate": move("hips", [(0, 0, 0), (0.35, -0.6, -1.2), (0.6, -1.0, -2.6)]),
                 "rotate": rot("hips", [(0, 0), (0.35, 35), (0.6, 85)])},
        "head": {"rotate": rot("head", [(0, 0), (0.6, 15)])},
        "thigh_front": {"rotate": rot("thigh_front", [(0, 0), (0.6, 20)])},
        "thigh_back": {"rotate": rot("thigh_back", [(0, 0), (0.6, -15)])},
        "arm_back": {"rotate": rot("arm_back", [(0, 0), (0.6, 100)])},
        "arm_front": {"rotate": rot("arm_front", [(0, 0), (0.6, 80)])},
    }, duration=1.0)
    # Upper-body overlays (tracks 1 and 2) key the arms and the gun only, so they play over any
    # movement on track 0.
    a["shoot"] = anim({
        "forearm_front": {"rotate": rot("forearm_front", [(0, 0), (0.05, 12), (0.2, 0)])},
        "gun": {"translate": move("gun", [(0, 0, 0), (0.05, -0.15, 0), (0.2, 0, 0)])},
    }, slots={"muzzle_flash": {"attachment": [{"time": 0, "name": "flash"}, {"time": 0.08, "name": None}]}},
        events=[{"time": 0.05, "name": "Ondaming"}], duration=0.25)
    a["aim"] = anim({
        "arm_front": {"rotate": rot("arm_front", [(0, 0), (0.5, 0)])},
        "forearm_front": {"rotate": rot("forearm_front", [(0, 0), (0.5, 0)])},
        "arm_back": {"rotate": rot("arm_back", [(0, 0), (0.5, 0)])},
        "forearm_back": {"rotate": rot("forearm_back", [(0, 0), (0.5, 0)])},
    })
    a["aim"]["constraints"] = {"aim": [{"time": 0, "mix": 1}]}
    # Menu portraits: idle holding the gun up, and a flourish when the gun changes.
    a["idle_gun"] = anim({
        "torso": {"scale": scale([(0, 1, 1), (0.7, 1.02, 1.03), (1.4, 1, 1)])},
        "head": {"rotate": rot("head", [(0, 0), (0.7, 3), (1.4, 0)])},
        "arm_front": {"rotate": rot("arm_front", [(0, 25), (0.7, 28), (1.4, 25)])},
        "forearm_front": {"rotate": rot("forearm_front", [(0, 30), (0.7, 28), (1.4, 30)])},
        "arm_back": {"rotate": rot("arm_back", [(0, 0), (0.7, -4), (1.4, 0)])},
    })
    a["change_gun"] = anim({
        "arm_front": {"rotate": rot("arm_front", [(0, 0), (0.15, 60), (0.45, 60), (0.6, 0)])},
        "forearm_front": {"rotate": rot("forearm_front", [(0, 0), (0.15, 50), (0.45, 50), (0.6, 0)])},
        "gun": {"rotate": rot("gun", [(0, 0), (0.3, 360), (0.6, 360)])},
    })
    a["reload"] = anim({
        "gun": {"rotate": rot("gun", [(0, 0), (0.2, 30), (0.8, 30), (1.0, 0)])},
        "arm_back": {"rotate": rot("arm_back", [(0, 0), (0.3, -25), (0.5, 10), (0.7, -25), (1.0, 0)])},
        "forearm_back": {"rotate": rot("forearm_back", [(0, 0), (0.3, 40), (0.5, 10), (0.7, 40), (1.0, 0)])},
    })
    a["throw_bomb"] = anim({
        "arm_back": {"rotate": rot("arm_back", [(0, 0), (0.2, 150), (0.35, 40), (0.6, 0)])},
        "forearm_back": {"rotate": rot("forearm_back", [(0, 0), (0.2, 40), (0.35, -30), (0.6, 0)])},
        "torso": {"rotate": rot("torso", [(0, 0), (0.2, 8), (0.35, -8), (0.6, 0)])},
    }, slots={"bomb": {"attachment": [{"time": 0, "name": "bomb"}, {"time": 0.35, "name": None}]}},
        events=[{"time": 0.35, "name": "throw_bomb"}])
    return a


def hero(key, p):
    bones = []
    for name, parent, x, y, r, length in BONES:
        b = {"name": name}
        if parent:
            b["parent"] = parent
        for field, value, default in (("x", x, 0), ("y", y, 0), ("rotation", r, 0), ("length", length, 0)):
            if value != default:
                b[field] = value
        bones.append(b)
    shown = {"bomb": None, "muzzle_flash": None}
    slots = []
    for name, bone in SLOTS:
        s = {"name": name, "bone": bone}
        if shown.get(name, name):
            s["attachment"] = "gun" if name == "gun" else name
        slots.append(s)
    return {
        "skeleton": {"name": p["name"], "defaultMix": 0.1},
        "bones": bones,
        "slots": slots,
        "skins": skins(p),
        "constraints": [{"name": "aim", "target": "aim", "mix": 0,
                         "bones": [{"bone": "arm_front", "tip": "gun"}, {"bone": "arm_back"}]}],
        "events": {"Ondaming": {}, "throw_bomb": {}},
        "animations": animations(),
        "mixes": [{"from": "jump", "to": "fall", "duration": 0.2},
                  {"from": "fall", "to": "idle", "duration": 0.05},
                  {"from": "run", "to": "idle", "duration": 0.15}],
    }


def main():
    # Imported here: the enemy rigs use this file's shape helpers. No bytecode cache in tools/.
    sys.dont_write_bytecode = True
    import skeleton_bosses
    import skeleton_enemies
    import skeleton_flyers
    import skeleton_kraken

    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "skeletons")
    os.makedirs(root, exist_ok=True)
    files = [(key, hero(key, p)) for key, p in HEROES.items()] + skeleton_enemies.skeletons()
    files += skeleton_flyers.skeletons()
    files += skeleton_bosses.skeletons()
    files += skeleton_kraken.skeletons()
    for key, skeleton in files:
        path = os.path.join(root, key + ".json")
        with open(path, "w") as f:
            json.dump(skeleton, f, indent=1)
            f.write("\n")
        print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    main()
