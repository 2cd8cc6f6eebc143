#!/usr/bin/python3
"""A short run of the level-curve tool on the default pack's first three levels: it plays them,
writes a table, a chart and a verdict per rule, and the first levels forgive a slow player.

usage: smoke_test.py PROGRAM CONTENT_DIR OUT_DIR"""

import csv
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    program, content, out = sys.argv[1:]
    shutil.rmtree(out, ignore_errors=True)
    run = subprocess.run([sys.executable, os.path.join(HERE, "levelcurve.py"), "--program", program,
                          "--content", content, "--levels", "0-2", "--reactions", "250,1600", "--seeds", "2",
                          "--jobs", "2", "--minutes", "15", "--out", out],
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    print(run.stdout)
    failures = []
    if run.returncode != 0:
        failures.append("the tool exited %d" % run.returncode)

    try:
        with open(os.path.join(out, "curve.csv"), newline="") as table:
            rows = list(csv.DictReader(table))
    except OSError as error:
        rows = []
        failures.append("no table: %s" % error)
    if [row.get("level") for row in rows] != ["0", "1", "2"]:
        failures.append("the table should hold levels 0-2, has %s" % [row.get("level") for row in rows])
    for row in rows:
        # The built-in player wins every level at its default speed; a table of losses means the
        # battles were not played or not read.
        if row.get("win_250_ms") != "1.00":
            failures.append("level %s: win rate at 250 ms is %s" % (row.get("level"), row.get("win_250_ms")))
        if row.get("reaction_need_ms") != "1600":
            failures.append("level %s needs %s ms, the first levels should forgive 1600 ms"
                            % (row.get("level"), row.get("reaction_need_ms")))
    if rows and rows[0].get("new_colour_kinds") != "one lens":
        failures.append("level 0 should be marked as bringing the one-lens colours")

    try:
        with open(os.path.join(out, "curve.png"), "rb") as chart:
            head = chart.read(24)
        if head[:8] != b"\x89PNG\r\n\x1a\n" or int.from_bytes(head[16:20], "big") < 600:
            failures.append("curve.png is not a chart-sized PNG")
    except OSError as error:
        failures.append("no chart: %s" % error)

    verdicts = [line for line in run.stdout.splitlines() if line.split(" ", 1)[0] in ("PASS", "FAIL", "UNTESTED")]
    rules = [line.split(":", 1)[0] for line in verdicts]
    if rules != ["PASS first levels forgive", "PASS rises steadily", "UNTESTED the end asks for skill"]:
        failures.append("verdicts: %s" % verdicts)

    for failure in failures:
        print("FAIL: " + failure)
    print("%d passed, %d failed" % (0 if failures else 1, 1 if failures else 0))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
