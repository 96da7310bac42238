# SPDX-License-Identifier: MIT
"""radar_window.py RADAR PALETTE: runs the example radar in the X server of
DISPLAY until it stops after a set number of ticks, takes a screenshot, and
checks that the window shows the same display as the radar run here, mirrored
to y upward in the palette's colours, and that this display holds the rings,
the lit line, the faded wedge behind it and the unswept rest."""
import importlib.util
import subprocess
import sys
import tempfile
import time
from pathlib import Path

import numpy as np
from PyQt6.QtGui import QImage

TICKS = 120  # 480 of the turn's 848 lines, 30 fades


def fail(message):
    sys.exit(f"FAIL: {message}")


def load_example(path):
    found = importlib.util.spec_from_file_location("radar", path)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


def stopped_window():
    """The id of the radar's window once its sweep has stopped."""
    for _ in range(300):
        found = subprocess.run(["xdotool", "search", "--name", "^Skelvane radar, stopped$"],
                               capture_output=True, text=True).stdout.split()
        if found:
            return found[0]
        time.sleep(0.1)
    fail("the radar's window did not appear and stop")


def window_origin(window):
    shell = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window],
                           capture_output=True, text=True, check=True).stdout
    fields = dict(line.split("=") for line in shell.split())
    return int(fields["X"]), int(fields["Y"])


def screenshot(folder):
    shot = str(Path(folder) / "shot.png")
    subprocess.run(["import", "-window", "root", "-depth", "8", shot], check=True)
    image = QImage(shot)
    if image.isNull():
        fail("the screenshot could not be read")
    return image


def shown_layer(image, origin, size):
    """The screen's colours over the window, as (size, size, 3), row y the layer's row y."""
    x0, y0 = origin
    rgb = np.array([[image.pixel(x0 + x, y0 + size - 1 - y) & 0xFFFFFF for x in range(size)] for y in range(size)])
    return np.stack([rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF], axis=-1)


def point_along(radar, index, fraction):
    x, y = radar.PATH[index % len(radar.PATH)]
    return radar.CENTRE + int(x * fraction), radar.CENTRE + int(y * fraction)


def check_display(radar, model):
    display, terrain = model.display, model.terrain
    if display[radar.CENTRE, radar.CENTRE + 60] != 2:
        fail("no range ring at radius 60")
    newest = TICKS * radar.POINTS_PER_TICK
    x, y = point_along(radar, newest, 0.6)
    if display[y, x] != terrain[y, x]:
        fail(f"the newest line is not lit at ({x}, {y})")
    x, y = point_along(radar, newest - len(radar.PATH) // 4, 0.6)
    if not (display[y, x] >> 5 == terrain[y, x] >> 5 and 0 < display[y, x] & 31 < 31):
        fail(f"the wedge a quarter turn back is not faded within its band at ({x}, {y})")
    x, y = point_along(radar, newest + len(radar.PATH) // 8, 0.5)
    if display[y, x] != 0:
        fail(f"the part ahead of the sweep is not dark at ({x}, {y})")


def main(example, palette_file):
    radar = load_example(example)
    model = radar.Radar()
    for _ in range(TICKS):
        model.tick()
    check_display(radar, model)
    palette = radar.skelvane.ReadPaletteFile(palette_file, np.zeros((256, 3), np.uint8))

    program = subprocess.Popen([sys.executable, example, palette_file, str(TICKS)])
    try:
        origin = window_origin(stopped_window())
        with tempfile.TemporaryDirectory() as folder:
            shown = shown_layer(screenshot(folder), origin, radar.SIZE)
    finally:
        program.terminate()
        program.wait()
    differ = np.argwhere((shown != palette[model.display]).any(axis=-1))
    if len(differ):
        y, x = differ[0]
        fail(f"{len(differ)} pixels differ from the radar's display, first ({x}, {y}): "
             f"{shown[y, x].tolist()} instead of {palette[model.display[y, x]].tolist()}")
    print("radar: the window shows the sweep, its afterglow and the rings")


if __name__ == "__main__":
    main(*sys.argv[1:])
