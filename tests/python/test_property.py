# SPDX-License-Identifier: MIT
"""Any 32-bit arguments: a call changes nothing outside its layer, a view inside
a larger array whose guard rows and columns must stay as they were, and the
pattern words and accumulators it returns are the unclipped call's, which
depend on the arguments alone: the same on a layer of one pixel."""
import numpy as np
from hypothesis import given, settings, strategies as st

import skelvane
from test_routines import CALLS, TABLE

INT32 = st.integers(-2**31, 2**31 - 1)
WORD = st.integers(0, 0xFFFF)
GUARD = 3


def table(columns):
    rows = st.lists(st.tuples(*[INT32] * columns), min_size=0, max_size=12)
    return rows.map(lambda r: np.array(r, dtype=np.int32).reshape(-1, columns))


def argument(name, kind):
    if name == "MapPixel" and kind == "v":
        return st.just(TABLE)
    return {"p": table(2), "q": table(3), "r": table(1).map(np.ravel), "w": WORD}.get(kind, INT32)


def call(name, kinds):
    return st.tuples(*[argument(name, kind) for kind in kinds]).map(lambda a: (name, a))


BYTE_COUNT_CALLS = [("FillLayer", "vvv"), ("ClearLayer", "vv"), ("RemapLayer", "vv"), ("RemapLayer16", "v"),
                    ("FadeLayerKeepBase", "v"), ("FadeLayer32", "vv"), ("FadeLayer64", "vv"),
                    ("SubtractLayerSat", "vvv"), ("DrawCircle", "vvvv"), ("FillDisc", "vvvv")]
ANY_CALL = st.one_of([call(name, kinds) for name, kinds, _ in CALLS if name != "PathLength"] +
                     [call(name, kinds) for name, kinds in BYTE_COUNT_CALLS])
SCATTER = st.tuples(st.sampled_from(["ScatterIncSat", "ScatterDecSat", "ScatterAddSat", "ScatterSubSat"]),
                    st.lists(st.integers(0, 65535), max_size=12), INT32, INT32)


def guarded(height, width, seed):
    """A layer of height x width inside a random canvas with guards all round."""
    canvas = np.random.default_rng(seed).integers(0, 256, (height + 2 * GUARD, width + 2 * GUARD + 5), np.uint8)
    return canvas, canvas[GUARD:GUARD + height, GUARD:GUARD + width]


def outside(canvas, height, width):
    mask = np.ones(canvas.shape, dtype=bool)
    mask[GUARD:GUARD + height, GUARD:GUARD + width] = False
    return canvas[mask]


SIZES = st.tuples(st.integers(1, 9), st.integers(1, 9), st.integers(0, 2**32 - 1))


@settings(max_examples=1500, deadline=None)
@given(SIZES, ANY_CALL)
def test_nothing_outside_the_layer_changes(size, named_call):
    height, width, seed = size
    name, arguments = named_call
    canvas, layer = guarded(height, width, seed)
    guards = outside(canvas, height, width).copy()
    result = getattr(skelvane, name)(layer, *arguments)
    np.testing.assert_array_equal(outside(canvas, height, width), guards)
    if name.startswith(("DrawPattern", "PlotPointListPattern")):
        assert result == getattr(skelvane, name)(np.zeros((1, 1), np.uint8), *arguments)


@settings(max_examples=300, deadline=None)
@given(SIZES, SCATTER)
def test_scatters_stay_inside_the_layer(size, scatter):
    height, width, seed = size
    name, source, offset, amount = scatter
    canvas, layer = guarded(height, width, seed)
    guards = outside(canvas, height, width).copy()
    extra = (amount,) if name in ("ScatterAddSat", "ScatterSubSat") else ()
    getattr(skelvane, name)(layer, np.array(source, dtype=np.uint16), offset, *extra)
    np.testing.assert_array_equal(outside(canvas, height, width), guards)


@settings(max_examples=300, deadline=None)
@given(SIZES, INT32, INT32, INT32, INT32)
def test_copy_line_stays_inside_its_destination(size, x0, y0, x1, y1):
    height, width, seed = size
    canvas, layer = guarded(height, width, seed)
    guards = outside(canvas, height, width).copy()
    source = np.random.default_rng(seed + 1).integers(0, 256, layer.shape, np.uint8)
    wide_source = np.zeros((height, layer.strides[0]), np.uint8)
    wide_source[:, :width] = source
    skelvane.CopyLine(wide_source[:, :width], layer, x0, y0, x1, y1)
    np.testing.assert_array_equal(outside(canvas, height, width), guards)
