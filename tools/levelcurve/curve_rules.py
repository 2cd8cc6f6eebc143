"""What a measured level curve means: the facts of a pack's level table, each level's reaction
need, and the verdicts of the pacing rules. No running here, so it can be tested on its own."""

import xml.etree.ElementTree as ElementTree

# The colour kinds by the wave attributes that ask for them, in the order they are meant to arrive.
COLOUR_KINDS = [
    ("one lens", "monster_num_type_single", "bigger_monster_num_type_single"),
    ("two lenses", "monster_num_type_double_single", "bigger_monster_num_type_double_single"),
    ("two lenses, both shades", "monster_num_type_double_double", "bigger_monster_num_type_double_double"),
    ("three lenses", "monster_num_type_three_single", "bigger_monster_num_type_three_single"),
    ("three lenses, both shades", "monster_num_type_three_double", "bigger_monster_num_type_three_double"),
]

# The pacing rules.
FIRST_LEVELS = 3
FIRST_LEVELS_NEED_MS = 1600
MAX_DROP = 0.25   # a harder next level asks at most this much faster
MAX_RISE = 0.15   # an easier next level allows at most this much slower
LAST_LEVEL_NEED_MS = (300, 450)
HALF = 0.5


def _count(element, name):
    try:
        return int(element.get(name, "0"))
    except ValueError:
        return 0


def read_pack(level_xml_path):
    """Per level id, in table order: {"id", "name", "boss", "new_kinds"}: whether a wave brings
    a boss, and the colour kinds its waves ask for that no earlier level did."""
    root = ElementTree.parse(level_xml_path).getroot()
    levels = []
    seen_kinds = set()
    for position, level in enumerate(root.findall("level")):
        boss = False
        new_kinds = []
        for wave in level.findall("wave"):
            if _count(wave, "boss_id") >= 0:
                boss = True
            for kind, normal, bigger in COLOUR_KINDS:
                if kind not in seen_kinds and (_count(wave, normal) > 0 or _count(wave, bigger) > 0):
                    seen_kinds.add(kind)
                    new_kinds.append(kind)
        levels.append({"id": position, "name": level.get("name", ""), "boss": boss, "new_kinds": new_kinds})
    return levels


def win_rates(results, reactions):
    """results: {reaction_ms: [True/False per seed]} -> {reaction_ms: fraction won or None}."""
    rates = {}
    for reaction in reactions:
        outcomes = results.get(reaction, [])
        rates[reaction] = (sum(1 for won in outcomes if won) / len(outcomes)) if outcomes else None
    return rates


def reaction_need(rates):
    """The slowest reaction time that still wins at least half of the seeds; 0 when even the
    fastest one measured does not."""
    winning = [reaction for reaction, rate in rates.items() if rate is not None and rate >= HALF]
    return max(winning) if winning else 0


def verdicts(needs, won_all_from_fresh, fresh_losses=0):
    """needs: {level_id: reaction need in ms} for the levels measured. Returns a list of
    (rule, passed, text) - one per rule, passed None when the measured levels cannot tell."""
    out = []
    ids = sorted(needs)

    first = [i for i in ids if i < FIRST_LEVELS]
    if len(first) < FIRST_LEVELS:
        out.append(("first levels forgive", None, "not measured: levels 0-%d are needed" % (FIRST_LEVELS - 1)))
    else:
        slow = [i for i in first if needs[i] < FIRST_LEVELS_NEED_MS]
        if slow:
            text = ", ".join("level %d needs %d ms" % (i, needs[i]) for i in slow)
            out.append(("first levels forgive", False, "%s; %d ms should do" % (text, FIRST_LEVELS_NEED_MS)))
        else:
            out.append(("first levels forgive", True, "levels 0-%d are won at %d ms" % (FIRST_LEVELS - 1,
                                                                                       FIRST_LEVELS_NEED_MS)))

    pairs = [(a, b) for a, b in zip(ids, ids[1:]) if b == a + 1]
    if not pairs:
        out.append(("rises steadily", None, "not measured: no two neighbouring levels"))
    else:
        walls, dips = [], []
        for a, b in pairs:
            if needs[a] <= 0 or needs[b] <= 0:
                walls.append("level %d is not won at any reaction measured" % (b if needs[b] <= 0 else a))
                continue
            change = needs[b] / needs[a] - 1.0
            if change < -MAX_DROP - 1e-9:
                walls.append("level %d asks %.0f %% faster than level %d (%d -> %d ms)"
                             % (b, -change * 100, a, needs[a], needs[b]))
            elif change > MAX_RISE + 1e-9:
                dips.append("level %d allows %.0f %% slower than level %d (%d -> %d ms)"
                            % (b, change * 100, a, needs[a], needs[b]))
        if walls or dips:
            out.append(("rises steadily", False, "; ".join(walls + dips)))
        else:
            out.append(("rises steadily", True, "from level %d to %d no step is harder than %d %% or easier than "
                        "%d %%" % (pairs[0][0], pairs[-1][1], MAX_DROP * 100, MAX_RISE * 100)))

    last = 44
    low, high = LAST_LEVEL_NEED_MS
    parts = []
    passed = True
    if last in needs:
        inside = low <= needs[last] <= high
        passed = passed and inside
        parts.append("level %d needs %d ms (%s %d-%d ms)" % (last, needs[last], "within" if inside else "outside",
                                                            low, high))
    else:
        passed = None
        parts.append("level %d not measured" % last)
    if won_all_from_fresh is None:
        passed = None if passed is not False else False
        parts.append("the whole game from a fresh profile was not played")
    elif won_all_from_fresh:
        parts.append("at 250 ms the built-in player won all levels from a fresh profile (%d lost on the way and "
                     "replayed)" % fresh_losses)
    else:
        passed = False
        parts.append("at 250 ms the built-in player did not win every level from a fresh profile")
    out.append(("the end asks for skill", passed, "; ".join(parts)))
    return out


def verdict_line(verdict):
    rule, passed, text = verdict
    word = {True: "PASS", False: "FAIL", None: "UNTESTED"}[passed]
    return "%s %s: %s" % (word, rule, text)
