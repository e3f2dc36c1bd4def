"""The flying enemies' skeletons, written by tools/make_skeletons.py with the other enemies.

Every flier plays "appear" (once, as it enters), "idle" and "move" (hovering: quick wing beats
and a bob), "attack" and "hit"; the tree plays the same states though it never moves. The rigs
face right (the game turns them towards the hero) and a flier's root is the middle of its body.

Attacks are telegraphed as the other enemies' are: the hornet curls its glowing stinger under it
as its dive starts (the dive itself starts slowly), the moth sweeps its wings back with her brood
sac glowing, the mothling swells for half a second with its snout lit before it spits
("Ondaming"), and each pod of the tree swells and glows for 0.4 s before it bursts and sends out
a mothling ("Ondaming" once per pod).
"""
from skeleton_enemies import (CHITIN, CHITIN_LIGHT, CRIMSON, CRIMSON_DARK, CRIMSON_LIGHT,
                              EARTH, EARTH_DARK, EMBER, GOLD, TOXIC, TOXIC_DARK, TOXIC_DEEP,
                              WHITE, Rig, anim, blow, flash, merge)
from make_skeletons import OUTLINE, ellipse, polygon, rect

WING = "#E8ECF8A6"
WING_EDGE = "#9AA3B5"
AMBER_DARK = "#B8801F"


def beats(rig, bone, period, amplitude, count, lead=0.0):
    """`count` wing beats over `period`: up and down around the set-up angle."""
    keys = []
    for i in range(2 * count + 1):
        t = period * i / (2 * count)
        keys.append((t, lead + (amplitude if i % 2 == 0 else -amplitude)))
    return {bone: rig.rot(bone, keys)}


def bob(rig, bone, period, height):
    return {bone: rig.move(bone, [(0, 0, 0), (period / 2, 0, height), (period, 0, 0)])}


def grow(rig, bone, duration):
    """A body that unfolds as it enters: squashed small, a little overshoot, then settled."""
    return {bone: rig.scale([(0, 0.4, 0.4), (duration * 0.7, 1.12, 1.12), (duration, 1, 1)])}


def squash(rig, bone):
    return {bone: rig.scale([(0, 1, 1), (0.07, 1.18, 0.82), (0.22, 1, 1)])}


# ---- Sting hornet: an amber hornet with a crimson stinger; dives at the hero --------------------

def sting_hornet():
    r = Rig("StingHornet", [
        ("root", None, 0, 0, 0, 0),
        ("body", "root", 0, 0, 0, 0),
        ("head", "body", 1.1, 0.25, 0, 0.8),
        ("abdomen", "body", -0.6, -0.1, -20, 1.8),
        ("stinger", "abdomen", 1.9, 0, 0, 0.6),
        ("wing_back", "body", 0.0, 0.6, 120, 2.4),
        ("wing_front", "body", 0.3, 0.7, 100, 2.6),
        ("leg", "body", 0.3, -0.55, -70, 0.9),
    ])
    r.slot("wing_back", "wing_back", ellipse(1.2, 0, 2.6, 1.0, WING))
    r.slot("abdomen", "abdomen", ellipse(-1.0, 0, 2.4, 1.5, GOLD))
    r.slot("stripes", "abdomen", polygon([(-1.5, -0.6), (-1.2, 0.7), (-0.8, 0.72), (-1.1, -0.7),
                                          (-0.5, -0.74), (-0.25, 0.72), (0.1, 0.6), (-0.2, -0.66)],
                                         CHITIN, outline=False))
    r.slot("stinger", "stinger", polygon([(0, -0.25), (0.9, 0), (0, 0.25)], CRIMSON))
    r.slot("leg", "leg", rect(0.45, 0, 1.0, 0.25, CHITIN, 0.12))
    r.slot("thorax", "body", ellipse(0.2, 0.05, 1.8, 1.4, AMBER_DARK))
    r.slot("head", "head", ellipse(0.3, 0, 1.2, 1.1, CHITIN))
    r.slot("eye", "head", ellipse(0.5, 0.15, 0.55, 0.5, GOLD, outline=False))
    r.slot("mandible", "head", polygon([(0.7, -0.3), (1.1, -0.45), (0.8, -0.05)], CRIMSON_DARK))
    r.slot("wing_front", "wing_front", ellipse(1.3, 0, 2.8, 1.1, WING))
    hover = lambda period, n: merge(beats(r, "wing_front", period, 32, n),
                                    beats(r, "wing_back", period, 32, n, lead=6),
                                    bob(r, "body", period, 0.35))
    r.animations["idle"] = anim(hover(0.6, 6))
    r.animations["move"] = anim(merge(hover(0.4, 5),
                                      {"body": r.rot("body", [(0, -8), (0.2, -12), (0.4, -8)])}))
    r.animations["appear"] = anim(merge(
        grow(r, "body", 0.7),
        {"wing_front": r.rot("wing_front", [(0, 70), (0.5, -20), (0.7, 0)])},
        {"wing_back": r.rot("wing_back", [(0, 60), (0.5, -10), (0.7, 0)])}))
    # The dive: the stinger curls under and forward, glowing, the wings swept back. It holds the
    # pose while the dive lasts.
    r.animations["attack"] = anim(merge(
        {"abdomen": r.rot("abdomen", [(0, 0), (0.3, -55), (0.6, -60)])},
        {"body": r.rot("body", [(0, 0), (0.3, -18), (0.6, -18)])},
        beats(r, "wing_front", 0.6, 12, 6, lead=30),
        beats(r, "wing_back", 0.6, 12, 6, lead=36)),
        slots={"stinger": {"color": [{"time": 0, "color": CRIMSON}, {"time": 0.3, "color": WHITE},
                                     {"time": 0.45, "color": CRIMSON_LIGHT},
                                     {"time": 0.6, "color": WHITE}]}})
    r.animations["hit"] = anim(merge(squash(r, "body"), beats(r, "wing_front", 0.22, 30, 2)))
    return r


# ---- Brood moth: a broad ember moth with eye-spots and a glowing brood sac -----------------------

def brood_moth():
    r = Rig("BroodMoth", [
        ("root", None, 0, 0, 0, 0),
        ("body", "root", 0, 0, 0, 0),
        ("head", "body", 1.3, 0.35, 0, 0.8),
        ("antenna", "head", 0.4, 0.5, 60, 1.4),
        ("sac", "body", -1.3, -0.35, 0, 0),
        ("wing_back", "body", -0.1, 0.5, 115, 4.0),
        ("wing_front", "body", 0.2, 0.6, 95, 4.2),
    ])
    r.slot("wing_back", "wing_back", polygon([(0, -0.4), (2.2, -2.0), (4.2, -1.0), (4.4, 0.9),
                                              (2.4, 1.6), (0, 0.5)], CRIMSON_DARK))
    r.slot("antenna", "antenna", polygon([(0, -0.08), (1.4, 0.3), (1.5, 0.6), (1.2, 0.45),
                                          (0, 0.08)], CHITIN))
    r.slot("sac", "sac", ellipse(-0.3, 0, 2.8, 2.2, TOXIC))
    r.slot("sac_glow", "sac", ellipse(-0.5, 0.2, 1.4, 1.0, "#E4F7A0", outline=False))
    r.slot("sac_bands", "sac", polygon([(-0.9, -1.0), (-0.7, 1.05), (-0.35, 1.1), (-0.55, -1.08)],
                                       TOXIC_DARK, outline=False))
    r.slot("thorax", "body", ellipse(0.2, 0, 2.2, 1.8, CHITIN_LIGHT))
    r.slot("fur", "body", ellipse(0.4, 0.3, 1.2, 0.8, EARTH, outline=False))
    r.slot("head", "head", ellipse(0.25, 0, 1.2, 1.1, CHITIN))
    r.slot("eye", "head", ellipse(0.45, 0.1, 0.5, 0.5, CRIMSON_LIGHT, outline=False))
    r.slot("wing_front", "wing_front", polygon([(0, -0.45), (2.4, -2.2), (4.6, -1.2), (4.8, 1.0),
                                                (2.6, 1.8), (0, 0.55)], EMBER))
    r.slot("spot", "wing_front", ellipse(2.9, 0.1, 1.5, 1.5, GOLD))
    r.slot("spot_core", "wing_front", ellipse(2.9, 0.1, 0.7, 0.7, CHITIN, outline=False))
    hover = lambda period, n: merge(beats(r, "wing_front", period, 24, n),
                                    beats(r, "wing_back", period, 24, n, lead=5),
                                    bob(r, "body", period, 0.45))
    sac_pulse = {"sac_glow": {"color": [{"time": 0, "color": "#E4F7A0"},
                                        {"time": 0.5, "color": "#B5E61D"},
                                        {"time": 1.0, "color": "#E4F7A0"}]}}
    r.animations["idle"] = anim(hover(1.0, 3), slots=sac_pulse)
    r.animations["move"] = anim(merge(hover(0.7, 2), {"body": r.rot("body", [(0, -6), (0.35, -10),
                                                                             (0.7, -6)])}),
                                slots=sac_pulse)
    r.animations["appear"] = anim(merge(
        grow(r, "body", 0.8),
        {"wing_front": r.rot("wing_front", [(0, 80), (0.6, -15), (0.8, 0)])},
        {"wing_back": r.rot("wing_back", [(0, 70), (0.6, -10), (0.8, 0)])}))
    # The dive: wings swept back, the sac flaring.
    r.animations["attack"] = anim(merge(
        {"wing_front": r.rot("wing_front", [(0, 0), (0.35, 45), (0.7, 50)])},
        {"wing_back": r.rot("wing_back", [(0, 0), (0.35, 50), (0.7, 55)])},
        {"body": r.rot("body", [(0, 0), (0.35, -14), (0.7, -14)])},
        {"sac": r.scale([(0, 1, 1), (0.35, 1.15, 1.15), (0.7, 1.1, 1.1)])}),
        slots=flash("sac_glow", 0, 0.35, 0.7, "#E4F7A0", WHITE))
    r.animations["hit"] = anim(merge(squash(r, "body"), beats(r, "wing_front", 0.22, 20, 1)))
    return r


# ---- Mothling: the moth's young, a small toxic grub with stubby wings that spits spores ----------

def mothling():
    r = Rig("Mothling", [
        ("root", None, 0, 0, 0, 0),
        ("body", "root", 0, 0, 0, 0),
        ("head", "body", 0.6, 0.1, 0, 0.6),
        ("snout", "head", 0.55, -0.1, 0, 0.4),
        ("muzzle", "snout", 0.45, 0, 0, 0),
        ("wing", "body", -0.1, 0.5, 110, 1.5),
    ])
    r.slot("body", "body", ellipse(-0.2, 0, 1.8, 1.3, TOXIC))
    r.slot("bands", "body", polygon([(-0.75, -0.55), (-0.6, 0.6), (-0.35, 0.64), (-0.5, -0.62)],
                                    TOXIC_DEEP, outline=False))
    r.slot("head", "head", ellipse(0.1, 0, 1.1, 1.0, TOXIC_DARK))
    r.slot("eye", "head", ellipse(0.15, 0.15, 0.5, 0.5, CRIMSON))
    r.slot("pupil", "head", ellipse(0.22, 0.15, 0.18, 0.3, OUTLINE, outline=False))
    r.slot("snout", "snout", rect(0.2, 0, 0.5, 0.4, CRIMSON_DARK, 0.15))
    r.slot("wing", "wing", ellipse(0.7, 0, 1.6, 0.7, WING))
    hover = lambda period, n: merge(beats(r, "wing", period, 38, n), bob(r, "body", period, 0.25))
    r.animations["idle"] = anim(hover(0.5, 5))
    r.animations["move"] = anim(hover(0.36, 4))
    r.animations["appear"] = anim(merge(grow(r, "body", 0.6),
                                        {"wing": r.rot("wing", [(0, 80), (0.4, -30), (0.6, 0)])}))
    # Swells for half a second, snout glowing, then spits and recoils.
    r.animations["attack"] = anim(merge(
        {"body": r.scale([(0, 1, 1), (0.5, 1.25, 1.2), (0.56, 0.85, 0.9), (0.9, 1, 1)])},
        {"head": r.rot("head", [(0, 0), (0.5, 12), (0.56, -10), (0.9, 0)])},
        beats(r, "wing", 0.9, 38, 8)),
        slots=flash("snout", 0, 0.5, 0.65, CRIMSON_DARK, GOLD), events=blow(0.55))
    r.animations["hit"] = anim(squash(r, "body"))
    return r


# ---- Hive tree: a gnarled dead tree whose amber pods burst into mothlings ------------------------

PODS = [("pod1", -3.0, 7.4), ("pod2", 3.2, 8.2), ("pod3", 0.2, 10.6)]


def hive_tree():
    r = Rig("HiveTree", [
        ("root", None, 0, 0, 0, 0),
        ("trunk", "root", 0, 0, 0, 0),
    ] + [(name, "trunk", x, y, 0, 0) for name, x, y in PODS])
    r.slot("roots", "trunk", polygon([(-2.8, 0), (-1.4, 0.9), (1.4, 0.9), (2.9, 0), (1.2, 0.3),
                                      (0, 0.1), (-1.3, 0.3)], EARTH_DARK))
    r.slot("trunk", "trunk", polygon([(-1.5, 0.2), (-1.0, 4.5), (-2.6, 7.0), (-3.3, 7.9), (-2.4, 7.7),
                                      (-0.6, 6.2), (-0.4, 9.6), (0.3, 10.9), (0.5, 9.3), (0.9, 6.6),
                                      (2.6, 8.5), (3.6, 8.7), (2.7, 7.8), (1.1, 5.0), (1.5, 0.2)],
                                     CHITIN_LIGHT))
    r.slot("bark", "trunk", polygon([(-0.5, 0.6), (-0.1, 4.2), (0.2, 4.1), (-0.1, 0.6)],
                                    CHITIN, outline=False))
    r.slot("hollow", "trunk", ellipse(0.1, 3.0, 1.0, 1.4, OUTLINE))
    r.slot("glare", "trunk", ellipse(0.1, 3.1, 0.5, 0.35, EMBER, outline=False))
    for name, _, _ in PODS:
        r.slot(name, name, ellipse(0, -0.5, 1.5, 1.9, GOLD))
        r.slot(name + "_shade", name, ellipse(0.25, -0.75, 0.7, 1.1, AMBER_DARK, outline=False))
    sway = {"trunk": r.rot("trunk", [(0, 0), (1.0, 1.5), (2.0, 0)])}
    pods = merge(*[{name: r.scale([(0, 1, 1), (1.0 + 0.3 * i, 1.06, 0.95), (2.0, 1, 1)])}
                   for i, (name, _, _) in enumerate(PODS)])
    glare = {"glare": {"color": [{"time": 0, "color": EMBER}, {"time": 1.0, "color": GOLD},
                                 {"time": 2.0, "color": EMBER}]}}
    r.animations["idle"] = anim(merge(sway, pods), slots=glare)
    r.animations["move"] = anim(merge(sway, pods), slots=glare)
    r.animations["appear"] = anim({"trunk": r.scale([(0, 1, 0.3), (0.6, 1, 1.08), (0.8, 1, 1)])})
    # Each pod swells and glows for 0.4 s, bursts (a mothling comes out) and regrows.
    launch, colours, events = {}, {}, []
    for i, (name, _, _) in enumerate(PODS):
        start = 0.2 + 0.5 * i
        burst = start + 0.4
        launch[name] = r.scale([(0, 1, 1), (start, 1, 1), (burst, 1.4, 1.4), (burst + 0.05, 0.2, 0.2),
                                (2.0, 1, 1)])
        colours[name] = {"color": [{"time": 0, "color": GOLD}, {"time": start, "color": GOLD},
                                   {"time": burst, "color": WHITE},
                                   {"time": burst + 0.05, "color": GOLD}]}
        events.append({"time": round(burst, 3), "name": "Ondaming"})
    r.animations["attack"] = anim(merge(launch, {"trunk": r.rot("trunk", [(0, 0), (0.4, -2), (0.9, 2),
                                                                          (1.4, -2), (2.0, 0)])}),
                                  slots=merge(colours, glare), events=events)
    r.animations["hit"] = anim({"trunk": r.rot("trunk", [(0, 0), (0.06, 3), (0.14, -2), (0.25, 0)])})
    return r


SKELETONS = {
    "enemy.stingHornet": sting_hornet,
    "enemy.broodMoth": brood_moth,
    "enemy.mothling": mothling,
    "enemy.hiveTree": hive_tree,
}


def skeletons():
    """(file id, skeleton JSON) of every flier."""
    return [(key, build().to_json()) for key, build in SKELETONS.items()]
