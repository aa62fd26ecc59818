"""The four celebration effects as particle-designer property lists, each with
its texture both embedded (base64 of gzip'd PNG) and as a file beside it.
Every effect emits for a short, finite time and then dies out. Particles are
emitted at maxParticles / particleLifespan per second, so a short burst needs
a high maxParticles."""
import base64
import gzip
from xml.sax.saxutils import escape

from .render import png_bytes, rasterise
from .svg import Drawing, circle, path, rect, rounded_poly_path, star_points


def _spark():
    # A solid round core with a short soft edge: drawn with normal blending
    # and tinted, it keeps its colour on a pale sky (additive light on a
    # light background only ever reaches white).
    d = Drawing(32, 32, outline_px=0, shadow_px=0)
    gid = d.uid("glow")
    d.defs.append('<radialGradient id="%s"><stop offset="0" stop-color="#fff" stop-opacity="1"/>'
                  '<stop offset="0.6" stop-color="#fff" stop-opacity="1"/>'
                  '<stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient>' % gid)
    d.flat(circle(16, 16, 15.5), "url(#%s)" % gid)
    return d


def _confetti():
    d = Drawing(32, 32, outline_px=0, shadow_px=0)
    d.flat(rect(3, 10, 26, 12, 4), "#FFFFFF")
    return d


def _star():
    d = Drawing(32, 32, outline_px=0, shadow_px=0)
    d.flat(path(rounded_poly_path(star_points(16, 17, 15, 6.5), 1.5)), "#FFFFFF")
    return d


TEXTURES = {"particle_spark.png": _spark, "particle_confetti.png": _confetti, "particle_star.png": _star}


def _colour(prefix, rgba):
    return {prefix + "Red": rgba[0], prefix + "Green": rgba[1], prefix + "Blue": rgba[2], prefix + "Alpha": rgba[3]}


BASE = {
    "angle": 90.0, "angleVariance": 0.0, "blendFuncSource": 770, "blendFuncDestination": 771,
    "emitterType": 0, "gravityx": 0.0, "gravityy": 0.0, "maxRadius": 0.0, "maxRadiusVariance": 0.0,
    "minRadius": 0.0, "minRadiusVariance": 0.0, "particleLifespanVariance": 0.0,
    "radialAccelVariance": 0.0, "radialAcceleration": 0.0, "rotatePerSecond": 0.0,
    "rotatePerSecondVariance": 0.0, "rotationEnd": 0.0, "rotationEndVariance": 0.0, "rotationStart": 0.0,
    "rotationStartVariance": 0.0, "sourcePositionVariancex": 0.0, "sourcePositionVariancey": 0.0,
    "sourcePositionx": 0.0, "sourcePositiony": 0.0, "speedVariance": 0.0, "startParticleSizeVariance": 0.0,
    "finishParticleSizeVariance": 0.0, "tangentialAccelVariance": 0.0, "tangentialAcceleration": 0.0,
    "yCoordFlipped": 1,
}
BASE.update(_colour("startColorVariance", (0.0, 0.0, 0.0, 0.0)))
BASE.update(_colour("finishColorVariance", (0.0, 0.0, 0.0, 0.0)))

def _named(name, alpha=1.0):
    """An art-direction colour as particle colour components."""
    from .colours import NAMED, rgb
    r, g, b = rgb(NAMED[name])
    return (r / 255.0, g / 255.0, b / 255.0, alpha)


# Random tints: a variance well past the channel range clamps most channels
# to 0 or 1, so nearly every particle is a strong primary or secondary
# colour (a spread of three similar channels would be grey). They fade to a
# third of their opacity, not to nothing, so that half-way through their
# life they are not washed out by a pale sky. Normal alpha blending
# everywhere (770/771).
STRONG = (0.5, 0.5, 0.5)
STRONG_SPREAD = (1.5, 1.5, 1.5, 0.0)
EFFECTS = {
    # fireworks: bright sparks shot up and out, falling back with gravity, additive glow
    "yanhua.plist": dict(
        texture="particle_spark.png", maxParticles=160, duration=1.0, particleLifespan=1.4,
        particleLifespanVariance=0.5, angle=90.0, angleVariance=70.0, speed=330.0, speedVariance=120.0,
        gravityy=-420.0, startParticleSize=26.0, startParticleSizeVariance=10.0, finishParticleSize=10.0,
        **_colour("startColor", STRONG + (1.0,)), **_colour("startColorVariance", STRONG_SPREAD),
        **_colour("finishColor", STRONG + (0.35,)), **_colour("finishColorVariance", STRONG_SPREAD)),
    # confetti: coloured strips that fly up, spin and flutter down
    "dress.plist": dict(
        texture="particle_confetti.png", maxParticles=220, duration=0.9, particleLifespan=2.0,
        particleLifespanVariance=0.6, angle=90.0, angleVariance=55.0, speed=380.0, speedVariance=120.0,
        gravityy=-360.0, tangentialAccelVariance=60.0, startParticleSize=22.0, startParticleSizeVariance=6.0,
        finishParticleSize=18.0, rotationStartVariance=180.0, rotationEnd=540.0, rotationEndVariance=360.0,
        sourcePositionVariancex=30.0, **_colour("startColor", STRONG + (1.0,)),
        **_colour("startColorVariance", STRONG_SPREAD), **_colour("finishColor", STRONG + (0.35,)),
        **_colour("finishColorVariance", STRONG_SPREAD)),
    # a ring of sparks bursting outwards from the centre (radial emitter)
    "ExplodingRing.plist": dict(
        # radial particles travel from maxRadius to minRadius, so the ring grows
        texture="particle_spark.png", emitterType=1, maxParticles=420, duration=0.25, particleLifespan=0.9,
        particleLifespanVariance=0.15, angle=0.0, angleVariance=360.0, maxRadius=12.0, minRadius=200.0,
        minRadiusVariance=20.0, rotatePerSecond=40.0, speed=0.0, startParticleSize=34.0,
        startParticleSizeVariance=8.0, finishParticleSize=12.0,
        **_colour("startColor", _named("yellow")), **_colour("startColorVariance", (0.0, 0.1, 0.12, 0.0)),
        **_colour("finishColor", _named("red", 0.5))),
    # a spray of golden stars, spinning as they fly
    "Tool_Completion.plist": dict(
        texture="particle_star.png", maxParticles=90, duration=1.0, particleLifespan=1.3,
        particleLifespanVariance=0.3, angle=90.0, angleVariance=40.0, speed=300.0, speedVariance=90.0,
        gravityy=-300.0, startParticleSize=36.0, startParticleSizeVariance=10.0, finishParticleSize=14.0,
        rotationStartVariance=180.0, rotationEnd=360.0, rotationEndVariance=180.0,
        **_colour("startColor", (1.0, 0.85, 0.15, 1.0)), **_colour("startColorVariance", (0.0, 0.1, 0.1, 0.0)),
        **_colour("finishColor", (1.0, 0.6, 0.1, 0.0))),
}


def _value(v):
    if isinstance(v, bool):
        return "<true/>" if v else "<false/>"
    if isinstance(v, int):
        return "<integer>%d</integer>" % v
    if isinstance(v, float):
        return "<real>%s</real>" % repr(round(v, 6))
    return "<string>%s</string>" % escape(v)


def effect(name):
    """The full key set of one effect."""
    spec = dict(EFFECTS[name])
    texture = spec.pop("texture")
    keys = dict(BASE)
    keys.update(spec)
    keys["configName"] = name[:-len(".plist")]
    keys["textureFileName"] = texture
    png = png_bytes(rasterise(TEXTURES[texture]()))
    keys["textureImageData"] = base64.b64encode(gzip.compress(png, 9, mtime=0)).decode("ascii")
    return keys


def plist_bytes(name):
    keys = effect(name)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', "<dict>"]
    for k in sorted(keys):
        lines.append("\t<key>%s</key>" % k)
        lines.append("\t" + _value(keys[k]))
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines).encode("utf-8")
