#!/usr/bin/env python3
"""Lays out the 45 stages: maps, the tileset description, stage table, wave scripts, obstacles.

    python3 content/levels/authoring/author_levels.py [--jobs N]

It reads the hand-written turret, enemy and option tables, builds every stage from the plan
below with a fixed seed, tunes the waves' life factors with the builder model of balance.py and
writes the files under content/data/iphonehd. Those written files are the source of truth: edit
them by hand or in a map editor freely; running this again lays everything out anew.
"""

import argparse
import json
import math
import os
import random
import statistics
import sys
import xml.etree.ElementTree as ET
from concurrent.futures import ProcessPoolExecutor

import balance

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.normpath(os.path.join(HERE, "..", "..", "data", "iphonehd"))

ROWS, COLS = 8, 12
TILE_W, TILE_H = 68, 64
SCREEN_H = 480
CHAPTERS = [12, 12, 12, 9]
THEMES = ["meadow", "desert", "snow", "autumn"]

# Tileset layout (local tile ids; a layer's gid is id + 1). Each theme owns a block of 24 tiles:
# 0-3 plain grass, 4 build plot, 5-7 grass with small details, 8-23 path pieces where the piece's
# links (N=1, E=2, S=4, W=8) are its index - 8. Decorations follow for every theme, then the
# three markers of the logic layers.
THEME_BLOCK = 24
DECOR_FIRST = 96
DECORATIONS = ["tree", "pine", "bush", "flowers_red", "flowers_yellow", "mushrooms", "stones",
               "stump", "fence", "pond", "signpost", "burrow", "carrot_bed", "haystack",
               "snowman", "cactus"]
MARKER_FIRST = DECOR_FIRST + len(DECORATIONS)
MARKERS = ["move", "sprite", "turret"]
TILE_COUNT = MARKER_FIRST + len(MARKERS)
TILESET_COLUMNS = 8
THEME_DECOR = {
    "meadow": ["tree", "bush", "flowers_red", "flowers_yellow", "mushrooms", "stump", "stones",
               "pond"],
    "desert": ["cactus", "stones", "haystack", "stump", "signpost", "bush"],
    "snow": ["pine", "snowman", "stones", "bush", "pine", "fence"],
    "autumn": ["tree", "stump", "mushrooms", "haystack", "fence", "stones", "bush"],
}
LINK = {(0, -1): 1, (1, 0): 2, (0, 1): 4, (-1, 0): 8}   # (dcol, drow) -> bit

# Obstacle pictures: 1-10 one tile (rock, berry bush, barrel, sign, crate, stump, mushrooms,
# pumpkin, haystack, snowman), 11-13 two tiles wide (log, rocks, cart), 14-16 two by two (apple
# tree, cottage, ice rock), 17-18 gift boxes. Each theme uses the ones that belong in it.
THEME_OBSTACLES = {
    "meadow": {"single": [1, 2, 3, 4, 5, 6, 7, 8], "wide": [11, 12, 13], "big": [14, 15]},
    "desert": {"single": [1, 3, 4, 5, 6, 9], "wide": [11, 12, 13], "big": [15]},
    "snow": {"single": [1, 3, 4, 5, 6, 10], "wide": [11, 12, 13], "big": [15, 16]},
    "autumn": {"single": [2, 3, 4, 6, 7, 8, 9], "wide": [11, 12, 13], "big": [14, 15]},
}
GIFT_PICS = [17, 18]

NEW_TURRET = {(1, 1): 101, (1, 2): 104, (1, 3): 106, (1, 5): 501, (1, 6): 107, (1, 8): 103,
              (1, 10): 109, (2, 1): 108, (2, 4): 105, (2, 7): 111, (2, 10): 110}
WAVES = [[6, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12],
         [10, 10, 11, 11, 12, 12, 13, 13, 14, 14, 15, 15],
         [12, 12, 13, 13, 14, 14, 15, 15, 16, 16, 17, 18],
         [15, 15, 16, 16, 17, 17, 18, 19, 20]]
POOLS = [[1, 2, 3], [1, 2, 3, 4, 5, 6], [2, 3, 4, 5, 6, 7, 8], [3, 4, 5, 6, 7, 8]]
BOSSES = [[9], [10], [11], [9, 10, 11]]
# The kinds that come late, by chapter: (kind, first stage, the waves w with w % 3 == slot), each
# taking every third place of those waves. 12 is frost-proof, 13 heals its neighbours.
LATE_KINDS = {3: [(12, 4, 2)], 4: [(12, 1, 1), (13, 1, 2)]}

# Paths drawn by hand: the tutorial stage, and three stages whose path crosses itself and is
# therefore given as a fixed list of points (path type 1).
TUTORIAL_PATH = ([(c, 2) for c in range(0, 9)] + [(8, 3), (8, 4)] + [(c, 4) for c in range(7, 1, -1)]
                 + [(2, 5), (2, 6)] + [(c, 6) for c in range(3, 11)])
CROSSING_PATHS = {
    (3, 6): ([(c, 4) for c in range(0, 9)] + [(8, 3), (8, 2), (7, 2), (6, 2), (5, 2)]
             + [(5, r) for r in range(3, 7)] + [(c, 6) for c in range(6, 11)] + [(10, 5), (10, 4)]),
    (4, 3): ([(c, 6) for c in range(0, 8)] + [(7, r) for r in range(5, 1, -1)]
             + [(c, 2) for c in range(6, 2, -1)] + [(3, 3), (3, 4)] + [(c, 4) for c in range(4, 11)]
             + [(10, 3), (10, 2)]),
    (4, 7): ([(c, 4) for c in range(0, 9)] + [(8, 5), (8, 6), (7, 6), (6, 6), (5, 6)]
             + [(5, r) for r in range(5, 1, -1)] + [(c, 2) for c in range(6, 11)] + [(10, 3), (10, 4)]),
}
TUTORIAL_BUILD = (1, 6)      # column, row
TUTORIAL_OBSTACLE = (3, 5)

# The carrots by the goal, in screen pixels with y down from the top of the design screen. The
# picture is "ui/diamond.png" and the top strip the HUD bar "ui/game_menu_bg.png": the content
# check reads both real sizes, so a change of the art that spoils a layout fails there.
SCREEN_W = 800
CARROT_W, CARROT_H = 44, 62
HUD_H = 52
CARROT_OVERLAP = 0.10        # of a picture, for any two carrots (the check allows an eighth)
CARROT_REACH = 64            # from the goal's centre to a carrot's (the check allows a tile)
CARROT_RESERVE = 0.10        # of a picture lying on a cell keeps that cell free of turrets
# Offsets from the layout's centre, listed back to front: the game draws later carrots on top.
CARROT_PATTERNS = [
    [(-60, 0), (-20, 0), (20, 0), (60, 0)],          # a row
    [(-22, -29), (22, -29), (-22, 29), (22, 29)],     # two by two
    [(-33, -29), (11, -29), (-11, 29), (33, 29)],     # two by two, leaning
    [(-11, -29), (33, -29), (-33, 29), (11, 29)],
    [(-40, -29), (-40, 29), (0, 29), (40, 29)],       # three in a row and one behind an end
    [(40, -29), (-40, 29), (0, 29), (40, 29)],
    [(-40, -29), (0, -29), (40, -29), (-40, 29)],     # three in a row and one before an end
    [(-40, -29), (0, -29), (40, -29), (40, 29)],
]


def cells_of_table(path):
    """The cells of a row-and-cell table in document order, as the game's table reader sees them."""
    root = ET.parse(path).getroot()
    return [[(cell.text or "") for cell in row] for row in root]


def numbers(text, kind=float):
    return [kind(float(p)) for p in text.split(",")[:3]]


def read_turrets(data=DATA):
    table = {}
    for row in cells_of_table(os.path.join(data, "db", "paota.xml")):
        kind = int(row[0])
        table[kind] = {"damage": numbers(row[2]), "range": numbers(row[4], int),
                       "value": numbers(row[5]), "time": numbers(row[6]),
                       "interval": numbers(row[7]), "cost": numbers(row[8], int),
                       "sell": numbers(row[9], int)}
    for row in cells_of_table(os.path.join(data, "db", "turret_worth.xml")):
        if int(row[0]) in table:
            table[int(row[0])]["worth"] = numbers(row[1])
    unmeasured = sorted(k for k, record in table.items() if "worth" not in record and k < 500)
    if unmeasured:
        raise ValueError("turret_worth.xml has no worth for %s: run tools/measure-turrets"
                         % ", ".join(map(str, unmeasured)))
    return table


def read_enemies():
    table = {}
    for row in ET.parse(os.path.join(DATA, "db", "diren.xml")).getroot():
        cells = [(cell.text or "") for cell in row]
        enemy = {"life": int(cells[2]), "speed": float(cells[3]), "gold": int(cells[4])}
        # A trait rides on the row's attributes, as the game reads it.
        if row.get("trait") == "frost-proof":
            enemy["frost_proof"] = True
        elif row.get("trait") == "healer":
            enemy["heal"], enemy["reach"] = int(row.get("heal", 0)), int(row.get("reach", 0))
        table[int(cells[0])] = enemy
    return table


def read_option():
    info = ET.parse(os.path.join(DATA, "db", "option.xml")).getroot().find("info")
    return {k: float(v) for k, v in info.attrib.items()}


# ---------------------------------------------------------------- maps

def neighbours(c, r):
    return [(c, r - 1), (c + 1, r), (c, r + 1), (c - 1, r)]


def inside(c, r, top=1):
    return 0 <= c < COLS and top <= r < ROWS


def random_path(rng, length):
    """A corridor entering at the left or bottom edge that never crosses itself. Now and then it
    bends back, running beside its last stretch or one cell away from it: the tiles by such a
    bend reach the road twice, which makes choosing where to build worth it."""
    best = None
    for _ in range(4000):
        if rng.random() < 0.7:
            start, heading = (0, rng.randint(2, 7)), (1, 0)
        else:
            start, heading = (rng.randint(0, 6), 7), (0, -1)
        cells, taken = [start], {start}
        first = True
        stuck = False
        beside = None        # the side the last stretch lies on, while running back along it
        bends = 0

        def free(nxt, side=None):
            c, r = cells[-1]
            if not inside(*nxt) or nxt in taken:
                return False
            allowed = {(c, r)} | ({(nxt[0] + side[0], nxt[1] + side[1])} if side else set())
            return not any(n in taken for n in neighbours(*nxt) if n not in allowed)

        while len(cells) < length and not stuck:
            run = rng.randint(3, 6) if first else rng.randint(2, 5)
            first = False
            moved = 0
            for _ in range(run):
                c, r = cells[-1]
                nxt = (c + heading[0], r + heading[1])
                if not free(nxt, beside):
                    break
                cells.append(nxt)
                taken.add(nxt)
                moved += 1
                if len(cells) >= length:
                    break
            beside = None
            turns = [(heading[1], -heading[0]), (-heading[1], heading[0])]
            rng.shuffle(turns)
            if moved >= 2 and len(cells) + 4 < length and rng.random() < 0.45:
                # Bend back: across one cell to run beside the stretch, or two to leave one between.
                gap = rng.choice([1, 2])
                for t in turns:
                    c, r = cells[-1]
                    added = []
                    for cell in [(c + t[0] * i, r + t[1] * i) for i in range(1, gap + 1)]:
                        if not free(cell):
                            break
                        cells.append(cell)
                        taken.add(cell)
                        added.append(cell)
                    if len(added) == gap:
                        heading = (-heading[0], -heading[1])
                        beside = (-t[0], -t[1]) if gap == 1 else None
                        bends += 1
                        break
                    del cells[len(cells) - len(added):]
                    taken.difference_update(added)
                else:
                    stuck = moved == 0
                continue
            for t in turns:
                c, r = cells[-1]
                nxt = (c + t[0], r + t[1])
                if free(nxt):
                    heading = t
                    break
            else:
                stuck = moved == 0
        if len(cells) != length:
            continue
        gc, gr = cells[-1]
        if not (1 <= gc <= 10 and 2 <= gr <= 6):
            continue
        cols = {c for c, _ in cells}
        rows = {r for _, r in cells}
        if len(cols) < 9 or len(rows) < 4:
            continue
        turns = sum(1 for a, b, c in zip(cells, cells[1:], cells[2:])
                    if (b[0] - a[0], b[1] - a[1]) != (c[0] - b[0], c[1] - b[1]))
        score = turns + 0.5 * len(rows) + 3 * min(bends, 2) + rng.random()
        if best is None or score > best[0]:
            best = (score, cells)
    if best is None:
        raise RuntimeError("no path of length %d" % length)
    return best[1]


def runs_beside_itself(path):
    """Whether two road cells that do not follow each other are neighbours: the game's grid search
    could cut across there, so such a road is written as its list of points."""
    order = {cell: i for i, cell in enumerate(path)}
    return any(abs(order[n] - i) > 1 for i, cell in enumerate(path)
               for n in neighbours(*cell) if n in order)


def centre(c, r):
    return balance.cell_centre(c, r)


def near_path(cell, path_set, reach):
    c, r = cell
    return any((c + dc, r + dr) in path_set for dc in range(-reach, reach + 1)
               for dr in range(-reach, reach + 1))


def coverage(cell, path):
    x, y = centre(*cell)
    return sum(1 for p in path if math.hypot(centre(*p)[0] - x, centre(*p)[1] - y) <= 135)


def reach_spread(stage, turrets):
    """The road cells in reach of the best free build tile over those of the median one, at the
    longest level-1 range on offer, where a tile's place matters least (the content check
    measures the same)."""
    reach = max(turrets[k]["range"][0] for k in stage["kinds"])
    counts = [sum(1 for p in stage["path"] if int(math.dist(centre(*tile), centre(*p))) <= reach)
              for tile in stage["build_free"]]
    middle = statistics.median(counts)
    return max(counts) / middle if middle else math.inf


BEST_SHARE = 0.5
RING_SHARE = 0.25


def lay_out_map(rng, path, build_count, obstacle_count, chapter, kinds, forced, reserved):
    """Build tiles and obstacles; the reserved cells (the carrots') get neither. They still take
    part in every random draw, so that they change no other choice of the stage."""
    path_set = set(path)
    # Row 0 lies under the HUD bar: nothing there to build on or to clear.
    free = [(c, r) for r in range(1, ROWS) for c in range(COLS) if (c, r) not in path_set]
    near = [cell for cell in free if near_path(cell, path_set, 1)]
    near.sort(key=lambda cell: (-coverage(cell, path), rng.random()))
    near = [cell for cell in near if cell not in reserved]
    if "build" in forced:
        # The tutorial's lesson is where to build: every tile on offer there is a good one.
        build = set(near[:build_count])
    else:
        # Half the tiles are the best beside the road, the others beside it at random and a cell
        # further out: the best places are worth looking for, not the only ones on offer.
        ring = [cell for cell in free if near_path(cell, path_set, 2) and not near_path(cell, path_set, 1)]
        rng.shuffle(ring)
        ring = [cell for cell in ring if cell not in reserved]
        best = round(build_count * BEST_SHARE)
        outer = min(len(ring), round(build_count * RING_SHARE))
        rest = near[best:]
        rng.shuffle(rest)
        build = set(near[:best] + rest[:build_count - best - outer] + ring[:outer])
    build |= set(forced.get("build", []))
    spare = [cell for cell in free if cell not in build and near_path(cell, path_set, 2)]
    spare_set = set(spare)
    obstacles = []
    taken = set()
    gift_kinds = [k for k in kinds if k not in (110, 501)]

    def can_use(cells):
        return all((cell in build or cell in spare_set) and cell not in taken and cell not in reserved
                   and cell not in forced.get("build", []) for cell in cells)

    def add(kind, pic, cells, value, life, large, gifts=0):
        obstacles.append({"kind": kind, "pic": pic, "cells": cells, "value": value, "life": life,
                          "large": large, "gifts": gifts})
        taken.update(cells)

    scale = 1.0 + 0.45 * (chapter - 1)
    pictures = THEME_OBSTACLES[THEMES[chapter - 1]]
    if "obstacle" in forced:
        add(1, 3, [forced["obstacle"]], 20, 120, False)
    plan = []
    for i in range(obstacle_count - len(obstacles)):
        roll = rng.random()
        plan.append("big" if roll < 0.12 else "wide" if roll < 0.34 else
                    "gift" if roll < 0.5 and gift_kinds else "single")
    for shape in plan:
        pool = sorted(build | spare_set, key=lambda cell: rng.random())
        for (c, r) in pool:
            if shape == "big":
                cells = [(c, r), (c - 1, r), (c, r - 1), (c - 1, r - 1)]
            elif shape == "wide":
                cells = [(c, r), (c - 1, r)]
            else:
                cells = [(c, r)]
            if not all(inside(*cell) for cell in cells) or not can_use(cells):
                continue
            if shape == "big":
                add(1, rng.choice(pictures["big"]), cells, int(rng.randint(10, 18) * 10 * scale),
                    int(rng.randint(12, 24) * 100 * scale), True)
            elif shape == "wide":
                add(1, rng.choice(pictures["wide"]), cells, int(rng.randint(5, 10) * 10 * scale),
                    int(rng.randint(6, 12) * 100 * scale), True)
            elif shape == "gift":
                add(2, rng.choice(GIFT_PICS), cells, rng.choice(gift_kinds),
                    int(rng.randint(5, 12) * 50 * scale), False, 1)
            else:
                add(1, rng.choice(pictures["single"]), cells, int(rng.randint(2, 6) * 10 * scale),
                    int(rng.randint(3, 9) * 50 * scale), False)
            break
    for o in obstacles:
        build.update(o["cells"])
    return build, obstacles


def path_links(path):
    links = {cell: 0 for cell in path}
    for a, b in zip(path, path[1:]):
        links[a] |= LINK[(b[0] - a[0], b[1] - a[1])]
        links[b] |= LINK[(a[0] - b[0], a[1] - b[1])]
    return links


def cell_box(c, r):
    """A cell's rectangle on the design screen, y down: (left, top, right, bottom)."""
    x, y = centre(c, r)
    top = SCREEN_H - (y + TILE_H // 2)
    return x - TILE_W // 2, top, x - TILE_W // 2 + TILE_W, top + TILE_H


def carrot_box(x, y):
    return x - CARROT_W / 2, y - CARROT_H / 2, x + CARROT_W / 2, y + CARROT_H / 2


def overlap(a, b):
    w = min(a[2], b[2]) - max(a[0], b[0])
    h = min(a[3], b[3]) - max(a[1], b[1])
    return max(w, 0) * max(h, 0)


def cells_under(box):
    """The map cells a screen rectangle lies on, with the area it covers of each."""
    left, top = cell_box(0, 0)[:2]
    out = {}
    for r in range(max(0, int((box[1] - top) // TILE_H)), min(ROWS, int((box[3] - top) // TILE_H) + 1)):
        for c in range(max(0, int((box[0] - left) // TILE_W)), min(COLS, int((box[2] - left) // TILE_W) + 1)):
            area = overlap(box, cell_box(c, r))
            if area:
                out[(c, r)] = area
    return out


def carrot_layout(path):
    """The four carrots' centres by the goal (screen pixels, y down): every picture whole on the
    screen below the HUD bar, no two hiding more than CARROT_OVERLAP of each other, close
    together, and lying on the road where they can: off it they keep a cell free of turrets,
    which costs most beside the road, where the build tiles go."""
    gx, gy = centre(*path[-1])
    gy = SCREEN_H - gy
    road = set(path)
    weight = {(c, r): 0.3 if (c, r) in road else 1.0 if near_path((c, r), road, 1) else 0.6
              for r in range(ROWS) for c in range(COLS)}
    area = CARROT_W * CARROT_H
    best = None
    for pattern in CARROT_PATTERNS:
        if any(overlap(carrot_box(*a), carrot_box(*b)) > CARROT_OVERLAP * area
               for i, a in enumerate(pattern) for b in pattern[i + 1:]):
            raise ValueError("carrot pattern %s hides a carrot" % pattern)
        for dx in range(-40, 41, 2):
            for dy in range(-40, 41, 2):
                points = [(gx + dx + ox, gy + dy + oy) for ox, oy in pattern]
                if any(math.hypot(x - gx, y - gy) > CARROT_REACH for x, y in points):
                    continue
                boxes = [carrot_box(x, y) for x, y in points]
                if any(b[0] < 0 or b[2] > SCREEN_W or b[1] < HUD_H or b[3] > SCREEN_H for b in boxes):
                    continue
                cost = 0.0
                for b in boxes:
                    cost += sum(a * weight[cell] for cell, a in cells_under(b).items())
                cost += 8 * sum(math.hypot(x - gx, y - gy) for x, y in points)
                if best is None or cost < best[0]:
                    best = (cost, points)
    if best is None:
        raise RuntimeError("no room for the carrots by the goal %s" % (path[-1],))
    return best[1]


def carrot_cells(points, path):
    """The cells off the road that a carrot lies on by more than CARROT_RESERVE of its picture."""
    road = set(path)
    cells = set()
    for x, y in points:
        for cell, area in cells_under(carrot_box(x, y)).items():
            if cell not in road and area > CARROT_RESERVE * CARROT_W * CARROT_H:
                cells.add(cell)
    return cells


def carrot_points(points):
    """The stage table's carrot points: the loader turns (x, y) into (x + 17, H - y + 22), y up."""
    return [(x - 17, y + 22) for x, y in points]


def grid_csv(grid):
    lines = [",".join(str(v) for v in row) for row in grid]
    return ",\n".join(lines)


def write_tmx(path_file, ground, decor, move, sprite, turret):
    layers = [("ground", ground, True), ("decor", decor, True), ("move", move, False),
              ("sprite", sprite, False), ("turret", turret, False)]
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<map version="1.10" orientation="orthogonal" renderorder="right-down" width="%d" '
           'height="%d" tilewidth="%d" tileheight="%d" infinite="0" nextlayerid="%d" '
           'nextobjectid="1">' % (COLS, ROWS, TILE_W, TILE_H, len(layers) + 1),
           ' <tileset firstgid="1" source="tiles.tsx"/>']
    for i, (name, grid, visible) in enumerate(layers, start=1):
        hidden = "" if visible else ' visible="0"'
        out.append(' <layer id="%d" name="%s" width="%d" height="%d"%s>'
                   % (i, name, COLS, ROWS, hidden))
        out.append('  <data encoding="csv">')
        out.append(grid_csv(grid))
        out.append('</data>')
        out.append(' </layer>')
    out.append('</map>')
    with open(path_file, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


def write_tsx():
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!-- The one tileset of every stage map; its picture tiles.png is painted at build time',
           '     from the properties below. Tiles 0-95: four themes (meadow, desert, snow, autumn)',
           '     of 24 tiles each: 0-3 grass, 4 build plot, 5-7 grass with details, 8-23 path',
           '     pieces whose "links" name the sides the path leaves by (N, E, S, W).',
           '     96-111: decorations drawn over the ground. 112-114: the markers of the hidden',
           '     logic layers "move", "sprite" and "turret". -->',
           '<tileset version="1.10" name="tiles" tilewidth="%d" tileheight="%d" tilecount="%d" '
           'columns="%d">' % (TILE_W, TILE_H, TILE_COUNT, TILESET_COLUMNS),
           ' <image source="tiles.png" width="%d" height="%d"/>'
           % (TILESET_COLUMNS * TILE_W, math.ceil(TILE_COUNT / TILESET_COLUMNS) * TILE_H)]

    def tile(tid, props):
        out.append(' <tile id="%d">' % tid)
        out.append('  <properties>')
        for k, v in props:
            out.append('   <property name="%s" value="%s"/>' % (k, v))
        out.append('  </properties>')
        out.append(' </tile>')

    for t, theme in enumerate(THEMES):
        base = t * THEME_BLOCK
        for v in range(4):
            tile(base + v, [("kind", "grass"), ("theme", theme), ("variant", v)])
        tile(base + 4, [("kind", "build"), ("theme", theme)])
        for v in range(3):
            tile(base + 5 + v, [("kind", "grass"), ("theme", theme), ("variant", 4 + v)])
        for mask in range(16):
            sides = "".join(s for s, bit in zip("NESW", (1, 2, 4, 8)) if mask & bit)
            tile(base + 8 + mask, [("kind", "path"), ("theme", theme), ("links", sides)])
    for i, name in enumerate(DECORATIONS):
        tile(DECOR_FIRST + i, [("kind", "decor"), ("name", name)])
    for i, name in enumerate(MARKERS):
        tile(MARKER_FIRST + i, [("kind", "marker"), ("name", name)])
    out.append('</tileset>')
    with open(os.path.join(DATA, "map", "tiles.tsx"), "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


# ---------------------------------------------------------------- stages

def make_waves(rng, chapter, stage, count):
    pool = list(POOLS[chapter - 1])
    if chapter == 1 and stage >= 7:
        pool.append(4)
    base = [5, 7, 8, 9][chapter - 1] + (stage - 1) // 4
    waves = []
    for w in range(count):
        n = min(18, base + (w * 9) // max(count - 1, 1))
        heavy = min(len(pool), 1 + (w * len(pool)) // max(count - 1, 1))
        choices = pool[:max(heavy, 1)]
        kinds = []
        while len(kinds) < n:
            k = rng.choice(choices) if w else pool[0]
            kinds.extend([k] * min(n - len(kinds), rng.randint(2, 5)))
        waves.append(kinds)
    for kind, first, slot in LATE_KINDS.get(chapter, []):
        if stage < first:
            continue
        for w in range(count):
            if w % 3 == slot:
                waves[w] = [kind if i % 3 == 2 else k for i, k in enumerate(waves[w])]
    bosses = BOSSES[chapter - 1]
    last_stage = CHAPTERS[chapter - 1]
    if stage >= last_stage - 1:
        named = bosses if stage == last_stage else bosses[:1]
        for i, boss in enumerate(reversed(named)):
            w = count - 1 - i
            waves[w] = [boss] + waves[w][:min(len(waves[w]), 8)]
    return waves


def plan_stages():
    stages = []
    known = []
    number = 0
    for chapter, stage_count in enumerate(CHAPTERS, start=1):
        for stage in range(1, stage_count + 1):
            number += 1
            key = (chapter, stage)
            rng = random.Random(1000 * chapter + stage)
            new = NEW_TURRET.get(key, 0)
            if new and new != 501:
                known.append(new)
            if key == (1, 1):
                kinds = [101]
            else:
                others = [k for k in known if k != new]
                want = min(len(known), 3 + number // 6, 6)
                pick = rng.sample(others, max(0, want - (1 if new in known else 0)))
                kinds = sorted(set(pick) | ({new} if new in known else set()))
            difficulty = (number - 1) / 44.0
            if key == (1, 1):
                path = TUTORIAL_PATH
            elif key in CROSSING_PATHS:
                path = CROSSING_PATHS[key]
            else:
                length = int(round(30 - 8 * difficulty)) + rng.randint(-2, 2)
                path = random_path(rng, length)
            forced = {"build": [TUTORIAL_BUILD], "obstacle": TUTORIAL_OBSTACLE} if key == (1, 1) else {}
            carrots = carrot_layout(path)
            reserved = carrot_cells(carrots, path)
            if reserved & (set(forced.get("build", [])) | {forced.get("obstacle")}):
                raise RuntimeError("the carrots of %d-%d lie on a tutorial cell" % key)
            build_count = int(round(22 - 7 * difficulty))
            obstacle_count = 4 if key == (1, 1) else 5 + int(round(4 * difficulty)) + rng.randint(0, 2)
            build, obstacles = lay_out_map(rng, path, build_count, obstacle_count, chapter, kinds,
                                           forced, reserved)
            covered = {cell for o in obstacles for cell in o["cells"]}
            gold = [450, 600, 700, 800][chapter - 1] + [25, 25, 25, 30][chapter - 1] * (stage - 1)
            stages.append({
                "chapter": chapter, "stage": stage, "number": number, "key": "%d_%d" % key,
                "theme": THEMES[chapter - 1], "path": path,
                "fixed": key in CROSSING_PATHS or runs_beside_itself(path),
                "build": sorted(build), "build_free": sorted(build - covered),
                "obstacles": obstacles, "kinds": kinds, "new": new, "gold": gold,
                "carrots": carrots, "carrot_cells": reserved,
                "wave_count": WAVES[chapter - 1][stage - 1],
                "wave_kinds": make_waves(rng, chapter, stage, WAVES[chapter - 1][stage - 1]),
                "difficulty": difficulty, "seed": 1000 * chapter + stage,
            })
    return stages


def waves_with(stage, factor):
    count = len(stage["wave_kinds"])
    return [{"kinds": kinds, "hp": round(factor * (1.0 + 0.6 * w / max(count - 1, 1)), 2)}
            for w, kinds in enumerate(stage["wave_kinds"])]


LOWEST_FACTOR = 0.5


# How much of the builder model's life factor each stage's rabbits get, as measured in play by
# tools/shape-curve so that the weak players' losses rise along the campaign: the model judges a
# stage's room, the bot's styles how hard it plays.
CURVE = os.path.join(HERE, "curve.json")


def read_curve(path=CURVE):
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        return json.load(f)


def share_of(stage):
    """How much of the builder's limit a stage asks for: 55 % at first, 80 % at the end."""
    return 0.55 + 0.25 * stage["difficulty"]


def life_factor(stage, limit, curve):
    """The first wave's life factor: the stage's share of the builder's limit, times its curve entry
    (1 for a stage the curve does not name yet)."""
    return round(limit * share_of(stage) * curve.get(stage["key"], 1.0), 2)


def calibrate(args):
    """The builder's limit of a stage, raising its starting gold while the limit is so low that
    its rabbits would have to be weakened below LOWEST_FACTOR."""
    stage, turrets, enemies, option = args
    gold = stage["gold"]
    for _ in range(12):
        trial = dict(stage, gold=gold, waves=waves_with(stage, 1.0))
        limit = balance.threshold(trial, turrets, enemies, option)
        if limit * share_of(stage) >= LOWEST_FACTOR:
            break
        gold += 100
    return limit, gold


def check_outcome(args):
    stage, turrets, enemies, option = args
    won, carrots = balance.simulate(stage, turrets, enemies, option, 1.0)
    idle, _ = balance.simulate(stage, turrets, enemies, option, 1.0, build=False)
    return won, carrots, idle


# ---------------------------------------------------------------- writing

def write_stage_files(stage, rng):
    theme = THEMES.index(stage["theme"]) * THEME_BLOCK
    path_set = set(stage["path"])
    links = path_links(stage["path"])
    build = set(stage["build"])
    covered = {cell for o in stage["obstacles"] for cell in o["cells"]}
    palette = THEME_DECOR[stage["theme"]]
    ground = [[0] * COLS for _ in range(ROWS)]
    decor = [[0] * COLS for _ in range(ROWS)]
    move = [[0] * COLS for _ in range(ROWS)]
    sprite = [[0] * COLS for _ in range(ROWS)]
    turret = [[0] * COLS for _ in range(ROWS)]
    for r in range(ROWS):
        for c in range(COLS):
            cell = (c, r)
            if cell in path_set:
                ground[r][c] = theme + 8 + links[cell] + 1
                move[r][c] = MARKER_FIRST + 1
            elif cell in build:
                ground[r][c] = theme + 4 + 1
                turret[r][c] = MARKER_FIRST + 2 + 1
                if cell in covered:
                    sprite[r][c] = MARKER_FIRST + 1 + 1
            else:
                roll = rng.random()
                variant = 0 if roll < 0.55 else rng.randint(1, 3) if roll < 0.85 else rng.randint(5, 7)
                ground[r][c] = theme + variant + 1
                if rng.random() < (0.6 if r == 0 else 0.3):
                    picked = DECOR_FIRST + DECORATIONS.index(rng.choice(palette)) + 1
                    # The carrots lie here: no decoration clutters them.
                    decor[r][c] = 0 if cell in stage["carrot_cells"] else picked
    sc, sr = stage["path"][0]
    gc, gr = stage["path"][-1]
    decor[sr][sc] = DECOR_FIRST + DECORATIONS.index("burrow") + 1
    decor[gr][gc] = DECOR_FIRST + DECORATIONS.index("carrot_bed") + 1
    write_tmx(os.path.join(DATA, "map", "map_%s.tmx" % stage["key"]), ground, decor, move, sprite,
              turret)

    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!-- Stage %s: one element per wave, the rabbit kinds in the order they enter and the'
             % stage["key"].replace("_", "-"),
             '     factor applied to their life. -->', '<waves>']
    for w in stage["waves"]:
        lines.append('  <enemyID eID="%s" eHP="%.2f"/>' % (",".join(map(str, w["kinds"])), w["hp"]))
    lines.append('</waves>')
    with open(os.path.join(DATA, "db", "map%d_enemy.xml" % stage["number"]), "w") as f:
        f.write("\n".join(lines) + "\n")

    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!-- Stage %s: the obstacles. sPos lists the covered tiles as column,row pairs, the'
             % stage["key"].replace("_", "-"),
             '     first being the tile the obstacle stands on (the lower right one of a large',
             '     obstacle). sID 2 is a gift box that leaves sTurretCnt turrets of kind sVal;',
             '     otherwise sVal is the gold it pays. -->', '<sprites>']
    for o in stage["obstacles"]:
        lines.append('  <spriteData sID="%d" sResID="%d" sPos="%s" sVal="%d" sHP="%d" sSize="%d" '
                     'sPosCnt="%d" sTurretCnt="%d"/>'
                     % (o["kind"], o["pic"], ";".join("%d,%d" % cell for cell in o["cells"]),
                        o["value"], o["life"], 1 if o["large"] else 0, len(o["cells"]), o["gifts"]))
    lines.append('</sprites>')
    with open(os.path.join(DATA, "db", "map%d_sprite.xml" % stage["number"]), "w") as f:
        f.write("\n".join(lines) + "\n")


def write_stage_table(stages):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!-- Every stage, one row each, its cells read in order: key, path type (1: the',
             '     points that follow are the path, column,row pairs), spawn and goal tiles',
             '     (column,row), the four carrots in screen points from the top left, map number,',
             '     starting gold, flag, number, the turret kinds on offer, wave count and the kind',
             '     announced before the countdown (501: the shovel). -->', '<guanqia>']
    for s in stages:
        cells = [("key", s["key"]), ("pathType", "1" if s["fixed"] else "0")]
        if s["fixed"]:
            cells.append(("points", ";".join("%d,%d" % p for p in s["path"])))
        cells += [("spawn", "%d,%d" % s["path"][0]), ("goal", "%d,%d" % s["path"][-1]),
                  ("carrots", ";".join("%d,%d" % p for p in carrot_points(s["carrots"]))),
                  ("map", str(s["number"])), ("gold", str(s["gold"])), ("flag", "0"),
                  ("number", str(s["stage"])), ("turrets", ",".join(map(str, s["kinds"]))),
                  ("waves", str(s["wave_count"])), ("newTurret", str(s["new"]))]
        lines.append('  <stage>' + "".join("<%s>%s</%s>" % (n, v, n) for n, v in cells) + '</stage>')
    lines.append('</guanqia>')
    with open(os.path.join(DATA, "db", "guanqia.xml"), "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = parser.parse_args()
    turrets, enemies, option = read_turrets(), read_enemies(), read_option()
    stages = plan_stages()
    curve = read_curve()
    with ProcessPoolExecutor(max_workers=args.jobs) as pool:
        tuned = list(pool.map(calibrate, [(s, turrets, enemies, option) for s in stages]))
        limits = [limit for limit, _ in tuned]
        for s, (limit, gold) in zip(stages, tuned):
            # Later stages leave less room for a plan weaker than the builder's.
            s["gold"] = gold
            s["waves"] = waves_with(s, life_factor(s, limit, curve))
        outcomes = list(pool.map(check_outcome, [(s, turrets, enemies, option) for s in stages]))
    os.makedirs(os.path.join(DATA, "map"), exist_ok=True)
    write_tsx()
    for s in stages:
        write_stage_files(s, random.Random(s["seed"] + 7))
    write_stage_table(stages)
    failed = False
    spread = 0
    for s, limit, (won, carrots, idle) in zip(stages, limits, outcomes):
        ratio = reach_spread(s, turrets)
        spread += ratio >= 1.5
        print("%-5s gold %4d limit %5.2f factor %5.2f  builder %s with %d carrots, idle player %s,"
              " best tile %.2fx the median"
              % (s["key"], s["gold"], limit, s["waves"][0]["hp"], "wins" if won else "LOSES", carrots,
                 "LOSES" if not idle else "WINS", ratio))
        failed |= not won or idle
    print("%d stages whose best build tile reaches 1.5x the median tile's road" % spread)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
