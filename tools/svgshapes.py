"""Outline geometry for the icon and panel drawings.

Every shape is a list of closed contours (lists of (x, y) points). A solid
contour winds positively, a hole negatively, so that under the non-zero
fill rule any number of overlapping solids unite and a hole only cuts the
shape it was made with. Strokes are turned into such outlines here, so the
SVG files hold nothing but filled paths: they look the same in every
renderer, at every size.
"""

import math
import os

# Points per full turn of a circle of radius 1; larger radii get more.
_STEPS_PER_UNIT_RADIUS = 24


def _steps(radius, sweep):
    turns = abs(sweep) / (2 * math.pi)
    return max(4, int(math.ceil(turns * (16 + _STEPS_PER_UNIT_RADIUS * radius))))


def _area(contour):
    total = 0.0
    for i, (x0, y0) in enumerate(contour):
        x1, y1 = contour[(i + 1) % len(contour)]
        total += x0 * y1 - x1 * y0
    return total / 2


def solid(contour):
    return contour if _area(contour) > 0 else contour[::-1]


def hole(contour):
    return contour if _area(contour) < 0 else contour[::-1]


def arc_points(cx, cy, r, a0, a1):
    """Points on a circle from angle a0 to a1 (radians, clockwise on screen)."""
    n = _steps(r, a1 - a0)
    return [(cx + r * math.cos(a0 + (a1 - a0) * i / n),
             cy + r * math.sin(a0 + (a1 - a0) * i / n)) for i in range(n + 1)]


def disc(cx, cy, r):
    return [solid(arc_points(cx, cy, r, 0, 2 * math.pi)[:-1])]


def ring(cx, cy, r, w):
    """A circle stroked with width w."""
    return [solid(arc_points(cx, cy, r + w / 2, 0, 2 * math.pi)[:-1]),
            hole(arc_points(cx, cy, r - w / 2, 0, 2 * math.pi)[:-1])]


def capsule(p, q, w):
    """A straight stroke from p to q with round caps."""
    (x0, y0), (x1, y1) = p, q
    a = math.atan2(y1 - y0, x1 - x0)
    r = w / 2
    pts = arc_points(x1, y1, r, a - math.pi / 2, a + math.pi / 2)
    pts += arc_points(x0, y0, r, a + math.pi / 2, a + 3 * math.pi / 2)
    return [solid(pts)]


def polyline(points, w, closed=False):
    """A stroked polyline with round joins and caps."""
    contours = []
    pairs = list(zip(points, points[1:]))
    if closed:
        pairs.append((points[-1], points[0]))
    for p, q in pairs:
        contours += capsule(p, q, w)
    return contours


def arc(cx, cy, r, a0, a1, w):
    """A stroked circular arc with round caps; angles in degrees."""
    a0, a1 = math.radians(min(a0, a1)), math.radians(max(a0, a1))
    outer = arc_points(cx, cy, r + w / 2, a0, a1)
    inner = arc_points(cx, cy, r - w / 2, a1, a0)
    end = arc_points(cx + r * math.cos(a1), cy + r * math.sin(a1), w / 2, a1, a1 + math.pi)
    start = arc_points(cx + r * math.cos(a0), cy + r * math.sin(a0), w / 2, a0 + math.pi, a0 + 2 * math.pi)
    return [solid(outer + end + inner + start)]


def rounded_rect_points(x, y, w, h, r):
    r = max(0.0, min(r, w / 2, h / 2))
    if r == 0:
        return [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]
    pts = []
    corners = [(x + w - r, y + r, -90), (x + w - r, y + h - r, 0),
               (x + r, y + h - r, 90), (x + r, y + r, 180)]
    for cx, cy, a in corners:
        pts += arc_points(cx, cy, r, math.radians(a), math.radians(a + 90))
    return pts


def rounded_rect(x, y, w, h, r):
    return [solid(rounded_rect_points(x, y, w, h, r))]


def rounded_rect_frame(x, y, w, h, r, sw):
    """A rounded rectangle stroked with width sw, centred on its edge."""
    d = sw / 2
    return [solid(rounded_rect_points(x - d, y - d, w + sw, h + sw, r + d)),
            hole(rounded_rect_points(x + d, y + d, w - sw, h - sw, max(0.0, r - d)))]


def polygon(points):
    return [solid(list(points))]


def cut(points):
    """A hole of the given outline, to go with the solid it lies in."""
    return [hole(list(points))]


def offset_polygon(points, d):
    """Grows a simple polygon by d with mitred corners (shrinks when d < 0)."""
    pts = solid(list(points))
    n = len(pts)
    out = []
    for i in range(n):
        (xp, yp), (x, y), (xn, yn) = pts[i - 1], pts[i], pts[(i + 1) % n]
        e0 = _unit(x - xp, y - yp)
        e1 = _unit(xn - x, yn - y)
        # With positive winding in screen coordinates the outward normal of
        # an edge (ex, ey) is (ey, -ex).
        n0 = (e0[1], -e0[0])
        n1 = (e1[1], -e1[0])
        bx, by = _unit(n0[0] + n1[0], n0[1] + n1[1])
        scale = d / max(0.2, bx * n0[0] + by * n0[1])
        out.append((x + bx * scale, y + by * scale))
    return out


def _unit(x, y):
    length = math.hypot(x, y)
    return (x / length, y / length)


def transform(contours, dx=0.0, dy=0.0, scale=1.0, rotate_deg=0.0, cx=0.0, cy=0.0):
    """Rotates about (cx, cy), scales about it, then moves by (dx, dy)."""
    c, s = math.cos(math.radians(rotate_deg)), math.sin(math.radians(rotate_deg))
    out = []
    for contour in contours:
        out.append([(cx + scale * (c * (x - cx) - s * (y - cy)) + dx,
                     cy + scale * (s * (x - cx) + c * (y - cy)) + dy) for x, y in contour])
    return out


def path_data(contours):
    parts = []
    for contour in contours:
        head, *rest = contour
        parts.append("M" + _pt(head) + "L" + " ".join(_pt(p) for p in rest) + "Z")
    return "".join(parts)


def _num(v):
    text = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def _pt(p):
    return _num(p[0]) + " " + _num(p[1])


def svg_document(width, height, body):
    """The file. Its first element is an unfilled frame of the whole view:
    JUCE measures a drawing by what it holds, not by its view box, and
    stretches it into the box it is drawn in, so the frame keeps every
    drawing's margins and proportions. It lies outside every named group, so
    recolouring leaves it unfilled."""
    w, h = _num(width), _num(height)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'  <rect width="{w}" height="{h}" fill="none"/>\n{body}</svg>\n')


def path_element(contours, fill, indent="  ", extra=""):
    return f'{indent}<path fill="{fill}"{extra} d="{path_data(contours)}"/>\n'


def group(element_id, content, indent="  "):
    return f'{indent}<g id="{element_id}">\n{content}{indent}</g>\n'


def write_drawings(folder, drawings):
    """Writes each drawing function's document as <name>.svg into the folder."""
    os.makedirs(folder, exist_ok=True)
    for name, draw in drawings.items():
        with open(os.path.join(folder, name + ".svg"), "w", encoding="utf-8") as out:
            out.write(draw())
