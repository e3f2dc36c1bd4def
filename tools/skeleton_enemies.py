"""The enemy and hazard skeletons, written by tools/make_skeletons.py.

Each enemy kind has its own rig. Every one plays the states its code asks for: "idle", "move",
"attack" (with the "Ondaming" event where the blow or shot lands, after a wind-up of 0.4 to 0.7 s
that the player can read) and "hit". Enemies use warm, hostile colours (crimson, ember, toxic
green) so they stand out against the cool backgrounds, and each has its own silhouette.

The melee enemies and the spider are drawn facing left (their root bone is mirrored): the game
turns them with the opposite of their walking direction. The rangers face right.
"""
import math

from make_skeletons import OUTLINE, OUTLINE_WIDTH, ellipse, polygon, rect

CRIMSON, CRIMSON_DARK, CRIMSON_LIGHT = "#D7263D", "#8E1426", "#F2687A"
EMBER, GOLD, WHITE = "#F28C28", "#F2C14E", "#F4F4F8"
TOXIC, TOXIC_DARK, TOXIC_DEEP = "#B5E61D", "#6E8F12", "#3F5A0A"
CHITIN, CHITIN_LIGHT = "#2A1F2E", "#4A3A52"
STONE, STONE_DARK = "#9AA3B5", "#5C6370"
EARTH, EARTH_DARK = "#8C6239", "#5A3E2B"


class Rig:
    """Bones as (name, parent, x, y, rotation, length); keys are given relative to the set-up."""

    def __init__(self, name, bones, mirrored=False):
        self.name = name
        self.bones = bones
        self.mirrored = mirrored
        self.slots = []
        self.attachments = {}
        self.animations = {}

    def setup(self, bone):
        for b in self.bones:
            if b[0] == bone:
                return b
        raise KeyError(bone)

    def slot(self, name, bone, attachment, shown=True):
        self.slots.append((name, bone, shown))
        self.attachments[name] = {name: attachment}

    def rot(self, bone, keys):
        base = self.setup(bone)[4]
        return {"rotate": [{"time": round(t, 4), "angle": round(base + d, 2)} for t, d in keys]}

    def move(self, bone, keys):
        b = self.setup(bone)
        return {"translate": [{"time": round(t, 4), "x": round(b[2] + dx, 3), "y": round(b[3] + dy, 3)}
                              for t, dx, dy in keys]}

    @staticmethod
    def scale(keys):
        return {"scale": [{"time": round(t, 4), "x": sx, "y": sy} for t, sx, sy in keys]}

    def to_json(self):
        bones = []
        for name, parent, x, y, r, length in self.bones:
            b = {"name": name}
            if parent:
                b["parent"] = parent
            for field, value in (("x", x), ("y", y), ("rotation", r), ("length", length)):
                if value:
                    b[field] = value
            if name == "root" and self.mirrored:
                b["scaleX"] = -1
            bones.append(b)
        slots = []
        for name, bone, shown in self.slots:
            s = {"name": name, "bone": bone}
            if shown:
                s["attachment"] = name
            slots.append(s)
        return {
            "skeleton": {"name": self.name, "defaultMix": 0.1},
            "bones": bones,
            "slots": slots,
            "skins": [{"name": "default", "attachments": self.attachments}],
            "events": {"Ondaming": {}},
            "animations": self.animations,
            # Only between animations this skeleton has (the barrel only rolls): a mix naming
            # another makes the whole file unreadable.
            "mixes": [m for m in ({"from": "attack", "to": "idle", "duration": 0.15},
                                  {"from": "hit", "to": "move", "duration": 0.1})
                      if m["from"] in self.animations and m["to"] in self.animations],
        }


def merge(*parts):
    out = {}
    for p in parts:
        for k, v in p.items():
            out.setdefault(k, {}).update(v)
    return out


def anim(bones, slots=None, events=None, duration=None):
    a = {"bones": bones}
    if slots:
        a["slots"] = slots
    if events:
        a["events"] = events
    if duration:
        a["duration"] = duration
    return a


def wave(period, amplitude, phase=0.0, steps=4, offset=0.0):
    return [(period * i / steps, offset + amplitude * math.sin(2 * math.pi * (i / steps + phase)))
            for i in range(steps + 1)]


def flash(slot, start, peak, end, base, glow):
    """A slot's colour rising to `glow` and back: the telegraph of an attack."""
    return {slot: {"color": [{"time": start, "color": base}, {"time": peak, "color": glow},
                             {"time": end, "color": base}]}}


def blow(time):
    return [{"time": time, "name": "Ondaming"}]


# ---- Thorn beetle: a low crimson beetle with an ember horn; rams with its head ---------------------

def thorn_beetle():
    r = Rig("ThornBeetle", [
        ("root", None, 0, 0, 0, 0),
        ("body", "root", 0, 1.7, 0, 0),
        ("head", "body", 1.9, 0.1, 0, 1.0),
        ("horn", "head", 0.7, 0.35, 30, 1.2),
        ("leg_front", "body", 1.1, -0.6, -110, 1.2),
        ("leg_mid", "body", 0.0, -0.7, -95, 1.2),
        ("leg_back", "body", -1.2, -0.6, -75, 1.2),
    ], mirrored=True)
    r.slot("leg_back", "leg_back", rect(0.6, 0, 1.3, 0.35, CHITIN, 0.17))
    r.slot("leg_mid", "leg_mid", rect(0.6, 0, 1.3, 0.35, CHITIN, 0.17))
    r.slot("belly", "body", ellipse(0, -0.2, 4.2, 1.6, CHITIN_LIGHT))
    r.slot("shell", "body", polygon([(-2.3, -0.3), (-2.0, 0.9), (-0.8, 1.6), (0.9, 1.6), (2.0, 0.8),
                                     (2.1, -0.3)], CRIMSON))
    r.slot("shell_shade", "body", polygon([(-2.1, -0.25), (-1.7, 0.4), (1.8, 0.4), (1.95, -0.25)],
                                          CRIMSON_DARK, outline=False))
    r.slot("spots", "body", ellipse(-0.6, 0.95, 0.9, 0.45, CRIMSON_LIGHT, outline=False))
    r.slot("leg_front", "leg_front", rect(0.6, 0, 1.3, 0.35, CHITIN, 0.17))
    r.slot("head", "head", ellipse(0.35, 0, 1.5, 1.3, CHITIN))
    r.slot("horn", "horn", polygon([(0, -0.3), (1.3, 0), (0, 0.3)], EMBER))
    r.slot("eye", "head", ellipse(0.55, 0.2, 0.38, 0.38, GOLD, outline=False))
    legs = lambda period, swing: merge(
        {"leg_front": r.rot("leg_front", wave(period, swing))},
        {"leg_mid": r.rot("leg_mid", wave(period, swing, 0.5))},
        {"leg_back": r.rot("leg_back", wave(period, swing))})
    r.animations["idle"] = anim(merge(
        {"body": r.scale([(0, 1, 1), (0.5, 1.02, 0.97), (1.0, 1, 1)])},
        {"head": r.rot("head", [(0, 0), (0.5, 4), (1.0, 0)])}))
    r.animations["move"] = anim(merge(
        legs(0.4, 22),
        {"body": r.move("body", [(0, 0, 0), (0.1, 0, 0.12), (0.2, 0, 0), (0.3, 0, 0.12), (0.4, 0, 0)])}))
    # Rears back for half a second with its horn glowing, then rams.
    r.animations["attack"] = anim(merge(
        {"body": r.move("body", [(0, 0, 0), (0.5, -0.6, 0.2), (0.6, 1.0, 0), (1.0, 0, 0)])},
        {"body": r.rot("body", [(0, 0), (0.5, 12), (0.6, -8), (1.0, 0)])},
        {"head": r.rot("head", [(0, 0), (0.5, 25), (0.6, -30), (1.0, 0)])}),
        slots=flash("horn", 0, 0.5, 0.7, EMBER, WHITE), events=blow(0.6))
    r.animations["hit"] = anim(merge(
        {"body": r.scale([(0, 1, 1), (0.08, 1.12, 0.85), (0.25, 1, 1)])},
        {"head": r.rot("head", [(0, 0), (0.08, 18), (0.25, 0)])}))
    return r


# ---- Brute ogre: a tall toxic-green brute that slams a stone club overhead -------------------------

def brute_ogre():
    r = Rig("BruteOgre", [
        ("root", None, 0, 0, 0, 0),
        ("hips", "root", 0, 3.4, 0, 0),
        ("torso", "hips", 0, 0, 0, 3.0),
        ("head", "torso", 0.3, 3.0, 0, 1.6),
        ("arm_back", "torso", -0.6, 2.6, -80, 1.6),
        ("arm_front", "torso", 0.7, 2.6, -60, 1.6),
        ("forearm", "arm_front", 1.6, 0, 40, 1.4),
        ("club", "forearm", 1.4, 0, 60, 3.0),
        ("thigh_back", "hips", -0.5, 0, -95, 1.7),
        ("thigh_front", "hips", 0.5, 0, -85, 1.7),
    ], mirrored=True)
    r.slot("arm_back", "arm_back", rect(0.8, 0, 1.9, 0.9, TOXIC_DARK, 0.45))
    r.slot("thigh_back", "thigh_back", rect(0.9, 0, 2.1, 1.1, TOXIC_DEEP, 0.5))
    r.slot("thigh_front", "thigh_front", rect(0.9, 0, 2.1, 1.1, TOXIC_DARK, 0.5))
    r.slot("torso", "torso", ellipse(0.1, 1.5, 3.4, 3.6, TOXIC_DARK))
    r.slot("belly", "torso", ellipse(0.5, 1.2, 2.0, 2.2, TOXIC, outline=False))
    r.slot("loincloth", "hips", polygon([(-1.4, 0.3), (1.5, 0.3), (1.1, -1.2), (-1.1, -1.2)], CRIMSON))
    r.slot("head", "head", ellipse(0.3, 0.6, 1.8, 1.6, TOXIC))
    r.slot("tusk", "head", polygon([(0.9, 0.1), (1.3, 0.7), (1.05, 0.05)], WHITE))
    r.slot("eye", "head", ellipse(0.75, 0.85, 0.35, 0.3, CRIMSON, outline=False))
    r.slot("club", "club", polygon([(-0.2, -0.25), (2.0, -0.55), (3.2, -0.4), (3.3, 0.5), (2.0, 0.6),
                                    (-0.2, 0.25)], STONE))
    r.slot("forearm", "forearm", rect(0.7, 0, 1.6, 0.85, TOXIC, 0.42))
    r.slot("arm_front", "arm_front", rect(0.8, 0, 1.9, 0.95, TOXIC, 0.47))
    r.animations["idle"] = anim(merge(
        {"torso": r.scale([(0, 1, 1), (0.7, 1.03, 1.02), (1.4, 1, 1)])},
        {"head": r.rot("head", [(0, 0), (0.7, 3), (1.4, 0)])},
        {"arm_front": r.rot("arm_front", [(0, 0), (0.7, -4), (1.4, 0)])}))
    r.animations["move"] = anim(merge(
        {"thigh_front": r.rot("thigh_front", wave(0.9, 18))},
        {"thigh_back": r.rot("thigh_back", wave(0.9, 18, 0.5))},
        {"hips": r.move("hips", [(0, 0, 0), (0.225, 0, -0.25), (0.45, 0, 0), (0.675, 0, -0.25), (0.9, 0, 0)])},
        {"torso": r.rot("torso", [(0, -4), (0.45, 4), (0.9, -4)])}))
    # The club goes up and glows for 0.6 s, then comes down in front.
    r.animations["attack"] = anim(merge(
        {"arm_front": r.rot("arm_front", [(0, 0), (0.6, 150), (0.72, -10), (1.2, 0)])},
        {"forearm": r.rot("forearm", [(0, 0), (0.6, 20), (0.72, -20), (1.2, 0)])},
        {"torso": r.rot("torso", [(0, 0), (0.6, 10), (0.72, -14), (1.2, 0)])},
        {"hips": r.move("hips", [(0, 0, 0), (0.6, 0, 0.2), (0.72, 0, -0.5), (1.2, 0, 0)])}),
        slots=flash("club", 0, 0.6, 0.8, STONE, EMBER), events=blow(0.72))
    r.animations["hit"] = anim(merge(
        {"torso": r.rot("torso", [(0, 0), (0.1, 10), (0.3, 0)])},
        {"head": r.rot("head", [(0, 0), (0.1, 15), (0.3, 0)])}))
    return r


# ---- Spitter pod: a rooted toxic plant that swells and spits a glob --------------------------------

def spitter_pod():
    r = Rig("SpitterPod", [
        ("root", None, 0, 0, 0, 0),
        ("stem", "root", 0, 0, 90, 2.6),
        ("head", "stem", 2.6, 0, -90, 0),
        ("jaw", "head", 0.6, -0.3, 0, 1.0),
        ("muzzle", "head", 1.6, 0.2, 0, 0),
        ("leaf_back", "root", -0.3, 0.3, 150, 1.6),
        ("leaf_front", "root", 0.3, 0.3, 30, 1.6),
    ])
    r.slot("leaf_back", "leaf_back", ellipse(0.8, 0, 1.8, 0.6, TOXIC_DARK))
    r.slot("stem", "stem", rect(1.3, 0, 2.8, 0.6, TOXIC_DARK, 0.3))
    r.slot("leaf_front", "leaf_front", ellipse(0.8, 0, 1.8, 0.6, TOXIC))
    r.slot("bulb", "head", ellipse(0, 0.7, 2.6, 2.4, TOXIC))
    r.slot("veins", "head", polygon([(-0.9, 0.4), (-0.2, 1.6), (0.1, 1.5), (-0.5, 0.3)], TOXIC_DARK, outline=False))
    r.slot("mouth", "head", ellipse(1.0, 0.45, 1.0, 0.9, CRIMSON_DARK))
    r.slot("jaw", "jaw", polygon([(0, 0), (0.9, -0.1), (0.6, -0.45), (0, -0.4)], TOXIC_DARK))
    r.slot("eye", "head", ellipse(0.3, 1.35, 0.5, 0.5, GOLD))
    r.slot("pupil", "head", ellipse(0.42, 1.35, 0.18, 0.32, OUTLINE, outline=False))
    r.animations["idle"] = anim(merge(
        {"stem": r.rot("stem", [(0, 0), (0.8, 6), (1.6, 0)])},
        {"leaf_front": r.rot("leaf_front", [(0, 0), (0.8, -8), (1.6, 0)])},
        {"leaf_back": r.rot("leaf_back", [(0, 0), (0.8, 8), (1.6, 0)])}))
    r.animations["move"] = anim(merge(
        {"stem": r.rot("stem", [(0, 0), (0.4, -6), (0.8, 0)])},
        {"head": r.scale([(0, 1, 1), (0.4, 1.05, 0.96), (0.8, 1, 1)])}))
    # Swells for 0.6 s, its mouth glowing, then spits.
    r.animations["attack"] = anim(merge(
        {"head": r.scale([(0, 1, 1), (0.6, 1.25, 1.2), (0.66, 0.9, 0.95), (1.0, 1, 1)])},
        {"stem": r.rot("stem", [(0, 0), (0.6, 10), (0.66, -12), (1.0, 0)])},
        {"jaw": r.rot("jaw", [(0, 0), (0.6, -5), (0.66, -35), (1.0, 0)])}),
        slots=flash("mouth", 0, 0.6, 0.75, CRIMSON_DARK, TOXIC), events=blow(0.65))
    r.animations["hit"] = anim(merge(
        {"head": r.scale([(0, 1, 1), (0.08, 0.85, 1.12), (0.25, 1, 1)])},
        {"stem": r.rot("stem", [(0, 0), (0.08, 14), (0.25, 0)])}))
    return r


# ---- Ember imp: a horned crimson imp that hurls an ember orb ---------------------------------------

def ember_imp():
    r = Rig("EmberImp", [
        ("root", None, 0, 0, 0, 0),
        ("hips", "root", 0, 2.4, 0, 0),
        ("torso", "hips", 0, 0, 0, 2.0),
        ("head", "torso", 0.1, 2.0, 0, 1.6),
        ("wing", "torso", -0.5, 1.6, 140, 2.2),
        ("arm", "torso", 0.4, 1.7, -40, 1.5),
        ("muzzle", "arm", 1.7, 0, 0, 0),
        ("thigh_back", "hips", -0.3, 0, -100, 1.3),
        ("thigh_front", "hips", 0.3, 0, -80, 1.3),
        ("tail", "hips", -0.6, 0.1, 200, 1.8),
    ])
    r.slot("wing", "wing", polygon([(0, 0), (2.4, 0.6), (2.0, -0.3), (1.5, -0.1), (1.2, -0.7), (0.6, -0.4)],
                                   CRIMSON_DARK))
    r.slot("tail", "tail", polygon([(0, -0.15), (1.7, 0), (2.1, 0.35), (1.8, -0.3), (0, 0.15)], CRIMSON_DARK))
    r.slot("thigh_back", "thigh_back", rect(0.65, 0, 1.6, 0.6, CRIMSON_DARK, 0.3))
    r.slot("thigh_front", "thigh_front", rect(0.65, 0, 1.6, 0.6, CRIMSON, 0.3))
    r.slot("torso", "torso", ellipse(0, 1.0, 1.9, 2.4, CRIMSON))
    r.slot("head", "head", ellipse(0.15, 0.7, 1.7, 1.5, CRIMSON))
    r.slot("horns", "head", polygon([(-0.6, 1.2), (-1.0, 2.1), (-0.2, 1.45), (0.4, 1.45), (0.7, 2.2),
                                     (0.8, 1.2)], EARTH_DARK))
    r.slot("eye", "head", ellipse(0.6, 0.85, 0.42, 0.3, GOLD, outline=False))
    r.slot("arm", "arm", rect(0.7, 0, 1.6, 0.5, CRIMSON_LIGHT, 0.25))
    r.slot("orb", "muzzle", ellipse(0, 0, 1.0, 1.0, EMBER))
    r.slot("orb_core", "muzzle", ellipse(0.05, 0.05, 0.45, 0.45, GOLD, outline=False))
    r.animations["idle"] = anim(merge(
        {"hips": r.move("hips", [(0, 0, 0), (0.5, 0, 0.2), (1.0, 0, 0)])},
        {"wing": r.rot("wing", [(0, 0), (0.5, 12), (1.0, 0)])},
        {"tail": r.rot("tail", [(0, 0), (0.5, -10), (1.0, 0)])}))
    r.animations["move"] = anim(merge(
        {"thigh_front": r.rot("thigh_front", wave(0.5, 20))},
        {"thigh_back": r.rot("thigh_back", wave(0.5, 20, 0.5))},
        {"wing": r.rot("wing", [(0, 0), (0.25, 18), (0.5, 0)])}))
    # Holds the orb up for half a second while it flares, then hurls it.
    r.animations["attack"] = anim(merge(
        {"arm": r.rot("arm", [(0, 0), (0.5, 110), (0.56, -10), (0.9, 0)])},
        {"torso": r.rot("torso", [(0, 0), (0.5, 10), (0.56, -10), (0.9, 0)])},
        {"muzzle": r.scale([(0, 1, 1), (0.5, 1.5, 1.5), (0.56, 0.6, 0.6), (0.9, 1, 1)])}),
        slots=flash("orb", 0, 0.5, 0.6, EMBER, WHITE), events=blow(0.55))
    r.animations["hit"] = anim(merge(
        {"torso": r.rot("torso", [(0, 0), (0.08, 14), (0.25, 0)])},
        {"head": r.rot("head", [(0, 0), (0.08, 12), (0.25, 0)])}))
    return r


# ---- Blast spider: a small dark spider with a glowing toxic sac; always scuttling --------------------

def blast_spider():
    r = Rig("BlastSpider", [
        ("root", None, 0, 0, 0, 0),
        ("body", "root", 0, 1.0, 0, 0),
        ("sac", "body", -0.6, 0.25, 0, 0),
        ("leg1", "body", 0.5, -0.1, -60, 1.1),
        ("leg2", "body", 0.2, -0.1, -80, 1.1),
        ("leg3", "body", -0.2, -0.1, -100, 1.1),
        ("leg4", "body", -0.5, -0.1, -120, 1.1),
    ], mirrored=True)
    for i in (2, 4):
        r.slot("leg%d" % i, "leg%d" % i, rect(0.5, 0, 1.1, 0.22, CHITIN, 0.11))
    r.slot("sac", "sac", ellipse(0, 0, 1.4, 1.2, TOXIC))
    r.slot("fuse", "sac", ellipse(-0.2, 0.3, 0.4, 0.4, CRIMSON, outline=False))
    r.slot("body", "body", ellipse(0.4, 0, 1.1, 0.85, CHITIN))
    r.slot("eyes", "body", ellipse(0.75, 0.1, 0.3, 0.18, CRIMSON, outline=False))
    for i in (1, 3):
        r.slot("leg%d" % i, "leg%d" % i, rect(0.5, 0, 1.1, 0.22, CHITIN_LIGHT, 0.11))
    scuttle = merge(*[{"leg%d" % i: r.rot("leg%d" % i, wave(0.24, 25, 0.5 * (i % 2)))} for i in range(1, 5)],
                    {"body": r.move("body", [(0, 0, 0), (0.06, 0, 0.1), (0.12, 0, 0), (0.18, 0, 0.1), (0.24, 0, 0)])})
    fuse = {"fuse": {"color": [{"time": 0, "color": CRIMSON}, {"time": 0.12, "color": GOLD},
                               {"time": 0.24, "color": CRIMSON}]}}
    # It never stands still: its idle is the scuttle with a blinking fuse.
    r.animations["idle"] = anim(scuttle, slots=fuse)
    r.animations["move"] = anim(scuttle, slots=fuse)
    r.animations["attack"] = anim({"sac": r.scale([(0, 1, 1), (0.3, 1.3, 1.3)])}, slots=fuse)
    r.animations["hit"] = anim({"body": r.scale([(0, 1, 1), (0.06, 1.2, 0.8), (0.2, 1, 1)])})
    return r


# ---- Barrel: a rolling hazard with a dust trail ------------------------------------------------------

def barrel():
    r = Rig("Barrel", [
        ("root", None, 0, 0, 0, 0),
        ("body", "root", 0, 1.3, 0, 0),
        ("dust", "root", -1.2, 0.3, 0, 0),
    ])
    r.slot("dust_a", "dust", ellipse(-0.3, 0, 0.9, 0.7, "#C9B79C", outline=False))
    r.slot("dust_b", "dust", ellipse(-1.0, 0.3, 0.6, 0.5, "#C9B79C", outline=False))
    r.slot("staves", "body", ellipse(0, 0, 2.6, 2.6, EARTH))
    r.slot("band", "body", rect(0, 0, 2.7, 0.45, STONE_DARK, outline=False, rotation=0))
    r.slot("cross", "body", rect(0, 0, 0.45, 2.7, STONE_DARK, outline=False))
    r.slot("lid", "body", ellipse(0, 0, 1.0, 1.0, EARTH_DARK))
    r.animations["roll"] = anim(merge(
        {"body": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.3, "angle": -180}, {"time": 0.6, "angle": -360}]}},
        {"dust": r.scale([(0, 1, 1), (0.3, 1.4, 0.7), (0.6, 1, 1)])}),
        slots={"dust_b": {"color": [{"time": 0, "color": "#C9B79CFF"}, {"time": 0.3, "color": "#C9B79C40"},
                                    {"time": 0.6, "color": "#C9B79CFF"}]}})
    return r


SKELETONS = {
    "enemy.thornBeetle": thorn_beetle,
    "enemy.bruteOgre": brute_ogre,
    "enemy.spitterPod": spitter_pod,
    "enemy.emberImp": ember_imp,
    "enemy.blastSpider": blast_spider,
    "hazard.barrel": barrel,
}


def skeletons():
    """(file id, skeleton JSON) of every enemy and hazard."""
    return [(key, build().to_json()) for key, build in SKELETONS.items()]
