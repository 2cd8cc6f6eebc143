"""The curve's arithmetic: reaction needs, the pacing verdicts at their bounds, the pack's facts."""

import os
import tempfile
import unittest

import curve_rules


def passed(found, rule):
    return {name: ok for name, ok, _ in found}[rule]


class ReactionNeed(unittest.TestCase):
    def test_slowest_reaction_winning_half_the_seeds(self):
        cases = [
            ({250: 1.0, 400: 0.5, 600: 0.25}, 400),   # exactly half still counts
            ({250: 1.0, 400: 0.25, 600: 0.75}, 600),  # a lucky slow rung counts as measured
            ({250: 0.25, 400: 0.0}, 0),               # not even the fastest
            ({250: None, 400: 1.0}, 400),             # an unmeasured rung is skipped
        ]
        for rates, need in cases:
            self.assertEqual(curve_rules.reaction_need(rates), need, rates)

    def test_win_rates_count_each_seed(self):
        rates = curve_rules.win_rates({250: [True, True, False, True], 400: []}, [250, 400, 600])
        self.assertEqual(rates, {250: 0.75, 400: None, 600: None})


class Verdicts(unittest.TestCase):
    def test_steps_at_and_past_their_bounds(self):
        cases = [
            (1000, 750, True),    # 25 % harder: the largest step allowed
            (1000, 740, False),   # a wall
            (1000, 1150, True),   # 15 % easier: allowed
            (1000, 1160, False),  # a later level much easier than the one before
            (1000, 0, False),     # not won at all
        ]
        for before, after, ok in cases:
            needs = {0: before, 1: before, 2: before, 3: before, 4: after}
            self.assertEqual(passed(curve_rules.verdicts(needs, None), "rises steadily"), ok, (before, after))

    def test_first_levels_and_the_end(self):
        needs = {i: 1600 for i in range(3)}
        needs[2] = 1420
        found = curve_rules.verdicts(needs, None)
        self.assertFalse(passed(found, "first levels forgive"))
        self.assertIsNone(passed(found, "the end asks for skill"))
        self.assertIsNone(passed(curve_rules.verdicts({5: 800, 6: 700}, None), "first levels forgive"))

        for last, won_all, ok in [(420, True, True), (450, True, True), (480, True, False), (285, True, False),
                                  (420, False, False), (420, None, None)]:
            found = curve_rules.verdicts({43: last, 44: last}, won_all)
            self.assertEqual(passed(found, "the end asks for skill"), ok, (last, won_all))


class PackFacts(unittest.TestCase):
    def test_bosses_and_first_levels_of_each_colour_kind(self):
        text = """<levels version="1">
          <level id="0" name="A"><wave boss_id="-1" monster_num_type_single="3"/></level>
          <level id="1" name="B"><wave boss_id="-1" monster_num_type_single="2"/>
                                 <wave boss_id="0" bigger_monster_num_type_double_single="1"/></level>
          <level id="2" name="C"><wave boss_id="-1" monster_num_type_double_single="2"
                                       monster_num_type_three_single="1"/></level>
        </levels>"""
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "level.xml")
            with open(path, "w") as out:
                out.write(text)
            pack = curve_rules.read_pack(path)
        self.assertEqual([level["boss"] for level in pack], [False, True, False])
        self.assertEqual([level["new_kinds"] for level in pack], [["one lens"], ["two lenses"], ["three lenses"]])


if __name__ == "__main__":
    unittest.main()
