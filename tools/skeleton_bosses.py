"""The boss skeletons, written by tools/make_skeletons.py with the enemy rig helpers.

The Spider King is large (about 12 x 11 units against the hero's 8) and telegraphs every attack
for 0.6 to 0.8 s: its mouth glows toxic before a projectile fan, it rears and drums its front legs
through the leg attack (each giant leg first marks its landing spot on the ground and hovers in
view), and its abdomen pumps before it spits an egg to a nest. Its weak point, a glowing amber
heart between thorax and abdomen, is where the hero's shots land. The mini-boss curls up before
it rolls and its back cannon glows before it fires. Both are drawn facing left (mirrored root).
"""
from make_skeletons import OUTLINE, ellipse, polygon, rect
from skeleton_enemies import (CHITIN, CHITIN_LIGHT, CRIMSON, CRIMSON_DARK, CRIMSON_LIGHT, EMBER, GOLD,
                              STONE, STONE_DARK, TOXIC, TOXIC_DARK, WHITE, Rig, anim, blow, flash,
                              merge, wave)

AMBER = "#F2A03D"
WEB, WEB_SHADE = "#E8E0C8", "#B8AE96"
KING_LEGS = [  # (name, x on the body, upper angle, knee angle, behind)
    ("legA", 2.6, 60, -125, False), ("legB", 0.9, 80, -140, False),
    ("legC", -0.9, 100, -140, False), ("legD", -2.6, 120, -125, False),
    ("legE", 2.0, 70, -130, True), ("legF", 0.3, 88, -140, True),
    ("legG", -1.4, 105, -140, True), ("legH", -3.0, 128, -125, True),
]


def spider_king():
    bones = [("root", None, 0, 0, 0, 0), ("body", "root", 0, 6.5, 0, 0),
             ("abdomen", "body", -3.2, 0.8, 0, 0), ("head", "body", 3.8, 0.6, 0, 0),
             ("fangs", "head", 1.8, -0.9, 0, 0), ("crown", "head", 0.2, 1.9, 0, 0)]
    for name, x, upper, knee, _ in KING_LEGS:
        bones.append((name, "body", x, -0.4, upper, 4.6))
        bones.append((name + "_shin", name, 4.6, 0, knee, 5.6))
    r = Rig("SpiderKing", bones, mirrored=True)
    leg = lambda fill: rect(2.3, 0, 4.9, 0.8, fill, 0.4)
    shin = lambda fill: polygon([(0, -0.45), (5.6, -0.1), (5.9, 0), (5.6, 0.1), (0, 0.45)], fill)
    for name, _, _, _, behind in KING_LEGS:
        if behind:
            r.slot(name, name, leg(CHITIN))
            r.slot(name + "_shin", name + "_shin", shin(CHITIN))
    r.slot("abdomen", "abdomen", ellipse(0, 0.4, 8.0, 6.6, CHITIN_LIGHT))
    r.slot("hourglass", "abdomen", polygon([(-1.2, 2.2), (1.2, 2.2), (0.2, 0.6), (1.2, -1.0), (-1.2, -1.0),
                                            (-0.2, 0.6)], CRIMSON, outline=False))
    r.slot("thorax", "body", ellipse(0.6, 0, 5.4, 4.2, CHITIN))
    r.slot("heart", "body", ellipse(-0.2, 0.2, 1.8, 1.8, AMBER))
    r.slot("heart_core", "body", ellipse(-0.3, 0.35, 0.7, 0.7, GOLD, outline=False))
    for name, _, _, _, behind in KING_LEGS:
        if not behind:
            r.slot(name, name, leg(CHITIN_LIGHT))
            r.slot(name + "_shin", name + "_shin", shin(CHITIN_LIGHT))
    r.slot("head", "head", ellipse(0.4, 0, 4.0, 3.4, CHITIN_LIGHT))
    r.slot("mouth", "head", ellipse(1.5, -0.7, 1.5, 1.0, CRIMSON_DARK))
    r.slot("fangs", "fangs", polygon([(-0.4, 0.2), (0.6, -1.4), (0.2, 0.1), (0.9, 0.2), (1.0, -1.2),
                                      (1.3, 0.3)], WHITE))
    r.slot("eyes", "head", polygon([(0.9, 0.5), (1.3, 0.9), (1.7, 0.5), (1.3, 0.1)], CRIMSON_LIGHT, outline=False))
    r.slot("eyes_small", "head", ellipse(0.4, 0.9, 0.5, 0.45, GOLD, outline=False))
    r.slot("crown", "crown", polygon([(-1.3, 0), (-1.5, 1.4), (-0.7, 0.6), (0, 1.8), (0.7, 0.6), (1.5, 1.4),
                                      (1.3, 0)], GOLD))
    front = [n for n, _, _, _, b in KING_LEGS if not b]
    every = [n for n, _, _, _, _ in KING_LEGS]
    breathe = merge({"body": r.move("body", [(0, 0, 0), (0.6, 0, -0.25), (1.2, 0, 0)])},
                    {"abdomen": r.scale([(0, 1, 1), (0.6, 1.04, 1.05), (1.2, 1, 1)])},
                    {"fangs": r.rot("fangs", [(0, 0), (0.3, 8), (0.6, 0), (0.9, 8), (1.2, 0)])})
    r.animations["idle"] = anim(breathe, slots=flash("heart", 0, 0.6, 1.2, AMBER, GOLD))
    # Climbs up out of the cavern floor, then rears and roars with its crown flashing.
    r.animations["appear"] = anim(merge(
        {"body": r.move("body", [(0, 0, -9), (1.0, 0, -1), (1.3, 0, 0), (2.2, 0, 0)])},
        {"head": r.rot("head", [(0, 0), (1.3, 0), (1.6, 22), (2.0, 22), (2.2, 0)])},
        {"fangs": r.rot("fangs", [(0, 0), (1.4, 0), (1.6, 30), (2.0, 30), (2.2, 0)])},
        *[{n: r.rot(n, [(0, 25), (1.0, 0), (2.2, 0)])} for n in every]),
        slots=flash("crown", 1.3, 1.7, 2.2, GOLD, WHITE))
    # Rears its head back for 0.6 s while its mouth glows, then spits the fan.
    r.animations["shotone"] = anim(merge(
        {"head": r.rot("head", [(0, 0), (0.6, 18), (0.68, -10), (1.0, 0)])},
        {"body": r.move("body", [(0, 0, 0), (0.6, -0.5, 0.4), (0.68, 0.4, -0.2), (1.0, 0, 0)])},
        {"fangs": r.rot("fangs", [(0, 0), (0.6, 35), (0.7, -10), (1.0, 0)])}),
        slots=flash("mouth", 0, 0.6, 0.8, CRIMSON_DARK, TOXIC), events=blow(0.65))
    # The leg attack: it rears up and drums its front legs while the giant legs fall.
    r.animations["attack"] = anim(merge(
        {"body": r.move("body", [(0, 0, 1.2), (0.25, 0, 1.5), (0.5, 0, 1.2), (0.75, 0, 1.5), (1.0, 0, 1.2)])},
        {"head": r.rot("head", [(0, 14), (0.5, 8), (1.0, 14)])},
        {"legA": r.rot("legA", [(0, 30), (0.25, -5), (0.5, 30), (0.75, -5), (1.0, 30)])},
        {"legB": r.rot("legB", [(0, -5), (0.25, 30), (0.5, -5), (0.75, 30), (1.0, -5)])}),
        slots=flash("eyes", 0, 0.5, 1.0, CRIMSON_LIGHT, WHITE))
    # Its abdomen pumps for 0.8 s with the hourglass glowing, then it spits an egg.
    r.animations["shothree"] = anim(merge(
        {"abdomen": r.scale([(0, 1, 1), (0.4, 1.12, 1.15), (0.6, 1.0, 1.0), (0.8, 1.18, 1.2),
                             (0.88, 0.9, 0.9), (1.3, 1, 1)])},
        {"head": r.rot("head", [(0, 0), (0.8, 25), (0.9, 5), (1.3, 0)])}),
        slots=flash("hourglass", 0, 0.8, 1.0, CRIMSON, TOXIC), events=blow(0.85))
    r.animations["hit"] = anim({"body": r.scale([(0, 1, 1), (0.08, 1.04, 0.96), (0.25, 1, 1)])})
    # Curls its legs, sinks and greys out.
    grey = {s: {"color": [{"time": 0, "color": "#FFFFFF"}, {"time": 1.6, "color": "#8A8A8A"}]}
            for s in ("thorax", "abdomen", "head")}
    grey["heart"] = {"color": [{"time": 0, "color": AMBER}, {"time": 0.8, "color": STONE_DARK}]}
    r.animations["death"] = anim(merge(
        {"body": r.move("body", [(0, 0, 0), (0.3, 0, 1.0), (1.2, 0, -3.5), (2.0, 0, -4.0)])},
        {"head": r.rot("head", [(0, 0), (0.3, 25), (1.2, -25), (2.0, -30)])},
        *[{n + "_shin": r.rot(n + "_shin", [(0, 0), (1.2, 60)])} for n in every]), slots=grey)
    return r


def spider_leg():
    """One giant stabbing leg; its root is where it lands. It appears hovering, marks the ground
    for 0.8 s, stabs ("strike" event), stays planted, then pulls back out of view."""
    r = Rig("SpiderLeg", [("root", None, 0, 0, 0, 0), ("marker", "root", 0, 0.15, 0, 0),
                          ("leg", "root", 0, 40, -90, 36)])
    r.slot("marker", "marker", ellipse(0, 0, 7.0, 1.4, CRIMSON, outline=False))
    r.slot("marker_core", "marker", ellipse(0, 0, 3.0, 0.6, GOLD, outline=False))
    r.slot("leg", "leg", polygon([(0, -1.1), (30, -0.8), (36, 0), (30, 0.8), (0, 1.1)], CHITIN_LIGHT))
    r.slot("leg_band", "leg", rect(22, 0, 1.2, 1.9, CRIMSON, outline=False))
    r.slot("claw", "leg", polygon([(33, -0.5), (36.6, 0), (33, 0.5)], WHITE))
    fade = [{"time": 0, "color": CRIMSON + "00"}, {"time": 0.3, "color": CRIMSON + "C0"},
            {"time": 0.55, "color": GOLD + "E0"}, {"time": 0.8, "color": CRIMSON + "FF"},
            {"time": 1.6, "color": CRIMSON + "80"}, {"time": 2.1, "color": CRIMSON + "00"}]
    r.animations["stab"] = anim(merge(
        {"leg": r.move("leg", [(0, 0, 30), (0.45, 0, 16), (0.7, 0, 17), (0.8, 0, 0), (1.6, 0, 0),
                               (2.1, 0, 34)])},
        {"marker": r.scale([(0, 0.3, 0.3), (0.7, 1.0, 1.0), (0.8, 1.3, 1.3), (1.0, 1.0, 1.0)])}),
        slots={"marker": {"color": fade}}, events=[{"time": 0.8, "name": "strike"}])
    return r


def spider_nest():
    """A webbed mound of egg sacs; "animation" pumps the sacs while the brood comes out."""
    r = Rig("SpiderNest", [("root", None, 0, 0, 0, 0), ("mound", "root", 0, 1.3, 0, 0),
                           ("sacs", "mound", 0, 0.6, 0, 0)])
    r.slot("mound", "mound", ellipse(0, 0, 6.4, 3.0, WEB_SHADE))
    r.slot("web", "mound", polygon([(-3, -0.6), (-1.6, 1.2), (0, 1.5), (1.6, 1.2), (3, -0.6)], WEB))
    r.slot("sac1", "sacs", ellipse(-1.4, 0, 1.4, 1.6, TOXIC))
    r.slot("sac2", "sacs", ellipse(0.2, 0.4, 1.6, 1.8, TOXIC))
    r.slot("sac3", "sacs", ellipse(1.6, -0.1, 1.3, 1.5, TOXIC_DARK))
    r.animations["animation"] = anim({"sacs": r.scale([(t, 1 + 0.15 * abs(v), 1 + 0.2 * abs(v))
                                                        for t, v in wave(6.0, 1, steps=24)])},
                                     slots=flash("sac2", 0, 0.5, 1.0, TOXIC, GOLD))
    return r


def mini_boss():
    """An armoured ember brute with a cannon on its back: walks, curls into a rolling ball, shoots."""
    r = Rig("MiniBoss", [
        ("root", None, 0, 0, 0, 0),
        ("hips", "root", 0, 2.6, 0, 0),
        ("shell", "hips", 0, 0.4, 0, 0),
        ("head", "shell", 2.0, -0.2, 0, 1.2),
        ("cannon", "shell", -0.4, 2.0, 20, 2.6),
        ("muzzle", "cannon", 2.8, 0, 0, 0),
        ("leg_back", "hips", -1.2, -0.6, -95, 1.8),
        ("leg_front", "hips", 1.2, -0.6, -85, 1.8),
    ], mirrored=True)
    r.slot("leg_back", "leg_back", rect(0.9, 0, 2.0, 1.0, CRIMSON_DARK, 0.45))
    r.slot("cannon", "cannon", rect(1.3, 0, 2.8, 1.1, STONE_DARK, 0.3))
    r.slot("cannon_tip", "muzzle", ellipse(0, 0, 0.9, 0.9, EMBER))
    r.slot("shell", "shell", ellipse(0, 0, 5.0, 4.0, CRIMSON))
    r.slot("plates", "shell", polygon([(-2.2, 0.4), (-1.2, 1.8), (0.4, 2.0), (1.8, 1.2), (2.3, 0.2),
                                       (0.8, 0.9), (-0.8, 1.0)], CRIMSON_DARK, outline=False))
    r.slot("head", "head", ellipse(0.4, 0, 1.9, 1.6, STONE))
    r.slot("eye", "head", ellipse(0.8, 0.25, 0.45, 0.35, GOLD, outline=False))
    r.slot("leg_front", "leg_front", rect(0.9, 0, 2.0, 1.0, CRIMSON, 0.45))
    r.animations["idle"] = anim(merge(
        {"shell": r.scale([(0, 1, 1), (0.6, 1.03, 0.97), (1.2, 1, 1)])},
        {"cannon": r.rot("cannon", [(0, 0), (0.6, 5), (1.2, 0)])}))
    r.animations["move"] = anim(merge(
        {"leg_front": r.rot("leg_front", wave(0.5, 25))},
        {"leg_back": r.rot("leg_back", wave(0.5, 25, 0.5))},
        {"hips": r.move("hips", [(0, 0, 0), (0.125, 0, 0.2), (0.25, 0, 0), (0.375, 0, 0.2), (0.5, 0, 0)])}))
    # The cannon swings level and glows for 0.6 s, then fires.
    r.animations["attack"] = anim(merge(
        {"cannon": r.rot("cannon", [(0, 0), (0.6, -20), (0.66, -5), (1.0, 0)])},
        {"shell": r.move("shell", [(0, 0, 0), (0.6, 0.3, -0.2), (0.66, -0.5, 0), (1.0, 0, 0)])},
        {"muzzle": r.scale([(0, 1, 1), (0.6, 1.6, 1.6), (0.66, 0.7, 0.7), (1.0, 1, 1)])}),
        slots=flash("cannon_tip", 0, 0.6, 0.7, EMBER, WHITE), events=blow(0.65))
    r.animations["hit"] = anim({"shell": r.scale([(0, 1, 1), (0.08, 1.1, 0.9), (0.25, 1, 1)])})
    # Tucked into a ball and spinning; the legs and head pull in.
    r.animations["idletospin2"] = anim(merge(
        {"shell": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.2, "angle": -180},
                              {"time": 0.4, "angle": -360}]}},
        {"hips": r.move("hips", [(0, 0, -0.4), (0.4, 0, -0.4)])},
        {"head": r.move("head", [(0, -1.2, 0), (0.4, -1.2, 0)])},
        {"leg_front": r.scale([(0, 0.2, 1), (0.4, 0.2, 1)])},
        {"leg_back": r.scale([(0, 0.2, 1), (0.4, 0.2, 1)])}),
        slots=flash("plates", 0, 0.2, 0.4, CRIMSON_DARK, EMBER))
    return r


SKELETONS = {
    "boss.spiderKing": spider_king,
    "boss.spiderLeg": spider_leg,
    "boss.spiderNest": spider_nest,
    "boss.miniBoss": mini_boss,
}


def skeletons():
    """(file id, skeleton JSON) of every boss part."""
    out = []
    for key, build in SKELETONS.items():
        data = build().to_json()
        if key == "boss.spiderLeg":
            data["events"] = {"strike": {}}
        out.append((key, data))
    return out
