#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""plot-scaling.py LOG [PICTURE]: draws docs/scaling.png (or PICTURE) from the
"ratio  8." lines of a saved `make bench` log (or of scaling_bench's output):
for each routine its time per pixel against the layer's side, beside its limit,
the time of what it is measured against times the goal.

Run it with Debian's Python and python3-matplotlib (scripts/install-deps.sh bench):
    make bench | tee bench.log && /usr/bin/python3 scripts/plot-scaling.py bench.log
"""
import re
import sys
from collections import defaultdict

import matplotlib

matplotlib.use("Agg")  # no display needed
import matplotlib.pyplot as plt

# e.g. "ratio  8. remap 400x400, the limit: RemapLayer/400 / memcpy/400 = 2.50
# (0.0272 against 0.0109 ns a pixel) (goal <= 2.00): NOT met"
RATIO = re.compile(
    r"^ratio  8\. (?P<routine>.+?) (?P<side>\d+)x\d+, .*? = [\d.]+ "
    r"\((?P<subject>[\d.]+) against (?P<reference>[\d.]+) ns a (?P<unit>[^)]+)\) "
    r"\(goal <= (?P<goal>[\d.]+)\)"
)


def read_figures(log):
    """{routine: {side: (ns a unit, limit in ns a unit, unit)}}; a later line wins."""
    figures = defaultdict(dict)
    for line in log:
        match = RATIO.match(line)
        if match:
            limit = float(match["reference"]) * float(match["goal"])
            figures[match["routine"]][int(match["side"])] = (float(match["subject"]), limit, match["unit"])
    return figures


def plot(figures, picture):
    fig, axes = plt.subplots(1, len(figures), figsize=(4.2 * len(figures), 3.8), squeeze=False)
    for ax, (routine, by_side) in zip(axes[0], figures.items()):
        sides = sorted(by_side)
        unit = by_side[sides[0]][2]
        ax.plot(sides, [by_side[s][0] for s in sides], "o-", label="measured")
        ax.plot(sides, [by_side[s][1] for s in sides], "s--", label="limit (floor x goal)")
        ax.set_xscale("log", base=2)
        ax.set_xticks(sides, [str(s) for s in sides])
        ax.set_ylim(bottom=0)
        ax.set_title(routine, fontsize=10)
        ax.set_xlabel("layer side (pixels)")
        ax.set_ylabel(f"ns a {unit}")
        ax.legend(fontsize=8)
    fig.tight_layout()
    fig.savefig(picture, dpi=100)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as log:
        figures = read_figures(log)
    if not figures:
        sys.exit(f"plot-scaling: no 'ratio  8.' lines with figures in {sys.argv[1]}")
    plot(figures, sys.argv[2] if len(sys.argv) == 3 else "docs/scaling.png")


if __name__ == "__main__":
    main()
