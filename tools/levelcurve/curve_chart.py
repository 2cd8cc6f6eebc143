"""The level curve as a picture a designer reads at a glance: each level's reaction need, with the
bosses and the first level of each new colour kind marked, and the bands the rules ask for."""

import matplotlib

matplotlib.use("Agg")  # no display: files only
import matplotlib.pyplot as plt  # noqa: E402

import curve_rules  # noqa: E402


def draw(path, pack, levels, needs, reactions):
    figure, axes = plt.subplots(figsize=(12, 5.2), dpi=100)
    xs = list(levels)
    ys = [needs[level] for level in levels]
    top = max(reactions)

    low, high = curve_rules.LAST_LEVEL_NEED_MS
    axes.axhspan(low, high, color="#d9ecd9", zorder=0, label="last level's goal (%d-%d ms)" % (low, high))
    axes.axhline(curve_rules.FIRST_LEVELS_NEED_MS, color="#999999", linestyle=":", linewidth=1, zorder=1)

    axes.plot(xs, ys, color="#3465a4", linewidth=2, marker="o", markersize=4, zorder=3,
              label="reaction need (slowest reaction that wins half the seeds)")
    for level, need in zip(xs, ys):
        if need <= 0:
            axes.plot(level, min(reactions) * 0.9, marker="x", color="#cc0000", markersize=9, zorder=4)

    bosses = [level for level in levels if pack[level]["boss"]]
    if bosses:
        axes.scatter(bosses, [needs[level] for level in bosses], marker="D", s=70, color="#cc0000", zorder=5,
                     label="boss level")
    for level in levels:
        for kind in pack[level]["new_kinds"]:
            axes.axvline(level, color="#e69500", linewidth=1, linestyle="--", zorder=2)
            axes.annotate("new: " + kind, (level, top * 1.02), rotation=90, fontsize=8, color="#a06800",
                          ha="right", va="top")

    # Steps that break the steady-rise rule, drawn in red.
    for a, b in zip(xs, xs[1:]):
        if b != a + 1 or needs[a] <= 0 or needs[b] <= 0:
            continue
        change = needs[b] / needs[a] - 1.0
        if change < -curve_rules.MAX_DROP - 1e-9 or change > curve_rules.MAX_RISE + 1e-9:
            axes.plot([a, b], [needs[a], needs[b]], color="#cc0000", linewidth=3, zorder=4)

    axes.set_yscale("log")
    ticks = [r for r in reactions if r in (250, 325, 420, 550, 720, 940, 1240, 1600)] or reactions
    axes.set_yticks(ticks)
    axes.set_yticklabels([str(t) for t in ticks])
    axes.minorticks_off()
    axes.set_ylim(min(reactions) * 0.85, top * 1.1)
    axes.set_xlim(min(xs) - 0.5, max(xs) + 0.5)
    axes.set_xticks(xs if len(xs) <= 15 else [x for x in xs if x % 3 == 0])
    axes.set_xlabel("level")
    axes.set_ylabel("reaction need (ms, lower is harder)")
    axes.set_title("Level curve: the built-in player from each level's arrival profile")
    axes.grid(True, axis="y", color="#eeeeee")
    axes.legend(loc="lower left", fontsize=8)
    figure.tight_layout()
    figure.savefig(path)
    plt.close(figure)
