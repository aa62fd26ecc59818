"""A small SVG builder that gives every object the game's one style:
dark warm outline with round joins, a gentle vertical gradient (lighter at the
top), a soft white highlight near the top left and a soft shadow underneath."""
import re
from xml.sax.saxutils import escape

from .colours import OUTLINE, lighter, darker

_NUM = re.compile(r"-?\d*\.?\d+(?:e-?\d+)?")


def _fmt(v):
    if isinstance(v, float):
        s = ("%.3f" % v).rstrip("0").rstrip(".")
        return s if s not in ("", "-0") else "0"
    return str(v)


class El:
    """One basic shape: its SVG tag, attributes and bounding box."""

    def __init__(self, tag, bbox, **attrs):
        self.tag, self.bbox, self.attrs = tag, bbox, attrs

    def xml(self, **style):
        attrs = dict(self.attrs)
        attrs.update(style)
        body = " ".join('%s="%s"' % (k.replace("_", "-"), escape(_fmt(v), {'"': "&quot;"}))
                        for k, v in attrs.items() if v is not None)
        return "<%s %s/>" % (self.tag, body)


def circle(cx, cy, r):
    return El("circle", (cx - r, cy - r, cx + r, cy + r), cx=cx, cy=cy, r=r)


def ellipse(cx, cy, rx, ry):
    return El("ellipse", (cx - rx, cy - ry, cx + rx, cy + ry), cx=cx, cy=cy, rx=rx, ry=ry)


def rect(x, y, w, h, r=0):
    return El("rect", (x, y, x + w, y + h), x=x, y=y, width=w, height=h,
              rx=r if r else None, ry=r if r else None)


def poly(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return El("polygon", (min(xs), min(ys), max(xs), max(ys)),
              points=" ".join("%s,%s" % (_fmt(float(x)), _fmt(float(y))) for x, y in points))


def path(d):
    """A path written with absolute M/L/C/Q/Z commands only (its box comes
    from the coordinates, control points included)."""
    nums = [float(n) for n in _NUM.findall(d)]
    xs, ys = nums[0::2], nums[1::2]
    return El("path", (min(xs), min(ys), max(xs), max(ys)), d=d)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90.0):
    import math
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_poly_path(points, radius):
    """Closed path through the points with every corner rounded."""
    import math
    n = len(points)
    d = []
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1, l2 = math.hypot(*v1), math.hypot(*v2)
        r = min(radius, l1 / 2.2, l2 / 2.2)
        a = (p1[0] + v1[0] / l1 * r, p1[1] + v1[1] / l1 * r)
        b = (p1[0] + v2[0] / l2 * r, p1[1] + v2[1] / l2 * r)
        d.append(("M" if i == 0 else "L") + "%.2f %.2f" % a)
        d.append("Q%.2f %.2f %.2f %.2f" % (p1[0], p1[1], b[0], b[1]))
    return " ".join(d) + " Z"


class Drawing:
    """An SVG picture of width x height pixels, drawn in a view box of
    view = (vw, vh) units (the same aspect)."""

    def __init__(self, width, height, view=None, outline_px=None, shadow_px=4.0):
        self.w, self.h = width, height
        self.vw, self.vh = view or (width, height)
        self.k = width / self.vw
        if outline_px is None:
            outline_px = max(3.0, min(5.0, min(width, height) / 26.0))
        self.sw = outline_px / self.k
        self.shadow_dy = shadow_px / self.k
        self.defs, self.body, self.shadow = [], [], []
        self._n = 0

    def uid(self, prefix):
        self._n += 1
        return "%s%d" % (prefix, self._n)

    # --- grouping -------------------------------------------------------
    def push(self, transform):
        g = '<g transform="%s">' % transform
        self.body.append(g)
        self.shadow.append(g)

    def pop(self):
        self.body.append("</g>")
        self.shadow.append("</g>")

    def raw(self, xml, shadow_xml=None):
        self.body.append(xml)
        if shadow_xml:
            self.shadow.append(shadow_xml)

    # --- paint ----------------------------------------------------------
    def gradient(self, colour, top=0.15, bottom=0.04):
        gid = self.uid("g")
        self.defs.append(
            '<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            '</linearGradient>' % (gid, lighter(colour, top), darker(colour, bottom)))
        return "url(#%s)" % gid

    def part(self, el, colour, outline=True, hl=True, grad=True, sw=None,
             shadow=True, opacity=None, stroke=OUTLINE):
        """A filled area in the house style."""
        fill = self.gradient(colour) if grad else colour
        sw = self.sw if sw is None else sw
        self.body.append(el.xml(fill=fill, opacity=opacity))
        if hl:
            x0, y0, x1, y1 = el.bbox
            bw, bh = x1 - x0, y1 - y0
            cid = self.uid("c")
            self.defs.append('<clipPath id="%s">%s</clipPath>' % (cid, el.xml()))
            self.body.append(ellipse(x0 + bw * 0.34, y0 + bh * 0.24, bw * 0.28, bh * 0.15)
                             .xml(fill="#FFFFFF", opacity=0.25, clip_path="url(#%s)" % cid))
        if outline:
            self.body.append(el.xml(fill="none", stroke=stroke, stroke_width=sw,
                                    stroke_linejoin="round", stroke_linecap="round"))
        if shadow:
            self.shadow.append(el.xml(fill="#000", stroke="#000" if outline else None,
                                      stroke_width=sw if outline else None,
                                      stroke_linejoin="round"))

    def flat(self, el, colour, opacity=None):
        """A plain fill without outline, gradient or highlight (details)."""
        self.body.append(el.xml(fill=colour, opacity=opacity))

    def stroke(self, el, colour=OUTLINE, width=None, opacity=None, dash=None):
        """A line detail (smile, spokes, seams)."""
        self.body.append(el.xml(fill="none", stroke=colour,
                                stroke_width=self.sw if width is None else width,
                                stroke_linecap="round", stroke_linejoin="round",
                                opacity=opacity, stroke_dasharray=dash))

    def shine(self, cx, cy, r):
        """A small white catch-light."""
        self.body.append(circle(cx, cy, r).xml(fill="#FFFFFF"))

    def text(self, x, y, s, size, family, colour="#FFFFFF", outline=OUTLINE,
             outline_w=None, weight="bold", anchor="middle", shadow=True, direction=None):
        ow = (self.sw * 1.6) if outline_w is None else outline_w
        attrs = ('x="%s" y="%s" font-family="%s" font-size="%s" font-weight="%s" '
                 'text-anchor="%s"' % (_fmt(x), _fmt(y), family, _fmt(size), weight, anchor))
        if direction:
            attrs += ' direction="%s"' % direction
        t = escape(s)
        self.body.append('<text %s fill="%s" stroke="%s" stroke-width="%s" '
                         'stroke-linejoin="round" paint-order="stroke">%s</text>'
                         % (attrs, colour, outline, _fmt(ow), t))
        if shadow:
            self.shadow.append('<text %s fill="#000" stroke="#000" stroke-width="%s" '
                               'stroke-linejoin="round">%s</text>' % (attrs, _fmt(ow), t))

    # --- output ---------------------------------------------------------
    def svg(self):
        blur = 1.6 / self.k
        out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %s %s">'
               % (self.w, self.h, _fmt(float(self.vw)), _fmt(float(self.vh)))]
        out.append("<defs>")
        out.append('<filter id="shadowblur" x="-10%%" y="-10%%" width="120%%" height="130%%">'
                   '<feGaussianBlur stdDeviation="%s"/></filter>' % _fmt(blur))
        out.extend(self.defs)
        out.append("</defs>")
        if self.shadow:
            out.append('<g opacity="0.15" filter="url(#shadowblur)" transform="translate(0 %s)">'
                       % _fmt(self.shadow_dy))
            out.extend(self.shadow)
            out.append("</g>")
        out.extend(self.body)
        out.append("</svg>")
        return "\n".join(out)
