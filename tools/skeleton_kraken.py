"""The kraken boss, its tentacles and the falling log, written by tools/make_skeletons.py.

The kraken is large (about 22 units tall, the hero is 8) and faces left: it sits at the right end
of its arena, its lower body in the harbour water (a sprite drawn in front of it). Its weak point is the
glowing gold eye where the collider sits. Every attack has a tell the player can learn:

- tentacles ("shotone"): it plunges its arms into the water; each tentacle then shows a glowing
  crack and bubbles on the ground for 0.8 s before it bursts out there ("ondamming");
- barrels ("attack"): it spreads both arms wide for 0.8 s, eye flashing, then slams the water;
- logs ("shothree"): it rears up and shakes the rigging above for 1 s, then the logs fall.
"""
from make_skeletons import ellipse, polygon, rect
from skeleton_enemies import CRIMSON, CRIMSON_DARK, CRIMSON_LIGHT, EARTH, EARTH_DARK, EMBER, GOLD, \
    WHITE, Rig, anim, merge, wave

MAROON, MAROON_DARK = "#6A1830", "#3E0C1D"
SUCKER = "#F2A0AE"
FOAM = "#D8F3F8"
ICE = "#9BE7FF"


def flash_slot(slot, keys):
    return {slot: {"color": [{"time": t, "color": c} for t, c in keys]}}


def kraken():
    r = Rig("Kraken", [
        ("root", None, 0, 0, 0, 0),
        ("body", "root", 0, 0, 0, 0),
        ("mantle", "body", 0, 13, 0, 0),
        ("eye", "mantle", -2.2, -1.2, 0, 0),
        ("arm_l1", "body", -4.5, 5, 160, 3.5),
        ("arm_l2", "arm_l1", 3.5, 0, -30, 3.5),
        ("arm_r1", "body", 4.5, 5, 20, 3.5),
        ("arm_r2", "arm_r1", 3.5, 0, 30, 3.5),
        ("bubbles", "root", -2, 2.2, 0, 0),
    ])
    for side in ("r", "l"):
        r.slot("arm_%s1" % side, "arm_%s1" % side, rect(1.75, 0, 4.2, 1.9, MAROON, 0.9))
        r.slot("arm_%s2" % side, "arm_%s2" % side, rect(1.9, 0, 4.2, 1.3, MAROON, 0.65))
        r.slot("suckers_%s" % side, "arm_%s2" % side, rect(1.9, -0.45, 3.2, 0.35, SUCKER, 0.17, outline=False))
    r.slot("neck", "body", rect(0, 7, 8, 8, MAROON, 3.0))
    r.slot("mantle", "mantle", polygon([(-5.5, -3), (-5, 2.5), (-3, 6), (0, 8), (3, 6.5), (5.2, 3),
                                        (5.5, -3), (3, -5), (-3, -5)], CRIMSON_DARK))
    r.slot("mantle_light", "mantle", polygon([(-4.2, 1.5), (-2.5, 5), (0, 6.6), (1.5, 5.8), (-1.5, 2.5)],
                                             CRIMSON, outline=False))
    r.slot("spots", "mantle", ellipse(2.2, 2.5, 1.6, 1.1, CRIMSON_LIGHT, outline=False))
    r.slot("eye", "eye", ellipse(0, 0, 3.2, 3.2, GOLD))
    r.slot("pupil", "eye", ellipse(-0.4, 0, 0.9, 2.2, MAROON_DARK, outline=False))
    r.slot("brow", "mantle", rect(-2.2, 0.8, 4.2, 0.8, MAROON_DARK, 0.4, rotation=-12))
    # The harbour water in front of it is a sprite of its own (prop.krakenWater), which the
    # white flash of a hit leaves alone.
    r.slot("bubbles", "bubbles", ellipse(0, 0, 1.2, 1.2, FOAM, outline=False))
    r.slot("bubbles2", "bubbles", ellipse(3.5, 0.6, 0.8, 0.8, FOAM, outline=False))

    sway = lambda period, amp: merge(
        {"arm_l1": r.rot("arm_l1", wave(period, amp))},
        {"arm_l2": r.rot("arm_l2", wave(period, amp * 1.3, 0.25))},
        {"arm_r1": r.rot("arm_r1", wave(period, -amp, 0.5))},
        {"arm_r2": r.rot("arm_r2", wave(period, -amp * 1.3, 0.75))})
    bob = lambda period, dy: {"body": r.move("body", [(t, 0, y) for t, y in wave(period, dy)])}
    hidden_bubbles = {"bubbles": {"attachment": [{"time": 0, "name": None}]},
                      "bubbles2": {"attachment": [{"time": 0, "name": None}]}}

    # Under water before the entrance: only its bubbles show.
    r.animations["submerged"] = anim(merge(
        {"body": r.move("body", [(0, 0, -19), (1, 0, -19)])},
        {"bubbles": r.scale([(0, 0.6, 0.6), (0.25, 1.3, 1.3), (0.5, 0.7, 0.7), (0.75, 1.4, 1.4), (1, 0.6, 0.6)])}))
    r.animations["appear"] = anim(merge(
        {"body": r.move("body", [(0, 0, -19), (1.2, 0, 1.2), (1.5, 0, 0), (2.2, 0, 0)])},
        {"mantle": r.scale([(0, 1, 1), (1.5, 1, 1), (1.8, 1.12, 1.12), (2.2, 1, 1)])},
        {"arm_l1": r.rot("arm_l1", [(0, 0), (1.5, -25), (1.8, -40), (2.2, 0)])},
        {"arm_r1": r.rot("arm_r1", [(0, 0), (1.5, 25), (1.8, 40), (2.2, 0)])}),
        slots=merge(hidden_bubbles, flash_slot("eye", [(0, GOLD), (1.6, WHITE), (2.2, GOLD)])))
    r.animations["idle"] = anim(merge(sway(2, 10), bob(2, 0.5),
                                      {"eye": r.scale([(0, 1, 1), (1.9, 1, 1), (1.95, 1, 0.15), (2, 1, 1)])}),
                                slots=hidden_bubbles)
    # Tentacles: the arms plunge into the water and stay there while the tentacles burst out.
    r.animations["shotone"] = anim(merge(
        {"arm_l1": r.rot("arm_l1", [(0, 65), (0.5, 75), (1, 65)])},
        {"arm_l2": r.rot("arm_l2", [(0, 40), (0.5, 50), (1, 40)])},
        {"arm_r1": r.rot("arm_r1", [(0, -65), (0.5, -75), (1, -65)])},
        {"arm_r2": r.rot("arm_r2", [(0, -40), (0.5, -50), (1, -40)])},
        {"body": r.move("body", [(0, 0, -1.5), (0.5, 0, -1.9), (1, 0, -1.5)])}),
        slots=merge(hidden_bubbles, flash_slot("eye", [(0, GOLD), (0.5, EMBER), (1, GOLD)])))
    # Barrels: 0.8 s with the arms spread wide and the eye flashing, then the slam.
    r.animations["attack"] = anim(merge(
        {"arm_l1": r.rot("arm_l1", [(0, 0), (0.3, -15), (0.8, -20), (0.95, 70), (1.4, 0)])},
        {"arm_l2": r.rot("arm_l2", [(0, 0), (0.3, 30), (0.8, 30), (0.95, 20), (1.4, 0)])},
        {"arm_r1": r.rot("arm_r1", [(0, 0), (0.3, 15), (0.8, 20), (0.95, -70), (1.4, 0)])},
        {"arm_r2": r.rot("arm_r2", [(0, 0), (0.3, -30), (0.8, -30), (0.95, -20), (1.4, 0)])},
        {"mantle": r.scale([(0, 1, 1), (0.8, 1.08, 1.1), (0.95, 0.95, 0.9), (1.4, 1, 1)])},
        {"body": r.move("body", [(0, 0, 0), (0.8, 0, 1.0), (0.95, 0, -1.0), (1.4, 0, 0)])}),
        slots=merge(hidden_bubbles, flash_slot("eye", [(0, GOLD), (0.2, WHITE), (0.4, GOLD), (0.6, WHITE),
                                                       (0.8, GOLD)]),
                    flash_slot("suckers_l", [(0, SUCKER), (0.4, GOLD), (0.8, WHITE), (1.0, SUCKER)]),
                    flash_slot("suckers_r", [(0, SUCKER), (0.4, GOLD), (0.8, WHITE), (1.0, SUCKER)])))
    # Logs: it rears up and shakes the rigging above for a second; the logs fall after it.
    r.animations["shothree"] = anim(merge(
        {"arm_l1": r.rot("arm_l1", [(0, 0), (0.3, -30), (0.45, -20), (0.6, -35), (0.75, -20), (0.9, -35),
                                    (1.0, -30), (1.3, 0)])},
        {"arm_r1": r.rot("arm_r1", [(0, 0), (0.3, 30), (0.45, 20), (0.6, 35), (0.75, 20), (0.9, 35),
                                    (1.0, 30), (1.3, 0)])},
        {"arm_l2": r.rot("arm_l2", [(0, 0), (0.3, -15), (1.0, -15), (1.3, 0)])},
        {"arm_r2": r.rot("arm_r2", [(0, 0), (0.3, 15), (1.0, 15), (1.3, 0)])},
        {"body": r.move("body", [(0, 0, 0), (0.3, 0, 2.5), (1.0, 0, 2.5), (1.3, 0, 0)])}),
        slots=merge(hidden_bubbles, flash_slot("eye", [(0, GOLD), (0.3, EMBER), (1.0, EMBER), (1.3, GOLD)])))
    r.animations["death"] = anim(merge(
        {"body": r.move("body", [(0, 0, 0), (0.4, 0, 1.0), (2.4, 0, -19)])},
        {"body": r.rot("body", [(0, 0), (0.4, -6), (2.4, 10)])},
        {"arm_l1": r.rot("arm_l1", [(0, 0), (0.4, -50), (2.4, 40)])},
        {"arm_r1": r.rot("arm_r1", [(0, 0), (0.4, 50), (2.4, -40)])},
        {"eye": r.scale([(0, 1, 1), (1.6, 1, 0.5), (2.0, 1, 0.1)])}),
        slots=merge({"bubbles": {"attachment": [{"time": 0, "name": None}, {"time": 1.2, "name": "bubbles"}]},
                     "bubbles2": {"attachment": [{"time": 0, "name": None}, {"time": 1.4, "name": "bubbles2"}]}},
                    flash_slot("eye", [(0, WHITE), (0.4, GOLD), (2.0, "#5C6370")])))
    return r


def tentacle():
    """Rises out of a glowing crack: 0.8 s of tell, the burst ("ondamming") and back down."""
    r = Rig("KrakenTentacle", [
        ("root", None, 0, 0, 0, 0),
        ("crack", "root", 0, 0.1, 0, 0),
        ("seg1", "root", 0, -0.5, 90, 3),
        ("seg2", "seg1", 3, 0, 0, 3),
        ("seg3", "seg2", 3, 0, 0, 2.6),
    ])
    r.slot("crack", "crack", ellipse(0, 0, 4.6, 0.9, EMBER, outline=False))
    r.slot("crack_core", "crack", polygon([(-1.8, 0), (-0.6, 0.25), (0, -0.2), (0.7, 0.3), (1.8, 0),
                                           (0.7, -0.2), (0, 0.15), (-0.6, -0.25)], MAROON_DARK, outline=False))
    r.slot("seg1", "seg1", rect(1.5, 0, 3.6, 2.2, MAROON, 1.0))
    r.slot("seg2", "seg2", rect(1.5, 0, 3.6, 1.7, MAROON, 0.8))
    r.slot("seg3", "seg3", polygon([(-0.2, -0.75), (2.9, 0), (-0.2, 0.75)], CRIMSON))
    r.slot("suckers1", "seg1", rect(1.5, -0.7, 2.6, 0.4, SUCKER, 0.2, outline=False))
    r.slot("suckers2", "seg2", rect(1.5, -0.55, 2.6, 0.35, SUCKER, 0.17, outline=False))
    down = (0, 0.05, 0.05)
    r.animations["attack"] = anim(merge(
        {"seg1": dict(r.scale([down, (0.8, 0.05, 0.05), (0.9, 1.15, 1), (1.1, 1, 1), (1.6, 1, 1),
                               (1.9, 0.05, 0.05)]),
                      **r.rot("seg1", [(0, 0), (0.9, 0), (1.2, 12), (1.4, -10), (1.6, 0)]))},
        {"seg2": r.rot("seg2", [(0, 0), (0.9, 0), (1.2, -20), (1.4, 18), (1.6, 0)])},
        {"seg3": r.rot("seg3", [(0, 0), (0.9, 0), (1.2, -25), (1.4, 25), (1.6, 0)])},
        {"crack": r.scale([(0, 0.3, 1), (0.4, 1.0, 1), (0.6, 0.85, 1), (0.8, 1.15, 1.3), (0.9, 1, 1),
                           (1.9, 0.2, 1)])}),
        slots=flash_slot("crack", [(0, EMBER), (0.2, GOLD), (0.4, EMBER), (0.6, GOLD), (0.8, WHITE), (0.9, EMBER),
                                   (1.9, "#F28C2800")]),
        events=[{"time": 0.85, "name": "ondamming"}])
    j = r.to_json()
    j["events"] = {"ondamming": {}}
    return j


def splash():
    """The ground bursting where a tentacle comes out."""
    r = Rig("KrakenSplash", [
        ("root", None, 0, 0, 0, 0),
        ("left", "root", -0.6, 0.4, 135, 0),
        ("right", "root", 0.6, 0.4, 45, 0),
        ("mid", "root", 0, 0.6, 90, 0),
    ])
    for bone in ("left", "right", "mid"):
        r.slot(bone, bone, rect(1.2, 0, 2.2, 0.7, EARTH, 0.35), shown=False)
    keys = lambda bone: r.move(bone, [(0, 0, 0), (0.35, *{"left": (-2.2, 2.4), "right": (2.2, 2.4),
                                                          "mid": (0, 3.4)}[bone])])
    r.animations["hit"] = anim(merge(*[{b: dict(keys(b), **r.scale([(0, 0.6, 0.6), (0.2, 1.2, 1.2),
                                                                  (0.4, 0.2, 0.2)]))} for b in ("left", "right", "mid")]),
                               slots={b: {"attachment": [{"time": 0, "name": b}, {"time": 0.4, "name": None}]}
                                      for b in ("left", "right", "mid")})
    j = r.to_json()
    j["events"] = {}
    return j


def log():
    r = Rig("Log", [
        ("root", None, 0, 0, 0, 0),
        ("body", "root", 0, 0, 0, 0),
    ])
    r.slot("bark", "body", rect(0, 0, 5.6, 1.4, EARTH, 0.6))
    r.slot("grain", "body", rect(-0.4, 0.15, 3.6, 0.22, EARTH_DARK, 0.11, outline=False))
    r.slot("end", "body", ellipse(2.55, 0, 0.9, 1.3, "#C99A5B"))
    r.slot("ring", "body", ellipse(2.55, 0, 0.4, 0.6, EARTH_DARK, outline=False))
    r.animations["fall"] = anim({"body": r.rot("body", [(0, -6), (0.3, 6), (0.6, -6)])})
    j = r.to_json()
    j["events"] = {}
    return j


SKELETONS = {
    "boss.kraken": lambda: kraken().to_json(),
    "boss.krakenTentacle": tentacle,
    "fx.krakenSplash": splash,
    "hazard.log": log,
}


def skeletons():
    """(file id, skeleton JSON) of the kraken's fight."""
    return [(key, build()) for key, build in SKELETONS.items()]
