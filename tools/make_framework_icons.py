#!/usr/bin/env python3
"""Draws the framework's 32 icons as SVG files into the given folder.

One line weight (W on a 24-unit grid) and round ends throughout. The whole
drawing of each icon sits in the group "icon", which the toolkit recolours;
"midi.svg" also names its ring "outer" and its pins "inner", which the MIDI
activity lamp colours apart. The previous and next arrows are drawn on a
16 x 24 grid, the 2:3 box the header gives them; everything else is square.
"""

import math
import sys

from svgshapes import (arc, capsule, cut, disc, group, path_element, polygon, polyline,
                       ring, rounded_rect, rounded_rect_frame, svg_document, transform,
                       write_drawings)

W = 2.0
COLOUR = "#d8d8d8"
DIM = "#707070"


def icon(contours, size=(24, 24)):
    return svg_document(size[0], size[1], group("icon", path_element(contours, COLOUR, "    ")))


def plus(cx, cy, half, w):
    return capsule((cx, cy - half), (cx, cy + half), w) + capsule((cx - half, cy), (cx + half, cy), w)


def cross_outline(cx, cy, half, w, angle):
    """A plus of arm length half and bar width w as one outline, rotated."""
    a, b = w / 2, half
    pts = [(-a, -b), (a, -b), (a, -a), (b, -a), (b, a), (a, a),
           (a, b), (-a, b), (-a, a), (-b, a), (-b, -a), (-a, -a)]
    c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    return [(cx + c * x - s * y, cy + s * x + c * y) for x, y in pts]


def chevron(points):
    return polyline(points, W)


def arrow_arc(flip):
    """A curved arrow for undo (arrow head on the left) and redo (mirrored)."""
    shapes = arc(12, 13, 6.5, 180, 360, W) + capsule((18.5, 13), (18.5, 16), W)
    shapes += polyline([(2.5, 9.5), (5.5, 13.5), (9.5, 10.5)], W)
    if flip:
        shapes = [[(24 - x, y) for x, y in c] for c in shapes]
    return shapes


def gear():
    teeth, r_out, r_in = 8, 9.0, 7.0
    pts = []
    for i in range(teeth):
        a = 2 * math.pi * i / teeth
        for da, r in ((-0.22, r_in), (-0.14, r_out), (0.14, r_out), (0.22, r_in)):
            pts.append((12 + r * math.cos(a + da), 12 + r * math.sin(a + da)))
    return polyline(pts, W * 0.9, closed=True) + ring(12, 12, 3.0, W)


def star_points(cx, cy, r_out, r_in, tips=5):
    pts = []
    for i in range(tips * 2):
        r = r_out if i % 2 == 0 else r_in
        a = -math.pi / 2 + math.pi * i / tips
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def midi():
    outer = ring(12, 12, 9, W) + capsule((10.5, 3.5), (13.5, 3.5), W)
    inner = []
    for deg in (180, 225, 270, 315, 360):
        a = math.radians(deg)
        inner += disc(12 + 5.2 * math.cos(a), 13 + 5.2 * math.sin(a), 1.25)
    inner += disc(12, 16.5, 1.25)
    body = group("outer", path_element(outer, COLOUR, "      "), "    ")
    body += group("inner", path_element(inner, DIM, "      "), "    ")
    return svg_document(24, 24, group("icon", body))


def document():
    outline = [(6, 3), (14, 3), (19, 8), (19, 21), (6, 21)]
    return (polyline(outline, W, closed=True) + polyline([(14, 3), (14, 8), (19, 8)], W)
            + capsule((9.5, 13), (15.5, 13), W) + capsule((9.5, 17), (15.5, 17), W))


def folder():
    outline = [(3, 6), (9, 6), (11, 8.5), (21, 8.5), (21, 19), (3, 19)]
    return polyline(outline, W, closed=True) + capsule((3, 11.5), (21, 11.5), W)


def padlock():
    return (rounded_rect_frame(5, 11, 14, 10, 2, W) + arc(12, 8, 4, 180, 360, W)
            + capsule((8, 8), (8, 11), W) + capsule((16, 8), (16, 11), W) + disc(12, 16, 1.5))


def metronome():
    body = [(8.5, 3), (15.5, 3), (19.5, 21), (4.5, 21)]
    return (polyline(body, W, closed=True) + capsule((7, 16), (17, 16), W)
            + capsule((12, 16), (17.5, 6), W) + disc(17.8, 5.5, 1.6))


def sliders():
    shapes = []
    for x, knob in ((6, 9), (12, 15), (18, 7)):
        shapes += capsule((x, 3.5), (x, 20.5), W * 0.75)
        shapes += disc(x, knob, 2.6)
    return shapes


def layers():
    top = [(12, 3), (21, 8), (12, 13), (3, 8)]
    return (polyline(top, W, closed=True) + polyline([(3, 12.5), (12, 17.5), (21, 12.5)], W)
            + polyline([(3, 17), (12, 22), (21, 17)], W))


def clock():
    return ring(12, 12, 9, W) + polyline([(12, 6.5), (12, 12), (16, 14.5)], W)


def tag():
    outline = [(3, 3), (12, 3), (21, 12), (12, 21), (3, 12)]
    return polyline(outline, W, closed=True) + ring(8, 8, 1.6, W * 0.9)


def chip():
    shapes = rounded_rect_frame(6, 6, 12, 12, 1.5, W) + rounded_rect(9.5, 9.5, 5, 5, 0.8)
    for t in (9.5, 14.5):
        shapes += capsule((t, 2), (t, 4), W) + capsule((t, 20), (t, 22), W)
        shapes += capsule((2, t), (4, t), W) + capsule((20, t), (22, t), W)
    return shapes


def people():
    return (ring(9, 8, 3.2, W) + arc(9, 21, 6.5, 200, 340, W)
            + arc(16.5, 8.5, 2.6, 270, 450, W) + arc(17, 20, 5, 250, 330, W))


def triangle(points):
    return polyline(points, W * 0.9, closed=True) + polygon(points)


ICONS = {
    "add": lambda: icon(plus(12, 12, 7, W)),
    "full-add": lambda: icon(disc(12, 12, 10) + cut(cross_outline(12, 12, 5.5, W, 0))),
    "remove": lambda: icon(capsule((5, 12), (19, 12), W)),
    "close": lambda: icon(transform(plus(12, 12, 7, W), rotate_deg=45, cx=12, cy=12)),
    "full-close": lambda: icon(disc(12, 12, 10) + cut(cross_outline(12, 12, 5.5, W, 45))),
    "checked": lambda: icon(rounded_rect_frame(3, 3, 18, 18, 3, W)
                            + polyline([(7, 12.5), (10.5, 16), (17, 8)], W)),
    "unchecked": lambda: icon(rounded_rect_frame(3, 3, 18, 18, 3, W)),
    "document": lambda: icon(document()),
    "folder": lambda: icon(folder()),
    "drop": lambda: icon(chevron([(6, 9.5), (12, 15.5), (18, 9.5)])),
    "favourite": lambda: icon(polyline(star_points(12, 12.8, 9.5, 4.3), W, closed=True)),
    "grid": lambda: icon(rounded_rect_frame(4, 4, 6.5, 6.5, 1.5, W) + rounded_rect_frame(13.5, 4, 6.5, 6.5, 1.5, W)
                         + rounded_rect_frame(4, 13.5, 6.5, 6.5, 1.5, W)
                         + rounded_rect_frame(13.5, 13.5, 6.5, 6.5, 1.5, W)),
    "list": lambda: icon(disc(4.5, 6, 1.5) + disc(4.5, 12, 1.5) + disc(4.5, 18, 1.5)
                         + capsule((9, 6), (20, 6), W) + capsule((9, 12), (20, 12), W)
                         + capsule((9, 18), (20, 18), W)),
    "list2": lambda: icon(capsule((4, 5), (20, 5), W) + capsule((4, 9.7), (20, 9.7), W)
                          + capsule((4, 14.3), (20, 14.3), W) + capsule((4, 19), (14, 19), W)),
    "show": lambda: icon(triangle([(7, 4), (19, 12), (7, 20)])),
    "hide": lambda: icon(triangle([(4, 7), (20, 7), (12, 19)])),
    "info": lambda: icon(ring(12, 12, 9, W) + disc(12, 7.5, 1.4) + capsule((12, 11), (12, 17), W)),
    "locked": lambda: icon(padlock()),
    "metronome": lambda: icon(metronome()),
    "midi": midi,
    "prev": lambda: icon(chevron([(12, 3), (4, 12), (12, 21)]), (16, 24)),
    "next": lambda: icon(chevron([(4, 3), (12, 12), (4, 21)]), (16, 24)),
    "preset": lambda: icon(sliders()),
    "partset": lambda: icon(layers()),
    "recent": lambda: icon(clock()),
    "undo": lambda: icon(arrow_arc(False)),
    "redo": lambda: icon(arrow_arc(True)),
    "search": lambda: icon(ring(10, 10, 6.5, W) + capsule((14.8, 14.8), (20.5, 20.5), W * 1.2)),
    "settings": lambda: icon(gear()),
    "usage": lambda: icon(chip()),
    "voices": lambda: icon(people()),
    "categories": lambda: icon(tag()),
}


if __name__ == "__main__":
    write_drawings(sys.argv[1], ICONS)
