# SPDX-License-Identifier: MIT
"""A radar sweep with its afterglow, drawn by skelvane in a PyQt6 window.

    python3 radar.py PALETTE [TICKS]    (with TICKS, the sweep stops after that many)
"""
import sys

import numpy as np
from PyQt6.QtCore import QTimer
from PyQt6.QtWidgets import QApplication

import skelvane
from skelvane.qt import LayerView

SIZE, CENTRE, SWEEP = 400, 200, 150
# Hills as stacked discs (x, y, radius), each one band higher: colour 32 * band + 31.
HILLS = [(150, 240, 140), (250, 160, 110), (160, 230, 90), (255, 150, 70), (150, 245, 45), (260, 150, 25)]
POINTS_PER_TICK, TICKS_PER_FADE = 4, 4
PATH = skelvane.MirrorCircleQuadrant(skelvane.BuildCircleQuadrant(SWEEP))[:-1]  # a turn, counterclockwise
RINGS, DOTS = np.arange(30, 121, 30), PATH[::12]


def terrain():
    layer = np.full((SIZE, SIZE), 63, np.uint8)
    for band, (x, y, r) in enumerate(HILLS, start=2):
        skelvane.FillDisc(layer, x, y, r, 32 * band + 31)
    return layer


def draw_overlays(layer):
    """Range rings and the sweep's ring, in colours the fade leaves alone: arrays of
    radii and of dots, one call each."""
    skelvane.DrawCircle(layer, CENTRE, CENTRE, RINGS, 2)
    skelvane.DrawDot3(layer, CENTRE + DOTS[:, 0], CENTRE + DOTS[:, 1], 3)


class Radar:
    def __init__(self):
        self.terrain, self.display, self.ticks = terrain(), np.zeros((SIZE, SIZE), np.uint8), 0
        draw_overlays(self.display)

    def tick(self):
        self.ticks += 1
        if self.ticks % TICKS_PER_FADE == 0:
            skelvane.RemapLayer(self.display, SIZE, 1)  # the afterglow sinks one step
        for step in range(POINTS_PER_TICK):
            x, y = PATH[((self.ticks - 1) * POINTS_PER_TICK + step + 1) % len(PATH)]
            skelvane.CopyLine(self.terrain, self.display, CENTRE, CENTRE, CENTRE + x, CENTRE + y)
        draw_overlays(self.display)


def main():
    app = QApplication(sys.argv)
    palette = skelvane.ReadPaletteFile(sys.argv[1], np.zeros((256, 3), np.uint8))
    limit = int(sys.argv[2]) if len(sys.argv) > 2 else None
    radar = Radar()
    view = LayerView(radar.display, palette)
    view.setWindowTitle("Skelvane radar")
    timer = QTimer(interval=20)

    def tick():
        radar.tick()
        view.update()
        if radar.ticks == limit:
            timer.stop()
            view.setWindowTitle("Skelvane radar, stopped")

    timer.timeout.connect(tick)
    timer.start()
    view.show()
    return app.exec()


if __name__ == "__main__":
    sys.exit(main())
