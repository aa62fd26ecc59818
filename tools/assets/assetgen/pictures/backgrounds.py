"""The nine full-window backgrounds: calm pastel skies and grounds with
nothing that looks touchable where the items stand."""
from ..colours import lighter, mix
from ..svg import Drawing, circle, ellipse, path, rect
from .common import soft_cloud

W, H = 1024, 768


def _sky(d, top, bottom):
    gid = d.uid("sky")
    d.defs.append('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
                  '<stop offset="1" stop-color="%s"/></linearGradient>' % (gid, top, bottom))
    d.flat(rect(0, 0, W, H), "url(#%s)" % gid)


def _hill(d, y, amp, colour, phase=0.0, waves=2.0):
    """A soft rolling band of ground from height y (top-down) to the bottom."""
    import math
    pts = []
    for i in range(0, 33):
        x = i * W / 32
        pts.append((x, y - amp * math.sin(phase + x / W * math.pi * waves)))
    dd = "M0 %d " % H + " ".join("L%.1f %.1f" % p for p in pts) + " L%d %d Z" % (W, H)
    gid = d.uid("hill")
    d.defs.append('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
                  '<stop offset="1" stop-color="%s"/></linearGradient>' % (gid, lighter(colour, 0.12), colour))
    d.flat(path(dd), "url(#%s)" % gid)


def _sun(d, x, y, r, colour="#FFF1B8"):
    d.flat(circle(x, y, r * 1.5), colour, opacity=0.35)
    d.flat(circle(x, y, r), colour)


def _landscape(sky_top, sky_bottom, hills, clouds, sun=None, dots=None):
    d = Drawing(W, H, outline_px=0)
    _sky(d, sky_top, sky_bottom)
    if sun:
        _sun(d, *sun)
    for cx, cy, s in clouds:
        soft_cloud(d, cx, cy, s, opacity=0.8)
    for y, amp, colour, phase, waves in hills:
        _hill(d, y, amp, colour, phase, waves)
    if dots:
        colour, ys = dots
        import random
        rnd = random.Random(7)
        for _ in range(40):
            d.flat(circle(rnd.uniform(10, W - 10), rnd.uniform(*ys), rnd.uniform(3, 6)), colour, opacity=0.45)
    return d


def main_screen():
    return _landscape("#BFE6FF", "#EAF7FF",
                      [(560, 40, "#C8EBC0", 0.3, 1.6), (640, 30, "#AEE0A4", 2.0, 2.2), (700, 14, "#9ED694", 1.0, 3.0)],
                      [(150, 120, 55), (760, 90, 45), (420, 200, 30)], sun=(560, 90, 40),
                      dots=("#FFFFFF", (650, 760)))


def level_screen():
    d = _landscape("#D9ECFF", "#F4F9FF",
                   [(520, 30, "#D8F0CF", 1.2, 1.8), (620, 20, "#C4E8B9", 0.2, 2.4)],
                   [(90, 80, 40), (940, 300, 35), (640, 180, 28)])
    return d


def train_hub():
    d = _landscape("#C4E9FF", "#EEF9FF",
                   [(500, 36, "#D3EFC9", 0.6, 1.5), (575, 22, "#BDE6B1", 2.4, 2.5)],
                   [(60, 60, 30), (980, 45, 26)])
    # grass band under the track (the track sits at y 615 from the top)
    d.flat(rect(0, 600, W, 168), "#A9DC9C")
    d.flat(rect(0, 600, W, 10), "#B8E3AC")
    return d


def touch_colour():
    return _landscape("#E8DDFB", "#F8F3FF",
                      [(580, 30, "#E0F2D5", 1.0, 1.7), (640, 20, "#CDEBC2", 2.2, 2.6)],
                      [(80, 70, 32), (960, 60, 28)])


def start_letter():
    return _landscape("#FFE3CC", "#FFF5EB",
                      [(570, 34, "#E6F3CF", 0.4, 1.6), (640, 18, "#D2EBB9", 2.0, 2.8)],
                      [(70, 60, 30), (960, 80, 26)], sun=(960, 160, 30, "#FFE9A8"))


def makepair():
    return _landscape("#D3F5EA", "#F1FCF8",
                      [(600, 30, "#D9F1CF", 2.2, 1.5), (660, 16, "#C4E9B8", 0.8, 2.5)],
                      [(60, 60, 28), (980, 70, 30)])


def loading():
    return _landscape("#B9D4FF", "#E6EFFF",
                      [(600, 40, "#CBE6D2", 0.5, 1.4), (680, 20, "#B6DDC1", 2.3, 2.2)],
                      [(160, 110, 50), (820, 150, 55), (500, 60, 30)])


def board_room():
    d = Drawing(W, H, outline_px=0)
    _sky(d, "#FFF1DC", "#FFE8CC")
    for i in range(0, 22):
        d.flat(rect(i * 48, 0, 22, 560), "#FFFFFF", opacity=0.22)
    d.flat(rect(0, 560, W, 208), "#E9C9A0")
    d.flat(rect(0, 560, W, 12), "#DDB98D")
    for i in range(0, 9):
        d.flat(rect(i * 128, 572, 2, 196), "#D8B389", opacity=0.6)
    d.flat(ellipse(512, 690, 420, 60), "#F6D9E6", opacity=0.7)
    return d


def black():
    d = Drawing(W, H, outline_px=0)
    gid = d.uid("rad")
    d.defs.append('<radialGradient id="%s" cx="0.5" cy="0.5" r="0.75"><stop offset="0" stop-color="#2A1E3A"/>'
                  '<stop offset="1" stop-color="#120C1A"/></radialGradient>' % gid)
    d.flat(rect(0, 0, W, H), "url(#%s)" % gid)
    return d


PICTURES = {
    "Complete_toy_Pattern_Bg.jpeg": main_screen,
    "Level_Screen_Bg.jpeg": level_screen,
    "TrainView_Train_view_Bg.jpeg": train_hub,
    "Touch_color_bg.jpeg": touch_colour,
    "Start_With_Letter_view_bg.jpeg": start_letter,
    "Makepair_pattern_1_bg.jpeg": makepair,
    "Makepair_pattern_2_bg.jpeg": loading,
    "Board_view_bg.jpeg": board_room,
    "black_bg.jpeg": black,
}
