# SPDX-License-Identifier: MIT
"""python_bench.py CLIP_BENCH: 10. the Python module beside what a Python
program would use without it, and beside the same call from C++.

Each figure is CPU time per call: timeit's calls of one function, as many as
fill 0.2 s, repeated in rounds in which the measurements take turns in a random
order, and the median of the rounds taken, so that a slow spell of this shared
machine hits every measurement alike. The C++ figures are clip_bench's own
"DrawRing9 grid, clipped" and "DrawRing9 at 10000 anchors, clipped" (Google
Benchmark's CPU time per iteration, one run of at least 0.2 s a round), the
same markers drawn by a C++ loop over the anchors.
"""
import json
import random
import statistics
import subprocess
import sys
import tempfile
import time
import timeit

import numpy as np
from PIL import Image, ImageDraw

import skelvane

SIDE = 400
ROUNDS = 7
CENTRE, RADIUS = 200, 150
# clip_bench's grid of markers: anchors 20 pixels apart, all inside the layer.
ANCHORS = [(x, y) for y in range(10, SIDE - 10, 20) for x in range(10, SIDE - 10, 20)]
MARKERS_IN_CPP = "DrawRing9 grid, clipped"
# clip_bench's 10,000 anchors, 100 to a row three pixels apart, as the columns
# of one (n, 2) array: views whose elements lie 8 bytes apart.
DENSE_ANCHORS = np.stack([a.ravel() for a in np.mgrid[20:320:3, 20:320:3][::-1]], axis=1).astype(np.int32)
TARGETS_IN_CPP = "DrawRing9 at 10000 anchors, clipped"
SECONDS_PER_UNIT = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def mixed_layer():
    """remap_bench's layer: every index in turn, so that each rule of the decay meets its bytes."""
    return (np.arange(SIDE * SIDE) * 7).astype(np.uint8).reshape(SIDE, SIDE)


def python_timing(function):
    """A measurement of function: CPU seconds per call, over a count of calls found once."""
    timer = timeit.Timer(function, timer=time.process_time)
    number, _ = timer.autorange()
    return lambda: timer.timeit(number) / number


def cpp_timing(clip_bench, name):
    """A measurement of clip_bench's benchmark `name`: its CPU time per iteration."""
    def measure():
        with tempfile.NamedTemporaryFile(suffix=".json") as out:
            done = subprocess.run([clip_bench, f"--benchmark_filter=^{name}$", "--benchmark_repetitions=1",
                                   "--benchmark_min_time=0.2", f"--benchmark_out={out.name}",
                                   "--benchmark_out_format=json"], capture_output=True, text=True)
            if done.returncode != 0:
                sys.exit(f"{clip_bench} failed ({done.returncode}):\n{done.stderr}")
            run = json.load(out)["benchmarks"][0]
        return run["cpu_time"] * SECONDS_PER_UNIT[run["time_unit"]]
    return measure


def measurements(clip_bench):
    layer = mixed_layer()
    source = mixed_layer()
    result = np.empty_like(source)
    table = skelvane.DecayToBaseTable
    markers = np.zeros((SIDE, SIDE), np.uint8)
    targets = np.zeros((SIDE, SIDE), np.uint8)
    x, y = DENSE_ANCHORS[:, 0], DENSE_ANCHORS[:, 1]
    circle = np.zeros((SIDE, SIDE), np.uint8)
    image = Image.new("P", (SIDE, SIDE))
    draw = ImageDraw.Draw(image)
    box = (CENTRE - RADIUS, CENTRE - RADIUS, CENTRE + RADIUS, CENTRE + RADIUS)  # 301 pixels across

    def marker_grid():
        for x, y in ANCHORS:
            skelvane.DrawRing9(markers, x, y, 5)

    return {
        "remap": python_timing(lambda: skelvane.RemapLayer(layer, SIDE, 1)),
        "take": python_timing(lambda: np.take(table, source, out=result)),
        "markers": python_timing(marker_grid),
        "markers in C++": cpp_timing(clip_bench, MARKERS_IN_CPP),
        "targets": python_timing(lambda: skelvane.DrawRing9(targets, x, y, 5)),
        "targets in C++": cpp_timing(clip_bench, TARGETS_IN_CPP),
        "circle": python_timing(lambda: skelvane.DrawCircle(circle, CENTRE, CENTRE, RADIUS, 5)),
        "ellipse": python_timing(lambda: draw.ellipse(box, outline=5)),
    }


def medians(measure, rounds):
    seconds = {name: [] for name in measure}
    for _ in range(rounds):
        for name in random.sample(list(measure), len(measure)):
            seconds[name].append(measure[name]())
    return {name: statistics.median(values) for name, values in seconds.items()}


def ratio_line(title, subject, reference, goal=None):
    """A summary line as bench/run.sh gathers them: the two times and their ratio."""
    ratio = subject / reference
    text = f"ratio  10. {title}: {subject * 1e6:.2f} us / {reference * 1e6:.2f} us = {ratio:.3g}"
    if goal is None:
        return text + " (no goal)"
    return text + f" (goal <= {goal}): {'met' if ratio <= goal else 'NOT met'}"


def main(clip_bench):
    t = medians(measurements(clip_bench), ROUNDS)
    grid = len(ANCHORS)
    print(f"CPU time per call, medians of {ROUNDS} interleaved rounds:")
    for name, seconds in t.items():
        print(f"  {name:16} {seconds * 1e6:10.3f} us")
    print(ratio_line("RemapLayer 400x400 from Python / np.take(table, layer, out=result)", t["remap"], t["take"], 0.1))
    print(ratio_line(f"DrawRing9 from Python / from C++ (clipped; a grid of {grid}, in a Python loop / in C++'s, "
                     f"{t['markers'] / grid * 1e9:.0f} ns / {t['markers in C++'] / grid * 1e9:.1f} ns a call)",
                     t["markers"], t["markers in C++"]))
    print(ratio_line(f"DrawRing9 at {len(DENSE_ANCHORS)} anchors in one Python call (arrays of x and y) / the same "
                     "loop in C++ (clipped)", t["targets"], t["targets in C++"], 1.5))
    print(ratio_line("DrawCircle r=150 from Python / Pillow's ImageDraw.ellipse outline, 301 pixels across, "
                     "on a \"P\" image", t["circle"], t["ellipse"], 0.5))


if __name__ == "__main__":
    main(sys.argv[1])
