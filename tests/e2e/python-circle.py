# SPDX-License-Identifier: MIT
"""python-circle.py FOLDER: imports skelvane, checks that it and its extension
come from FOLDER (an installed package, not a build tree), draws a circle and
checks its pixels."""
import os
import sys

import numpy as np

import skelvane
import skelvane._skelvane

folder = sys.argv[1]
for module in (skelvane, skelvane._skelvane):
    if os.path.dirname(module.__file__) != folder:
        sys.exit(f"FAIL: {module.__name__} comes from {module.__file__}, not {folder}")

layer = np.zeros((40, 60), np.uint8)
skelvane.DrawCircle(layer, 30, 15, 10, 7)
# layer[y, x] is pixel (x, y), y upward: the top of the circle is row 25.
drawn = {(30, 25): 7, (30, 5): 7, (40, 15): 7, (20, 15): 7, (30, 15): 0}
found = {(x, y): int(layer[y, x]) for x, y in drawn}
if found != drawn:
    sys.exit(f"FAIL: pixels {found}, expected {drawn}")
print(f"python: skelvane {skelvane.__version__} from {folder} drew a circle")
