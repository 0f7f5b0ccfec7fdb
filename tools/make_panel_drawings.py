#!/usr/bin/env python3
"""Draws the tape-echo panel's SVG files into the given folder.

"sync.svg" and "reverse.svg" are the two switches: a lozenge (group
"icon") with the switch's symbol (group "inner", nested in it) standing in a
slightly larger cut-out, so the symbol reads as an engraved outline while
the switch is off and lights up when the panel colours "inner" on. Their
proportions follow the 34 x 16 area the panel draws them in.
"freeze.svg" is the snowflake on the Mix lock button; "logo.svg" the
Echolith name plate, dark with light letters so that it reads on the light
panel and on the dark about box alike.
"""

import math
import sys

from svgshapes import (arc, capsule, cut, disc, group, offset_polygon, path_element, polygon,
                       polyline, rounded_rect, rounded_rect_points, solid, svg_document, transform,
                       write_drawings)

OFF = "#adb3b1"
PLATE = "#2b2926"
LETTERS = "#f2eee6"
ACCENT = "#d33682"
GAP = 1.2


def switch(symbols):
    body = [solid(rounded_rect_points(0.5, 0.5, 33, 15, 7.5))]
    for outline in symbols:
        body += cut(offset_polygon(outline, GAP))
    inner = []
    for outline in symbols:
        inner += polygon(outline)
    content = path_element(body, OFF, "    ")
    content += group("inner", path_element(inner, OFF, "      "), "    ")
    return svg_document(34, 16, group("icon", content))


def arrow(x_tail, x_tip, y, shaft, head, head_len):
    """A horizontal arrow outline; points left when x_tip < x_tail."""
    d = 1 if x_tip > x_tail else -1
    neck = x_tip - d * head_len
    return [(x_tail, y - shaft / 2), (neck, y - shaft / 2), (neck, y - head / 2), (x_tip, y),
            (neck, y + head / 2), (neck, y + shaft / 2), (x_tail, y + shaft / 2)]


def sync_switch():
    # Two opposed arrows: the delay locked to the beat, back and forth.
    return switch([arrow(11.5, 23.5, 5.2, 1.6, 4.4, 3.2), arrow(22.5, 10.5, 10.8, 1.6, 4.4, 3.2)])


def reverse_switch():
    # The rewind sign: two triangles pointing back.
    first = [(10.5, 8), (16.8, 3.8), (16.8, 12.2)]
    second = [(16.8 + 1.2, 8), (23.1 + 1.2, 3.8), (23.1 + 1.2, 12.2)]
    return switch([first, second])


def freeze():
    w = 2.4
    shapes = []
    for deg in range(0, 180, 60):
        spoke = capsule((12, 2.5), (12, 21.5), w)
        branch = polyline([(8.6, 4.6), (12, 7.6), (15.4, 4.6)], w)
        branch += polyline([(8.6, 19.4), (12, 16.4), (15.4, 19.4)], w)
        shapes += transform(spoke + branch, rotate_deg=deg, cx=12, cy=12)
    return svg_document(24, 24, group("icon", path_element(shapes, "#505050", "    ")))


# A geometric stroke alphabet on a cap height of 12, enough for the name.
CAP = 12.0
SW = 2.3


def letter(ch, x, y):
    """Returns (outline contours, advance) of one capital at (x, y) top left."""
    b = y + CAP
    m = y + CAP / 2
    if ch == "E":
        return (capsule((x, y), (x, b), SW) + capsule((x, y), (x + 7, y), SW)
                + capsule((x, m), (x + 6, m), SW) + capsule((x, b), (x + 7, b), SW)), 7
    if ch == "C":
        r = CAP / 2
        return arc(x + r, m, r, 40, 320, SW), 2 * r - 1
    if ch == "H":
        return (capsule((x, y), (x, b), SW) + capsule((x + 9, y), (x + 9, b), SW)
                + capsule((x, m), (x + 9, m), SW)), 9
    if ch == "O":
        r = CAP / 2
        return arc(x + r, m, r, 0, 360, SW), 2 * r
    if ch == "L":
        return capsule((x, y), (x, b), SW) + capsule((x, b), (x + 7, b), SW), 7
    if ch == "I":
        return capsule((x, y), (x, b), SW), 0
    if ch == "T":
        return capsule((x, y), (x + 9, y), SW) + capsule((x + 4.5, y), (x + 4.5, b), SW), 9
    raise ValueError(ch)


def word(text, x, y, spacing):
    shapes = []
    for ch in text:
        outline, advance = letter(ch, x, y)
        shapes += outline
        x += advance + spacing
    return shapes, x - spacing


def logo():
    height = 28.0
    top = (height - CAP) / 2
    mark_x = 12.0
    mark = disc(mark_x, height / 2, 2.2)
    for i, r in enumerate((5.0, 8.0)):
        mark += arc(mark_x, height / 2, r, -50, 50, 1.7 - 0.3 * i)
    letters, end = word("ECHOLITH", 27.0, top, 5.2)
    width = math.ceil(end + 10)
    plate = rounded_rect(0, 0, width, height, 5)
    body = path_element(plate, PLATE)
    body += path_element(mark, ACCENT)
    body += path_element(letters, LETTERS)
    return svg_document(width, height, body)


DRAWINGS = {
    "sync": sync_switch,
    "reverse": reverse_switch,
    "freeze": freeze,
    "logo": logo,
}


if __name__ == "__main__":
    write_drawings(sys.argv[1], DRAWINGS)
