#!/usr/bin/python3
"""Measures a content pack's level curve with the game's built-in player.

The built-in player first plays the whole game from a fresh profile at 250 ms, keeping a copy of
the profile as it stands on arrival at each level (the levels before it won, the money spent on
the plane and the barbette the way that player spends it). Then every level is played alone from
its arrival profile at a ladder of reaction times over several seeds. A level's reaction need is
the slowest reaction time that still wins at least half of the seeds.

Writes curve.csv, curve.png and verdicts.txt into --out, and prints one verdict line per pacing
rule. Exit status: 0 when the measurement ran (whatever the verdicts; --strict makes a failed
verdict exit 1), 2 when it could not run.
"""

import argparse
import concurrent.futures
import csv
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import curve_rules  # noqa: E402

# About 15 % apart, so that one step up the ladder is within what the steady-rise rule allows.
DEFAULT_REACTIONS = [250, 285, 325, 370, 420, 480, 550, 630, 720, 820, 940, 1080, 1240, 1420, 1600]
WALK_REACTION_MS = 250
WALK_SEED = 1
FRAMES_PER_MINUTE = 3600
BATTLE_LINE = re.compile(r"autoplay: battle of level (\d+) (won|lost)")
WALK_LEVEL_LINE = re.compile(r"autoplay: level (\d+) (won|lost)")


def parse_levels(text, count):
    levels = set()
    for part in text.split(","):
        part = part.strip()
        if not part:
            continue
        if "-" in part:
            first, last = part.split("-", 1)
            levels.update(range(int(first), int(last) + 1))
        else:
            levels.add(int(part))
    bad = [level for level in levels if level < 0 or level >= count]
    if bad:
        raise ValueError("the pack has levels 0-%d; asked for %s" % (count - 1, bad))
    return sorted(levels)


def parse_reactions(text):
    reactions = sorted({int(part) for part in text.split(",") if part.strip()})
    if not reactions or reactions[0] <= 0:
        raise ValueError("reaction times are positive milliseconds")
    return reactions


def default_content(program):
    # The program's default pack: build/<preset>/content beside build/<preset>/desktop.
    return os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(program))), "content")


class Progress:
    """One line on stderr, rewritten as battles finish."""

    def __init__(self, total, stream=sys.stderr):
        self.total = total
        self.done = 0
        self.stream = stream
        self.started = time.monotonic()
        self.lock = threading.Lock()
        self.tty = stream.isatty()

    def step(self, what):
        with self.lock:
            self.done += 1
            elapsed = time.monotonic() - self.started
            left = elapsed / self.done * (self.total - self.done)
            line = "levelcurve: %d/%d battles, %.0f s, about %.0f s left (%s)" % (
                self.done, self.total, elapsed, left, what)
            if self.tty:
                self.stream.write("\r" + line.ljust(100))
                if self.done == self.total:
                    self.stream.write("\n")
            elif self.done == self.total or self.done % max(1, self.total // 20) == 0:
                self.stream.write(line + "\n")
            self.stream.flush()


def run_program(program, args, timeout):
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
    try:
        done = subprocess.run([program] + args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                              errors="replace", env=env, timeout=timeout)
    except subprocess.TimeoutExpired:
        return None, ""
    return done.returncode, done.stdout


def walk(program, content, workdir, arrivals, last_level, whole_game):
    """The fresh-profile run. Returns (won every level or None, levels lost)."""
    data = os.path.join(workdir, "walk-profile")
    os.makedirs(data)
    args = ["--autoplay", "--no-render", "--seed", str(WALK_SEED), "--reaction", str(WALK_REACTION_MS),
            "--data-dir", data, "--arrivals", arrivals, "--content", content]
    if not whole_game:
        args += ["--stop-at-level", str(last_level)]
    sys.stderr.write("levelcurve: the built-in player plays from a fresh profile at %d ms to keep each level's "
                     "arrival profile\n" % WALK_REACTION_MS)
    code, output = run_program(program, args, timeout=3 * 3600)
    losses = sum(1 for match in WALK_LEVEL_LINE.finditer(output) if match.group(2) == "lost")
    won_all = None
    if whole_game:
        won_all = code == 0 and "autoplay: every level won" in output
    elif code != 0:
        sys.stderr.write("levelcurve: the fresh-profile run failed (exit %s):\n%s\n" % (code, output[-3000:]))
    return won_all, losses


def play_battle(program, content, arrivals, workdir, level, reaction, seed, minutes):
    profile = os.path.join(arrivals, "level-%02d" % level, "settings.xml")
    if not os.path.isfile(profile):
        return False, "no arrival profile"
    data = tempfile.mkdtemp(prefix="battle-", dir=workdir)
    try:
        shutil.copy(profile, os.path.join(data, "settings.xml"))
        args = ["--autoplay", "--no-render", "--one-battle", "--level", str(level), "--reaction", str(reaction),
                "--seed", str(seed), "--data-dir", data, "--content", content,
                "--frames", str(minutes * FRAMES_PER_MINUTE)]
        code, output = run_program(program, args, timeout=max(600, minutes * 60))
    finally:
        shutil.rmtree(data, ignore_errors=True)
    match = BATTLE_LINE.search(output)
    if code != 0 or not match or int(match.group(1)) != level:
        # Not finished within the game-time limit, or the program failed: not a win.
        return False, "unfinished" if code == 0 else "program exit %s" % code
    return match.group(2) == "won", match.group(2)


def measure(program, content, levels, reactions, seeds, jobs, minutes, workdir, arrivals):
    results = {level: {reaction: [] for reaction in reactions} for level in levels}
    problems = []
    tasks = [(level, reaction, seed) for level in levels for reaction in reactions for seed in range(1, seeds + 1)]
    # The late levels take longest: start them first, so the pool does not end on a long tail.
    tasks.sort(key=lambda task: (-task[0], task[1], task[2]))
    progress = Progress(len(tasks))
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = {pool.submit(play_battle, program, content, arrivals, workdir, level, reaction, seed, minutes):
                   (level, reaction, seed) for level, reaction, seed in tasks}
        for future in concurrent.futures.as_completed(futures):
            level, reaction, seed = futures[future]
            won, what = future.result()
            results[level][reaction].append(won)
            if what not in ("won", "lost"):
                problems.append("level %d at %d ms, seed %d: %s" % (level, reaction, seed, what))
            progress.step("level %d at %d ms: %s" % (level, reaction, what))
    return results, problems


def write_csv(path, pack, levels, reactions, rates, needs):
    with open(path, "w", newline="") as out:
        writer = csv.writer(out)
        writer.writerow(["level", "name", "boss", "new_colour_kinds"] + ["win_%d_ms" % r for r in reactions]
                        + ["reaction_need_ms"])
        for level in levels:
            facts = pack[level]
            row = [level, facts["name"], 1 if facts["boss"] else 0, "; ".join(facts["new_kinds"])]
            row += ["" if rates[level][r] is None else "%.2f" % rates[level][r] for r in reactions]
            writer.writerow(row + [needs[level]])


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", required=True, help="the prismhold program (a release build is fastest)")
    parser.add_argument("--content", help="the pack to measure (default: the program's build pack)")
    parser.add_argument("--levels", default="all", help="levels to measure, e.g. 0-44 or 0,1,2 (default all)")
    parser.add_argument("--reactions", default=",".join(map(str, DEFAULT_REACTIONS)),
                        help="the ladder of reaction times in ms")
    parser.add_argument("--seeds", type=int, default=6, help="seeds per level and reaction time (default 6)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1, help="battles at once (default: all cores)")
    parser.add_argument("--minutes", type=int, default=30,
                        help="game minutes after which an unfinished battle counts as lost (default 30)")
    parser.add_argument("--out", default="levelcurve-out", help="directory for curve.csv, curve.png, verdicts.txt")
    parser.add_argument("--arrivals", help="keep the arrival profiles here; when it already holds them, the "
                        "fresh-profile run is skipped (to measure changed levels against the same arrivals)")
    parser.add_argument("--no-chart", action="store_true", help="skip the PNG")
    parser.add_argument("--strict", action="store_true", help="exit 1 when a verdict fails")
    options = parser.parse_args(argv)

    program = os.path.abspath(options.program)
    if not os.access(program, os.X_OK):
        sys.stderr.write("levelcurve: %s is not a program\n" % program)
        return 2
    content = os.path.abspath(options.content or default_content(program))
    level_xml = os.path.join(content, "level.xml")
    try:
        pack = curve_rules.read_pack(level_xml)
        levels = parse_levels("0-%d" % (len(pack) - 1) if options.levels == "all" else options.levels, len(pack))
        reactions = parse_reactions(options.reactions)
    except (OSError, ValueError, curve_rules.ElementTree.ParseError) as error:
        sys.stderr.write("levelcurve: %s\n" % error)
        return 2
    if options.seeds < 1 or options.jobs < 1 or options.minutes < 1:
        sys.stderr.write("levelcurve: --seeds, --jobs and --minutes want positive numbers\n")
        return 2
    os.makedirs(options.out, exist_ok=True)

    whole_game = levels[-1] == len(pack) - 1
    workdir = tempfile.mkdtemp(prefix="levelcurve-")
    try:
        arrivals = os.path.abspath(options.arrivals) if options.arrivals else os.path.join(workdir, "arrivals")
        kept = options.arrivals and all(
            os.path.isfile(os.path.join(arrivals, "level-%02d" % level, "settings.xml")) for level in levels)
        if kept:
            sys.stderr.write("levelcurve: using the arrival profiles in %s\n" % arrivals)
            won_all, losses = None, 0
        else:
            won_all, losses = walk(program, content, workdir, arrivals, levels[-1], whole_game)
        missing = [level for level in levels
                   if not os.path.isfile(os.path.join(arrivals, "level-%02d" % level, "settings.xml"))]
        if missing:
            sys.stderr.write("levelcurve: the fresh-profile run never reached levels %s; they count as not won\n"
                             % missing)
        results, problems = measure(program, content, levels, reactions, options.seeds, options.jobs,
                                    options.minutes, workdir, arrivals)
    finally:
        shutil.rmtree(workdir, ignore_errors=True)

    rates = {level: curve_rules.win_rates(results[level], reactions) for level in levels}
    needs = {level: curve_rules.reaction_need(rates[level]) for level in levels}
    write_csv(os.path.join(options.out, "curve.csv"), pack, levels, reactions, rates, needs)
    found = curve_rules.verdicts(needs, won_all, losses)
    lines = [curve_rules.verdict_line(verdict) for verdict in found]
    with open(os.path.join(options.out, "verdicts.txt"), "w") as out:
        out.write("\n".join(lines) + "\n")
    if not options.no_chart:
        import curve_chart
        curve_chart.draw(os.path.join(options.out, "curve.png"), pack, levels, needs, reactions)
    for problem in problems[:20]:
        sys.stderr.write("levelcurve: %s\n" % problem)
    print("\n".join(lines))
    print("levelcurve: wrote %s" % os.path.abspath(options.out))
    failed = any(passed is False for _, passed, _ in found)
    return 1 if options.strict and failed else 0


if __name__ == "__main__":
    sys.exit(main())
