"""A rough model of a stage, played by a greedy builder, used to pick the waves' life factors.

It follows the game's rules where they decide the outcome (spawn and wave timers, walking along the
path, carrot stealing, first-in-list targeting, each turret kind's timer and hit, lasting effects)
and simplifies the rest: heads turn at once, obstacles are left alone, the double speed is off.
The builder spends its gold on the build or upgrade with the best worth on the path per gold,
each kind's worth being the measured one the bot's planner reads too (db/turret_worth.xml).
"""

import math

FRAME = 1.0 / 60.0
TILE_W, TILE_H = 68, 64
OFFSET_X, OFFSET_Y = -8, -15
ROWS, COLS = 8, 12
SCREEN_W, SCREEN_H = 800, 480
ATTACK_FRAMES = 30      # length of an area turret's attack movement before the strike lands
DISC_RADIUS = 25        # half a disc picture
ROCKET_FRAMES = 18      # 0.3 s flight
BEAM_HALF_WIDTH = 14    # half the fixed beam's picture


def cell_centre(col, row):
    x = col * TILE_W + OFFSET_X + TILE_W // 2
    y = OFFSET_Y + ROWS * TILE_H - row * TILE_H - TILE_H // 2
    return x, y


def float_period(seconds):
    """Frames until an engine timer of `seconds` fires with a 1/60 s step (remainders dropped)."""
    acc, n = 0.0, 0
    step = FRAME
    while True:
        n += 1
        acc += step
        if acc >= seconds - 1e-9:
            return n


class Enemy:
    __slots__ = ("kind", "life", "base", "speed", "gold", "s", "out", "carrot", "alive",
                 "effects", "state", "gone", "order", "target_s", "full", "frost_proof", "heal",
                 "reach", "ticks")

    def __init__(self, kind, data, factor, order):
        self.kind = kind
        self.life = int(data["life"] * factor)
        self.base = data["speed"]
        self.speed = data["speed"]
        self.gold = data["gold"]
        self.s = 0.0
        self.out = True          # walking towards the goal
        self.carrot = None
        self.alive = True
        self.gone = False
        self.effects = {}        # state -> [ticks, duration, value]
        self.state = 0
        self.order = order
        self.target_s = None     # where a dropped carrot lies, when walking back for it
        self.full = self.life
        self.frost_proof = data.get("frost_proof", False)   # frost and honey never slow it
        self.heal = data.get("heal", 0)                     # life a second to the others in reach
        self.reach = data.get("reach", 0)
        self.ticks = 0

    def add_effect(self, state, value, duration):
        if self.state in self.effects:
            self.effects[self.state][0] = 0
            return
        self.effects[state] = [0, duration, value]

    def hit(self, damage, state=0, value=0.0, duration=0.0):
        if not self.alive:
            return False
        self.life -= int(damage)
        if state in (5, 6, 8) and not (self.frost_proof and state in (5, 6)):
            self.add_effect(state, value, duration)
            self.state = state
        if self.life <= 0:
            self.alive = False
            return True
        return False

    def tick_effects(self):
        died = False
        for state in sorted(self.effects):
            eff = self.effects.get(state)
            if eff is None:
                continue
            eff[0] += 1
            if float(eff[0]) == eff[1] * 60.0:
                del self.effects[state]
                self.speed = self.base
                self.state = 0
                continue
            if state in (5, 6):
                self.speed = self.base * eff[2]
            elif state == 8 and eff[0] % 60 == 0:
                self.life -= int(eff[2])
                if self.life < 1 and self.alive:
                    self.alive = False
                    died = True
        return died


class Path:
    def __init__(self, cells):
        self.points = [cell_centre(c, r) for c, r in cells]
        self.seg = []
        total = 0.0
        for a, b in zip(self.points, self.points[1:]):
            d = math.hypot(b[0] - a[0], b[1] - a[1])
            self.seg.append((total, d, a, b))
            total += d
        self.length = total

    def at(self, s):
        s = min(max(s, 0.0), self.length)
        for start, d, a, b in self.seg:
            if s <= start + d:
                t = (s - start) / d if d else 0.0
                return a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t
        return self.points[-1]

    def samples(self, step=8.0):
        n = int(self.length // step) + 1
        return [self.at(i * step) for i in range(n)]


class Turret:
    def __init__(self, kind, level, pos, data):
        self.kind, self.level, self.pos = kind, level, pos
        self.d = data
        self.target = None
        self.counter = 0
        self.hits = 0
        self.pending = None      # (frames left, victims)
        self.discs = []          # [x, y, dx, dy, hit set]
        self.rockets = []        # [frames left, x, y]
        self.beam = None         # the fixed beam's direction once lit

    def v(self, name):
        return self.d[name][self.level - 1]


def in_range(pos, epos, rng):
    return int(math.hypot(epos[0] - pos[0], epos[1] - pos[1])) <= rng


def simulate(stage, turrets_table, enemies_table, option, factor_scale, build=True):
    """Plays one stage; returns (won, carrots left)."""
    path = Path(stage["path"])
    waves = stage["waves"]
    played = stage["wave_count"]
    gold = stage["gold"]
    kinds = list(stage["kinds"])
    builds = [cell_centre(c, r) for c, r in stage["build_free"]]
    samples = path.samples()
    enemy_period = float_period(option["enemyInterval"])
    round_period = float_period(option["roundInterval"])

    def coverage(pos, rng):
        return sum(1 for p in samples if in_range(pos, p, rng))

    cover_cache = {}

    def cover(i, rng):
        key = (i, rng)
        if key not in cover_cache:
            cover_cache[key] = coverage(builds[i], rng)
        return cover_cache[key]

    def worth(kind, level):
        return turrets_table[kind]["worth"][level - 1]

    placed = {}
    turrets = []

    def best_action():
        best = None
        for i in range(len(builds)):
            if i in placed:
                t = placed[i]
                if t.level < 3:
                    cost = turrets_table[t.kind]["cost"][t.level]
                    gain = (worth(t.kind, t.level + 1) - worth(t.kind, t.level)) * cover(
                        i, turrets_table[t.kind]["range"][t.level])
                    score = gain / cost
                    if best is None or score > best[0]:
                        best = (score, cost, "up", i, t.kind)
                continue
            for k in kinds:
                cost = turrets_table[k]["cost"][0]
                score = worth(k, 1) * cover(i, turrets_table[k]["range"][0]) / cost
                if best is None or score > best[0]:
                    best = (score, cost, "build", i, k)
        return best

    enemies = []
    carrots = [{"home": True, "carried": None, "lost": False, "s": None} for _ in range(4)]
    carrots_left = 4
    current_round, next_enemy = 0, 0
    enemy_acc, round_acc = 0, 0
    left = sum(len(waves[w]["kinds"]) for w in range(min(played, len(waves))))
    order = 0
    frame = 0
    limit = (played + 6) * round_period + 120 * 60

    while frame < limit:
        frame += 1
        if build and frame % 30 == 1:
            while True:
                act = best_action()
                if act is None or act[1] > gold or act[0] <= 0:
                    break
                gold -= act[1]
                _, cost, what, i, k = act
                if what == "up":
                    placed[i].level += 1
                    placed[i].target = None
                else:
                    t = Turret(k, 1, builds[i], turrets_table[k])
                    placed[i] = t
                    turrets.append(t)
        # wave timers
        round_acc += 1
        if round_acc >= round_period:
            round_acc = 0
            if current_round < played - 1:
                current_round += 1
                next_enemy = 0
        enemy_acc += 1
        if enemy_acc >= enemy_period:
            enemy_acc = 0
            if current_round < len(waves) and next_enemy < len(waves[current_round]["kinds"]):
                kind = waves[current_round]["kinds"][next_enemy]
                enemies.append(Enemy(kind, enemies_table[kind], waves[current_round]["hp"]
                                     * factor_scale, order))
                order += 1
                next_enemy += 1
        # enemy step
        for e in enemies:
            if e.gone:
                continue
            if not e.alive:
                e.gone = True
                left -= 1
                gold += max(e.gold, 0)
                if e.carrot is not None:
                    c = carrots[e.carrot]
                    c["carried"] = None
                    c["s"] = e.s
                continue
            if e.out:
                e.s += e.speed
                if e.s >= path.length:
                    e.s = path.length
                    e.out = False
                    free = [i for i, c in enumerate(carrots) if c["carried"] is None and not c["lost"]]
                    home = [i for i in free if carrots[i]["home"]]
                    if home:
                        e.carrot = home[0]
                        carrots[home[0]]["carried"] = e
                        carrots[home[0]]["home"] = False
                    elif free:
                        e.target_s = max(carrots[i]["s"] for i in free)
            else:
                e.s -= e.speed
                if e.carrot is None and e.target_s is not None and e.s <= e.target_s:
                    e.target_s = None
                    free = [i for i, c in enumerate(carrots)
                            if c["carried"] is None and not c["lost"] and not c["home"]]
                    if free:
                        e.carrot = free[0]
                        carrots[free[0]]["carried"] = e
                if e.s <= 0:
                    e.gone = True
                    left -= 1
                    if e.carrot is not None:
                        carrots[e.carrot]["lost"] = True
                        carrots_left -= 1
        alive = [e for e in enemies if e.alive and not e.gone]
        pos = {id(e): path.at(e.s) for e in alive}

        def first_in(t, rng):
            for e in alive:
                if e.alive and in_range(t.pos, pos[id(e)], rng):
                    return e
            return None

        def all_in(p, rng):
            return [e for e in alive if e.alive and in_range(p, pos[id(e)], rng)]

        def on_beam(t):
            dx, dy = t.beam
            out = []
            for e in alive:
                ox, oy = pos[id(e)][0] - t.pos[0], pos[id(e)][1] - t.pos[1]
                ahead, aside = ox * dx + oy * dy, ox * dy - oy * dx
                if e.alive and 0 <= ahead <= t.v("range") and abs(aside) <= BEAM_HALF_WIDTH:
                    out.append(e)
            return out

        # turret logic
        for t in turrets:
            rng = t.v("range")
            k = t.kind
            if k in (103, 109):
                if t.pending is not None:
                    t.pending[0] -= 1
                    if t.pending[0] <= 0:
                        for e in t.pending[1]:
                            if k == 103:
                                e.hit(t.v("damage"), 5, t.v("value"), t.v("time"))
                            else:
                                e.hit(t.v("damage"), 1)
                        t.pending = None
                continue
            if t.target is not None and (not t.target.alive or t.target.gone
                                         or not in_range(t.pos, pos.get(id(t.target), (1e9, 1e9)), rng)):
                t.target = None
            if k == 110 and t.beam is not None:
                continue
            if t.target is None:
                t.target = first_in(t, rng)
                if t.target is not None and k in (101, 111, 107, 106, 105):
                    t.counter = 0
                    t.hits = 0
            for r in t.rockets:
                r[0] -= 1
                if r[0] == 0:
                    for e in all_in((r[1], r[2]), int(t.v("value"))):
                        e.hit(t.v("damage"))
            t.rockets = [r for r in t.rockets if r[0] > 0]
            for dsc in t.discs:
                for e in all_in((dsc[0], dsc[1]), DISC_RADIUS):
                    if id(e) not in dsc[4]:
                        dsc[4].add(id(e))
                        e.hit(t.v("damage"), 4)
                dsc[0] += dsc[2]
                dsc[1] += dsc[3]
            t.discs = [d for d in t.discs if -40 < d[0] < SCREEN_W + 40 and -40 < d[1] < SCREEN_H + 40]
        # timers
        for t in turrets:
            k = t.kind
            if k in (103, 109):
                t.counter += 1
                p = int(t.v("interval") * 60)
                if t.counter % p == 0:
                    t.counter = 0
                    victims = all_in(t.pos, t.v("range"))
                    if victims:
                        t.pending = [ATTACK_FRAMES, victims]
                continue
            if k == 110 and t.beam is not None:
                t.counter += 1
                if t.counter % int(t.v("interval") * 60) == 0:
                    t.counter = 0
                    for e in on_beam(t):
                        e.hit(t.v("damage"))
                continue
            if t.target is None:
                continue
            if k == 105:
                t.counter += 1
                p = int(t.v("interval"))
                if t.counter % p == 0:
                    t.counter = 0
                    t.hits += 1
                    if t.hits > t.v("value"):
                        t.target.hit(t.v("damage"), 2)
                continue
            p = int(t.v("interval") * 60)
            if k == 104:
                if t.counter % p != 0:
                    t.counter += 1
                else:
                    t.target.hit(t.v("damage"), 6, t.v("value"), t.v("time"))
                    t.counter = 1
                    t.target = None
                continue
            t.counter += 1
            if t.counter % p != 0:
                continue
            t.counter = 0
            e = t.target
            ep = pos[id(e)]
            if k in (101, 111):
                e.hit(t.v("damage"))
            elif k == 107:
                e.hit(t.v("damage"), 8, t.v("value"), t.v("time"))
                t.target = None
            elif k == 106:
                t.rockets.append([ROCKET_FRAMES, ep[0], ep[1]])
                t.target = None
            elif k == 110:
                d = math.hypot(ep[0] - t.pos[0], ep[1] - t.pos[1]) or 1.0
                t.beam = ((ep[0] - t.pos[0]) / d, (ep[1] - t.pos[1]) / d)
                t.target = None
                for e in on_beam(t):
                    e.hit(t.v("damage"))
            elif k == 108:
                d = math.hypot(ep[0] - t.pos[0], ep[1] - t.pos[1]) or 1.0
                t.discs.append([t.pos[0], t.pos[1], 6 * (ep[0] - t.pos[0]) / d,
                                6 * (ep[1] - t.pos[1]) / d, set()])
        for e in alive:
            if e.alive:
                e.tick_effects()
        for e in alive:
            if e.heal and e.alive:
                e.ticks += 1
                if e.ticks % 60 == 0:
                    for o in alive:
                        if o is not e and o.alive and in_range(pos[id(e)], pos[id(o)], e.reach):
                            o.life = min(o.full, o.life + e.heal)
        if carrots_left <= 0:
            return False, 0
        if left <= 0:
            return True, carrots_left
        enemies = [e for e in enemies if not e.gone]
    return False, carrots_left


def threshold(stage, turrets_table, enemies_table, option, keep=2):
    """The largest life scale at which the builder still wins keeping `keep` carrots."""
    lo, hi = 0.05, 12.0
    won, carrots = simulate(stage, turrets_table, enemies_table, option, lo)
    if not won or carrots < keep:
        return 0.0
    for _ in range(9):
        mid = math.sqrt(lo * hi)
        won, carrots = simulate(stage, turrets_table, enemies_table, option, mid)
        if won and carrots >= keep:
            lo = mid
        else:
            hi = mid
    return lo
