"""The logic of the measuring tools (tools/measure-turrets, tools/shape-curve, tools/balance-report)
and the authoring script's reading of what they write, on small made-up tables: no game is played."""
import importlib.machinery
import math
import os
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOOLS = os.path.join(ROOT, "tools")
AUTHORING = os.path.join(ROOT, "content", "levels", "authoring")


def tool(name):
    return importlib.machinery.SourceFileLoader(name.replace("-", "_"), os.path.join(TOOLS, name)).load_module()


report = tool("balance-report")
measure = tool("measure-turrets")
shape = tool("shape-curve")
sys.path.insert(0, AUTHORING)
import author_levels  # noqa: E402


def line(key, result="win", carrots=4, **more):
    return dict({"stage": key, "result": result, "carrots": carrots, "stars": 3 if carrots == 4 else 1}, **more)


def lost(key, carrots_lost):
    """A stage line losing that many carrots; four is the stage lost."""
    return line(key, "lose", 0) if carrots_lost >= report.CARROTS else line(key, carrots=4 - carrots_lost)


TURRETS = """<paota>
  <turret><id>101</id><name>Pop</name><damage>10,20,30</damage><spare>0,0,0</spare>
    <range>100,110,120</range><value>0,0,0</value><time>0,0,0</time><interval>0.5,0.25,0.25</interval>
    <cost>100,150,200</cost><sell>80,200,360</sell><notice>n</notice><help>h</help></turret>
  <turret><id>111</id><name>Big</name><damage>40,40,80</damage><spare>0,0,0</spare>
    <range>200,200,200</range><value>0,0,0</value><time>0,0,0</time><interval>2,1,1</interval>
    <cost>200,250,300</cost><sell>160,360,600</sell><notice>n</notice><help>h</help></turret>
  <turret><id>501</id><name>Shovel</name><damage>0,0,0</damage><spare>0,0,0</spare>
    <range>0,0,0</range><value>0,0,0</value><time>0,0,0</time><interval>0,0,0</interval>
    <cost>0,0,0</cost><sell>0,0,0</sell><notice>n</notice><help>h</help></turret>
</paota>
"""


class MeasureTurrets(unittest.TestCase):
    def test_a_stage_counts_the_highest_factor_won_and_a_stage_never_won_counts_below_the_ladder(self):
        factors = [0.5, 1.0, 2.0]
        played = [
            {"1_1": line("1_1"), "1_2": line("1_2", "lose", 0), "1_3": line("1_3", "lose", 0)},
            {"1_1": line("1_1", carrots=1), "1_2": line("1_2", "lose", 0), "1_3": line("1_3", "lose", 0)},
            # A win above a loss still counts; a campaign cut short before 1-1 won nothing there.
            {"1_2": line("1_2"), "1_3": line("1_3", "lose", 0)},
        ]
        expected = (1.0 * 2.0 * measure.BELOW_LADDER) ** (1 / 3)
        self.assertAlmostEqual(measure.held_over(factors, played), expected)

    def test_worth_is_per_gold_and_per_point_of_reach_and_levels_follow_the_table(self):
        with tempfile.TemporaryDirectory() as db:
            with open(os.path.join(db, "paota.xml"), "w") as f:
                f.write(TURRETS)
            kinds = measure.table(db)
        self.assertEqual(sorted(kinds), [101, 111], "the shovel is no turret")
        # Both held as much: the big one costs twice as much (the planner divides by the price
        # itself) over twice the reach (multiplied by the road within it).
        worth = measure.worth_table(kinds, {101: 1.3, 111: 1.3})
        cases = [
            ("the reference keeps its damage per second", worth[101][0], 20.0),
            ("a level halving the interval doubles the worth", worth[101][1], 80.0),
            ("price and reach cancel out", worth[111][0], 20.0),
            ("a level doubling the damage doubles the worth", worth[111][2] / worth[111][1], 2.0),
        ]
        for name, actual, wanted in cases:
            with self.subTest(name):
                self.assertAlmostEqual(actual, wanted)
        twice = measure.worth_table(kinds, {101: 1.3, 111: 2.6})
        self.assertAlmostEqual(twice[111][0], 2 * worth[111][0], msg="holding twice as much is worth twice")
        self.assertAlmostEqual(twice[101][0], worth[101][0], msg="the reference is the scale")


LADDER = [0.5, 0.6, 0.7, 0.8, 0.9]


def rungs(key, full, weak):
    """One campaign per rung and style: `full` the full style's carrots lost at each rung, `weak`
    each weak style's at each rung (a list per rung); the other stages of the chapter are won."""
    played = {}
    for factor, full_lost, weak_lost in zip(LADDER, full, weak):
        played[factor] = {"full": {key: lost(key, full_lost)}}
        for style, carrots_lost in zip(report.WEAK, weak_lost):
            played[factor][style] = {key: lost(key, carrots_lost)}
    return played


CHAPTER_2 = ["2_%d" % i for i in range(1, 7)]
NONE_LOST = [0, 0, 0, 0]


class ShapeCurve(unittest.TestCase):
    def choose(self, key, full, weak, chapter=CHAPTER_2):
        return shape.choose(key, chapter, rungs(key, full, weak), LADDER)[0]

    def test_the_rung_around_which_the_weak_losses_come_closest_to_the_wanted_ones(self):
        # 2-1 wants a little over half a carrot lost on average.
        self.assertTrue(0.3 < shape.wanted_loss(2, 0.0) < 0.8)
        # 0.6 alone loses just that, between two rungs where nothing is lost; around 0.8 the
        # losses come closest.
        weak = [NONE_LOST, [1, 1, 0, 0], NONE_LOST, [1, 1, 1, 0], [1, 1, 1, 1]]
        self.assertEqual(self.choose("2_1", [0] * 5, weak), 0.8)

    def test_rungs_breaking_a_rule_are_passed_over(self):
        # At 0.7 the weak styles lose just what 2-1 wants, at 0.6 a little less.
        weak = [NONE_LOST, [1, 0, 0, 0], [1, 1, 0, 0], [2, 2, 2, 2], [3, 3, 3, 3]]
        late = [NONE_LOST, NONE_LOST, [4, 4, 4, 0], [4, 4, 4, 4], [4, 4, 4, 4]]
        chapter_4 = ["4_%d" % i for i in range(1, 10)]
        cases = [
            # and the rung below it has a loss a rung up.
            ("the full style loses there", "2_1", [0, 0, 4, 0, 0], weak, CHAPTER_2, 0.5),
            ("the full style loses a rung up", "2_1", [0, 0, 0, 4, 4], weak, CHAPTER_2, 0.6),
            ("more than half the weak styles lose, not in a chapter's last two", "4_7", [0, 0, 1, 1, 1], late,
             chapter_4, 0.6),
            ("more than half the weak styles lose, in a chapter's last two", "4_8", [0, 0, 1, 1, 1], late,
             chapter_4, 0.7),
            ("a weak style loses on an opening stage", "1_2", [0] * 5,
             [[2, 2, 2, 2], [4, 0, 0, 0], [3, 3, 3, 3], [3, 3, 3, 3], [3, 3, 3, 3]], ["1_%d" % i for i in range(1, 13)],
             0.5),
        ]
        for name, key, full, weak_lost, chapter, wanted in cases:
            with self.subTest(name):
                self.assertEqual(self.choose(key, full, weak_lost, chapter), wanted)

    def test_a_finale_costs_the_full_style_a_carrot_or_is_left_as_hard_as_it_still_wins(self):
        weak = [NONE_LOST, [1, 1, 0, 0], [2, 2, 1, 1], [3, 3, 3, 3], [4, 4, 4, 4]]
        # Closest to the wanted losses at 0.7, but the full style keeps every carrot there.
        self.assertEqual(self.choose("2_6", [0, 0, 0, 1, 2], weak), 0.8)
        # No rung costs it a carrot: the hardest it still wins.
        self.assertEqual(self.choose("2_6", [0, 0, 0, 0, 4], weak), 0.8)

    def test_with_no_rung_keeping_the_rules_any_other_stage_is_left_as_easy_as_the_full_style_wins(self):
        factor, why = shape.choose("2_1", CHAPTER_2, rungs("2_1", [4, 0, 0, 0, 0], [[4, 4, 4, 4]] * 5), LADDER)
        self.assertEqual((factor, why), (0.6, "no rung keeps the rules"))

    def test_the_wanted_losses_rise_along_each_chapter_and_a_chapter_opens_no_higher_than_the_last_closed(self):
        for chapter in (1, 2, 3, 4):
            with self.subTest(chapter=chapter):
                self.assertLess(shape.wanted_loss(chapter, 0.0), shape.wanted_loss(chapter, 1.0))
                if chapter > 1:
                    self.assertLessEqual(shape.wanted_loss(chapter, 0.0), shape.wanted_loss(chapter - 1, 1.0))
                    self.assertLess(shape.wanted_loss(chapter - 1, 0.0), shape.wanted_loss(chapter, 0.0))


CHAPTERS = [12, 12, 12, 9]
KEYS = ["%d_%d" % (c, i) for c, n in enumerate(CHAPTERS, 1) for i in range(1, n + 1)]
ENEMIES = {1: (100, 1.0, 10, False), 2: (200, 1.0, 20, False), 3: (3000, 0.5, 150, True)}


def weak_lost(key, style):
    """Carrots a weak style loses in a campaign that meets every target: one more in the last third
    of a chapter, and one more for each chapter past the first, one style at a time."""
    chapter, stage = report.stage_order(key)
    late = stage > CHAPTERS[chapter - 1] - CHAPTERS[chapter - 1] // 3
    return int(late) + int(report.WEAK.index(style) < chapter - 1)


def campaign():
    """Every run of a report whose every target passes."""
    full = {k: line(k, carrots=3 if k in report.FINALES else 4, revives=0,
                    built_kinds={str(kind): 1 for kind in range(101, 108)}) for k in KEYS}
    runs = {"full": full, "full@1": dict(full), "full x%g" % report.HARDER: dict(full)}
    for style in report.WEAK:
        runs[style] = {k: lost(k, weak_lost(k, style)) for k in KEYS}
    runs["only:101"] = {k: line(k) if i < 30 else lost(k, 4) for i, k in enumerate(KEYS)}
    runs["only:103"] = {k: line(k) if i < 25 else lost(k, 4) for i, k in enumerate(KEYS)}
    return runs


def failing(runs, enemies=ENEMIES):
    return [name for name, ok, _ in report.targets(KEYS, runs, [101, 103], True, enemies) if not ok]


class BalanceReportTargets(unittest.TestCase):
    def test_a_campaign_meeting_every_target_passes_them_all(self):
        self.assertEqual(failing(campaign()), [])

    def test_each_target_fails_on_a_campaign_that_misses_it_alone(self):
        def set_lines(style, keys, make):
            def change(runs):
                for k in keys:
                    runs[style][k] = make(k)
            return change

        def weak_as_in(chapter, like):
            def change(runs):
                for style in report.WEAK:
                    for i in range(1, CHAPTERS[chapter - 1] + 1):
                        runs[style]["%d_%d" % (chapter, i)] = runs[style]["%d_%d" % (like, i)]
            return change

        def flat_chapter(runs):
            # Chapter 4 opens as hard as it closes.
            for style in report.WEAK:
                for i in range(1, 4):
                    runs[style]["4_%d" % i] = runs[style]["4_9"]

        def few_kinds(runs):
            for record in runs["full"].values():
                record["built_kinds"] = {"101": 3, "106": 2}

        cases = [
            ("every kind alone", set_lines("only:103", KEYS[19:25], lambda k: lost(k, 4))),
            ("the best kind alone", set_lines("only:101", KEYS[30:], line)),
            ("the full bot builds", few_kinds),
            ("the full bot wins every stage", set_lines("full@1", ["2_5"], lambda k: lost(k, 4))),
            ("the full bot never needs a revive", set_lines("full", ["3_3"], lambda k: line(k, revives=1, built_kinds={"101": 7}))),
            ("each chapter finale", set_lines("full", ["4_9"], lambda k: line(k, revives=0, built_kinds={"101": 7}))),
            ("the weak styles lose more carrots per stage in each chapter", weak_as_in(4, 3)),
            ("within each chapter the last third", flat_chapter),
            ("1-1 to 1-4", set_lines("random:1", ["1_3"], lambda k: lost(k, 4))),
            ("no stage but a chapter's last two", lambda runs: [set_lines(s, ["2_5"], lambda k: lost(k, 4))(runs)
                                                                for s in report.WEAK[:3]]),
            ("no cliffs", set_lines("full x%g" % report.HARDER, ["2_3"], lambda k: lost(k, 4))),
        ]
        for prefix, change in cases:
            with self.subTest(prefix):
                runs = campaign()
                change(runs)
                failed = failing(runs)
                self.assertEqual(len(failed), 1, failed)
                self.assertTrue(failed[0].startswith(prefix), failed)

    def test_gold_and_boss_targets_fail_on_an_enemy_table_that_misses_them(self):
        cases = [
            ("gold follows life x speed", {**ENEMIES, 4: (100, 1.0, 2, False)}),
            ("every boss pays at least", {**ENEMIES, 3: (2000, 0.5, 100, True)}),
        ]
        for prefix, enemies in cases:
            with self.subTest(prefix):
                failed = failing(campaign(), enemies)
                self.assertEqual(len(failed), 1, failed)
                self.assertTrue(failed[0].startswith(prefix), failed)


WORTH = """<worth>
  <turret><id>101</id><worth>16.5,30,60</worth></turret>
  %s
</worth>
"""


class AuthoringReadsWhatTheToolsWrite(unittest.TestCase):
    def data(self, worth_rows):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        os.makedirs(os.path.join(folder.name, "db"))
        with open(os.path.join(folder.name, "db", "paota.xml"), "w") as f:
            f.write(TURRETS)
        with open(os.path.join(folder.name, "db", "turret_worth.xml"), "w") as f:
            f.write(WORTH % worth_rows)
        return folder.name

    def test_each_kind_gets_its_measured_worth(self):
        table = author_levels.read_turrets(self.data('<turret><id>111</id><worth>40,80,160</worth></turret>'))
        self.assertEqual(table[101]["worth"], [16.5, 30, 60])
        self.assertEqual(table[111]["worth"], [40, 80, 160])
        self.assertNotIn("worth", table[501], "the shovel is not measured")

    def test_a_kind_left_unmeasured_is_named(self):
        with self.assertRaisesRegex(ValueError, r"no worth for 111: run tools/measure-turrets"):
            author_levels.read_turrets(self.data(""))

    def test_the_curve_scales_the_builders_share_of_each_stage_it_names(self):
        stage = {"key": "2_3", "difficulty": 0.4}
        share = author_levels.share_of(stage)
        cases = [
            ("a stage the curve names", {"2_3": 0.5, "2_4": 2.0}, round(2.0 * share * 0.5, 2)),
            ("a stage it does not name yet", {"2_4": 2.0}, round(2.0 * share, 2)),
            ("no curve yet", author_levels.read_curve(os.path.join(self.data(""), "curve.json")), round(2.0 * share, 2)),
        ]
        for name, curve, wanted in cases:
            with self.subTest(name):
                self.assertAlmostEqual(author_levels.life_factor(stage, 2.0, curve), wanted)


if __name__ == "__main__":
    unittest.main()
