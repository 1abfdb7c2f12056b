#!/usr/bin/env python3
"""Writes one particle-designer file (.pex) per effect the board asks for. Angles in degrees with y pointing down
(270 is straight up); sizes in layout units; times in seconds. The game passes the texture; the file names the one
it is meant for. Run after changing a table entry; the .pex outputs are committed.
    python3 assets/particles/generate.py"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ADD, NORMAL = (770, 1), (770, 771)

BASE = dict(texture="circle", emitterType=0, maxParticles=60, duration=-1, angle=270, angleVariance=180,
            speed=200, speedVariance=60, life=0.6, lifeVar=0.2, startSize=40, startSizeVar=10, finishSize=10,
            finishSizeVar=4, gravity=(0, 0), radial=0, radialVar=0, tangential=0, tangentialVar=0,
            posVar=(10, 10), startColor=(1, 1, 1, 1), startColorVar=(0, 0, 0, 0), finishColor=(1, 1, 1, 0),
            finishColorVar=(0, 0, 0, 0), blend=NORMAL, rotStart=0, rotStartVar=0, rotEnd=0, rotEndVar=0,
            maxRadius=100, maxRadiusVar=0, minRadius=0, rotatePerSecond=0, rotatePerSecondVar=0)

PIECES = {"blue": (0.15, 0.67, 0.98), "green": (0.02, 0.99, 0.33), "red": (0.99, 0.18, 0.17),
          "yellow": (1.0, 0.98, 0.01), "purple": (0.84, 0.35, 0.99)}

EFFECTS = {
    # A quick white twinkle where a piece is taken.
    "sparkleConfig": dict(texture="gloss", maxParticles=40, speed=220, speedVariance=80, life=0.35, lifeVar=0.1,
                          startSize=34, finishSize=4, blend=ADD, posVar=(30, 30), rotEnd=180, rotEndVar=90),
    # Paint drops thrown out of a raccoon's tin and falling back.
    "paintConfig": dict(texture="circle", maxParticles=50, angleVariance=60, speed=420, speedVariance=120,
                        life=0.7, gravity=(0, 900), startSize=30, startSizeVar=10, finishSize=14,
                        startColor=(1, 1, 1, 1), finishColor=(1, 1, 1, 0.6)),
    # Gold coins popping up out of a task box, falling with weight.
    "coinConfig": dict(texture="coin", maxParticles=30, angleVariance=35, speed=520, speedVariance=140, life=0.9,
                       lifeVar=0.2, gravity=(0, 1300), startSize=44, startSizeVar=8, finishSize=36,
                       finishColor=(1, 1, 1, 0.3), posVar=(35, 5), rotEnd=360, rotEndVar=180),
    # A few coins where a duplicate stops instead of travelling.
    "coinSecondConfig": dict(texture="coin", maxParticles=16, speed=260, speedVariance=80, life=0.6, gravity=(0, 700),
                             startSize=36, finishSize=20, posVar=(15, 15)),
    # A warm flame licking out from under a jumping box (drawn normally, so its orange holds on any ground).
    "fireConfig": dict(texture="fire", maxParticles=60, angle=270, angleVariance=25, speed=170, speedVariance=50,
                       life=0.5, lifeVar=0.15, startSize=50, startSizeVar=12, finishSize=14, posVar=(40, 6),
                       startColor=(1, 0.62, 0.1, 1), startColorVar=(0, 0.12, 0.08, 0),
                       finishColor=(0.95, 0.2, 0.02, 0)),
    # Shards of a glass ball flying out and down.
    "glassConfig": dict(texture="glass", maxParticles=24, speed=360, speedVariance=120, life=0.6, gravity=(0, 1100),
                        startSize=30, startSizeVar=10, finishSize=18, rotEnd=540, rotEndVar=270,
                        startColor=(0.9, 0.97, 1, 1), finishColor=(0.8, 0.93, 1, 0)),
    # Splinters of a wooden box (and chips of ice, with the ice texture).
    "woodConfig": dict(texture="wood", maxParticles=24, speed=340, speedVariance=120, life=0.65, gravity=(0, 1200),
                       startSize=34, startSizeVar=10, finishSize=24, rotEnd=720, rotEndVar=360,
                       finishColor=(1, 1, 1, 0.2)),
    # A plank wall breaking: splinters along a line.
    "wallConfig": dict(texture="wood", maxParticles=20, angle=270, angleVariance=70, speed=280, speedVariance=100,
                       life=0.55, gravity=(0, 1200), startSize=30, finishSize=22, posVar=(60, 6), rotEnd=540,
                       rotEndVar=270),
    # A murky green fizz from a spoiled cell.
    "particleSpoiledConfig": dict(texture="gloss", maxParticles=30, angle=270, angleVariance=40, speed=120,
                                  speedVariance=40, life=0.8, startSize=30, finishSize=8, posVar=(40, 30),
                                  startColor=(0.45, 0.6, 0.25, 0.9), finishColor=(0.3, 0.45, 0.2, 0)),
    # The rocket's smoke trail: soft puffs left behind, growing and fading.
    "rocketConfig": dict(texture="cloud", maxParticles=80, angle=90, angleVariance=20, speed=80, speedVariance=30,
                         life=0.6, lifeVar=0.2, startSize=40, startSizeVar=10, finishSize=90, posVar=(8, 8),
                         startColor=(1, 1, 1, 0.85), finishColor=(0.85, 0.9, 1, 0)),
    # The puff in which a booster appears or a balloon pops.
    "boosterConfig": dict(texture="cloud", maxParticles=30, speed=240, speedVariance=60, life=0.45, lifeVar=0.1,
                          startSize=50, startSizeVar=12, finishSize=90, posVar=(20, 20),
                          startColor=(1, 1, 1, 0.95), finishColor=(1, 1, 1, 0), radial=-200),
    # The dynamite's blast: a hot ring of smoke pushing outward.
    "dynamiteConfig": dict(texture="cloud", maxParticles=90, speed=400, speedVariance=120, life=0.8, lifeVar=0.2,
                           startSize=60, startSizeVar=16, finishSize=120, radial=-420, posVar=(20, 20),
                           startColor=(1, 0.8, 0.35, 1), startColorVar=(0, 0.1, 0.1, 0),
                           finishColor=(0.55, 0.5, 0.5, 0)),
    # The magnet's pull: sparks streaming toward where the game's gravity points.
    "magnetConfig": dict(texture="blaze", maxParticles=90, speed=120, speedVariance=60, life=0.7, gravity=(0, -500),
                         startSize=30, finishSize=8, posVar=(30, 30), startColor=(1, 0.85, 0.3, 1),
                         finishColor=(1, 0.4, 0.2, 0), blend=ADD),
    # The magnet charging: sparks circling it and drawn in.
    "magnetCircleConfig": dict(texture="blaze", emitterType=1, maxParticles=80, life=0.9, lifeVar=0.2,
                               maxRadius=110, maxRadiusVar=20, minRadius=10, rotatePerSecond=360,
                               rotatePerSecondVar=90, startSize=30, finishSize=10, startColor=(0.5, 0.8, 1, 1),
                               finishColor=(1, 1, 1, 0), blend=ADD),
    # The helper's trail of glass-bright motes.
    "helperConfig": dict(texture="nailed", maxParticles=30, speed=40, speedVariance=20, life=0.4, startSize=36,
                         finishSize=8, posVar=(6, 6), startColor=(1, 1, 1, 0.9), finishColor=(1, 1, 1, 0),
                         blend=ADD),
    # Little stars bursting from a score star as it lights.
    "starsConfig": dict(texture="star_active", maxParticles=24, speed=260, speedVariance=80, life=0.6,
                        startSize=34, startSizeVar=8, finishSize=6, rotEnd=360, rotEndVar=180),
    # The reward sequence's shower of stars, thrown up and falling.
    "starsWinConfig": dict(texture="star_active", maxParticles=90, angle=270, angleVariance=50, speed=700,
                           speedVariance=200, life=1.4, lifeVar=0.3, gravity=(0, 800), startSize=50,
                           startSizeVar=14, finishSize=24, posVar=(60, 10), rotEnd=540, rotEndVar=360),
    # Coins spilling into the bag.
    "coinsConfig": dict(texture="money", maxParticles=30, angle=270, angleVariance=45, speed=300, speedVariance=80,
                        life=0.55, gravity=(0, 1000), startSize=36, finishSize=22, posVar=(20, 4)),
}


def rainbow(rgb):
    """A rainbow bomb's swirl in the colour it takes: bright motes circling out, lit additively."""
    r, g, b = rgb
    return dict(texture="circle", emitterType=1, maxParticles=110, life=1.0, lifeVar=0.3, maxRadius=20,
                minRadius=120, rotatePerSecond=300, rotatePerSecondVar=60, startSize=44, startSizeVar=12,
                finishSize=8, startColor=(r, g, b, 1), startColorVar=(0.1, 0.1, 0.1, 0),
                finishColor=(min(1, r + 0.4), min(1, g + 0.4), min(1, b + 0.4), 0), blend=ADD)


for colour, rgb in PIECES.items():
    EFFECTS[colour + "RainbowConfig"] = rainbow(rgb)


def pex(settings):
    c = dict(BASE, **settings)

    def v(key, value):
        return '  <%s value="%g"/>' % (key, value)

    def xy(key, pair):
        return '  <%s x="%g" y="%g"/>' % (key, pair[0], pair[1])

    def rgba(key, q):
        return '  <%s red="%g" green="%g" blue="%g" alpha="%g"/>' % (key, q[0], q[1], q[2], q[3])

    lines = ['<?xml version="1.0"?>', "<particleEmitterConfig>",
             '  <texture name="%s"/>' % c["texture"],
             xy("sourcePosition", (0, 0)), xy("sourcePositionVariance", c["posVar"]),
             v("speed", c["speed"]), v("speedVariance", c["speedVariance"]),
             v("particleLifeSpan", c["life"]), v("particleLifespanVariance", c["lifeVar"]),
             v("angle", c["angle"]), v("angleVariance", c["angleVariance"]),
             xy("gravity", c["gravity"]),
             v("radialAcceleration", c["radial"]), v("radialAccelVariance", c["radialVar"]),
             v("tangentialAcceleration", c["tangential"]), v("tangentialAccelVariance", c["tangentialVar"]),
             rgba("startColor", c["startColor"]), rgba("startColorVariance", c["startColorVar"]),
             rgba("finishColor", c["finishColor"]), rgba("finishColorVariance", c["finishColorVar"]),
             v("maxParticles", c["maxParticles"]),
             v("startParticleSize", c["startSize"]), v("startParticleSizeVariance", c["startSizeVar"]),
             v("finishParticleSize", c["finishSize"]), v("FinishParticleSizeVariance", c["finishSizeVar"]),
             v("duration", c["duration"]), v("emitterType", c["emitterType"]),
             v("maxRadius", c["maxRadius"]), v("maxRadiusVariance", c["maxRadiusVar"]),
             v("minRadius", c["minRadius"]),
             v("rotatePerSecond", c["rotatePerSecond"]), v("rotatePerSecondVariance", c["rotatePerSecondVar"]),
             v("blendFuncSource", c["blend"][0]), v("blendFuncDestination", c["blend"][1]),
             v("rotationStart", c["rotStart"]), v("rotationStartVariance", c["rotStartVar"]),
             v("rotationEnd", c["rotEnd"]), v("rotationEndVariance", c["rotEndVar"]),
             "</particleEmitterConfig>", ""]
    return "\n".join(lines)


def main():
    for name, settings in sorted(EFFECTS.items()):
        with open(os.path.join(HERE, name + ".pex"), "w") as f:
            f.write(pex(settings))
    print("wrote %d particle files" % len(EFFECTS))


if __name__ == "__main__":
    main()
