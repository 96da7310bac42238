# SPDX-License-Identifier: MIT
"""Every drawing routine of the module on a small layer against the same call on a
canvas so large that the primitive lies wholly inside it, cropped: there the
clipped routine is the unclipped one, so this proves the clipping and the array
mapping (row y of the array is layer row y) together, as the C++ crop oracle does."""
import numpy as np
import pytest

import skelvane

HEIGHT, WIDTH, PAD = 10, 12, 40
TABLE = np.arange(255, -1, -1, dtype=np.uint8)


def points(*xy):
    return np.array(xy, dtype=np.int32).reshape(-1, 2)


# (routine, argument kinds, arguments): x and y are coordinates, moved with the
# canvas; p an (n, 2) and q an (n, 3) point table, r a column of row numbers;
# v a value and w a 16-bit pattern word, passed as they are. The primitives cross the layer's edges.
CALLS = [
    ("PutPixel", "xyv", (3, 9, 0x1A7)),
    ("DrawHLine", "xyxv", (-4, 2, 20, 5)),
    ("DrawVLine", "xyyv", (11, -3, 30, 6)),
    ("DrawLine", "xyxyv", (-5, -2, 17, 13, 7)),
    ("DrawLine", "xyxyv", (10, 12, 1, -8, 8)),
    ("DrawCircle", "xyvv", (2, 3, 6, 9)),
    ("XorCircle", "xyvv", (6, 5, 5, 0xFF)),
    ("FillDisc", "xyvv", (11, 0, 4, 10)),
    ("FillDiscBordered", "xyvvv", (0, 9, 5, 11, 12)),
    ("DrawPatternHLine", "xyxvw", (-3, 4, 14, 13, 0xF0F3)),
    ("DrawPatternVLine", "xyyvw", (5, 12, -7, 14, 0x1234)),
    ("DrawGradientHLine", "xyxvv", (-6, 3, 15, 32, 200)),
    ("GetPixel", "xy", (4, 7)),
    ("GetPixel", "xy", (-1, 7)),
    ("IncPixelSat", "xy", (0, 0)),
    ("DecPixelSat", "xy", (11, 9)),
    ("AddPixelSat", "xyv", (5, 5, 200)),
    ("SubPixelSat", "xyv", (6, 5, 100)),
    ("XorPixel", "xyv", (7, 5, 0x55)),
    ("NegatePixel", "xy", (8, 5)),
    ("MapPixel", "xyv", (9, 5, TABLE)),
    ("HalvePixelFloor", "xyv", (1, 1, 20)),
    ("DoublePixelCeil", "xyv", (2, 1, 250)),
    ("AddBlock2Sat", "xyv", (11, 9, 90)),
    ("AddPlusSat", "xyv", (0, 4, 70)),
    ("AddGlow3", "xyv", (10, 0, 120)),
    ("DrawGlowPlus", "xyv", (-1, 3, 10)),
    ("AddVBar4Sat", "xyyv", (9, -2, 12, 33)),
    ("PlotProfile", "rxv", (np.array([0, 3, -2, 9, 10, 5], dtype=np.int32), 8, 15)),
    ("PlotPointList", "pv", (points(0, 0, -1, 4, 11, 9, 12, 9, 5, 5), 16)),
    ("PlotPointListColored", "q", (np.array([[1, 1, 17], [1, 1, 18], [-3, 0, 19], [11, 2, 20]], dtype=np.int32),)),
    ("PlotPointListPattern", "pvww", (points(*[(i - 2, i // 2) for i in range(16)]), 21, 0xB6DB, 0x9000)),
    ("PlotPointListPatternScaled", "pvwww", (points(*[(13 - i, i) for i in range(14)]), 22, 0xAAAA, 0xF000, 0x5000)),
] + [(name, "xyv", (x, y, 23)) for name in (
    "DrawRing3", "DrawRing4", "DrawRing5", "DrawRing7", "DrawRing9", "DrawPlus", "DrawDot3", "DrawBlock2",
    "DrawBlock4", "DrawBlock6", "DrawRoundBlock4", "DrawRoundBlock5", "DrawRoundBlock6") for x, y in ((0, 0), (10, 8))
] + [(name, "xyvv", (x, y, 24, 25)) for name in (
    "DrawFilledRing3", "DrawFilledRing4", "DrawFilledRing5", "DrawFilledRing7") for x, y in ((1, 9), (11, 1))]


def moved(kinds, arguments, by):
    """The arguments with every coordinate moved by `by` in x and y."""
    def move(kind, value):
        if kind in "xy":
            return value + by
        if kind in "pq":
            value = value.copy()
            value[:, :2] += by
            return value
        return value + by if kind == "r" else value
    return tuple(move(kind, value) for kind, value in zip(kinds, arguments))


def random_canvas(seed, height, width):
    return np.random.default_rng(seed).integers(0, 256, (height, width), dtype=np.uint8)


@pytest.mark.parametrize("name,kinds,arguments", CALLS, ids=[f"{c[0]}{i}" for i, c in enumerate(CALLS)])
def test_clipped_call_is_the_whole_call_cropped(name, kinds, arguments):
    routine = getattr(skelvane, name)
    canvas = random_canvas(1, HEIGHT + 2 * PAD, WIDTH + 2 * PAD)
    layer = canvas[PAD:PAD + HEIGHT, PAD:PAD + WIDTH].copy()
    whole = routine(canvas, *moved(kinds, arguments, PAD))
    clipped = routine(layer, *arguments)
    np.testing.assert_array_equal(layer, canvas[PAD:PAD + HEIGHT, PAD:PAD + WIDTH])
    if name == "GetPixel" and not 0 <= arguments[0] < WIDTH:
        assert clipped == -1
    else:
        assert clipped == whole


def test_copy_line_copies_the_whole_call_cropped():
    source = random_canvas(2, HEIGHT + 2 * PAD, WIDTH + 2 * PAD)
    destination = np.zeros_like(source)
    small_source = source[PAD:PAD + HEIGHT, PAD:PAD + WIDTH].copy()
    small_destination = np.zeros_like(small_source)
    skelvane.CopyLine(source, destination, PAD - 3, PAD - 1, PAD + 14, PAD + 11)
    skelvane.CopyLine(small_source, small_destination, -3, -1, 14, 11)
    np.testing.assert_array_equal(small_destination, destination[PAD:PAD + HEIGHT, PAD:PAD + WIDTH])
    assert small_destination.any()


def test_circle_is_drawn_with_y_upward():
    layer = np.zeros((7, 7), dtype=np.uint8)
    skelvane.DrawCircle(layer, 3, 2, 2, 1)
    # Row 0 of the array is the bottom row: the ring's lowest row is y = 0.
    assert layer[0].tolist() == [0, 0, 1, 1, 1, 0, 0]
    assert layer[4].tolist() == [0, 0, 1, 1, 1, 0, 0]
    assert not layer[5:].any()


@pytest.mark.parametrize("routine,arguments,table", [
    ("RemapLayer", (6, 0), skelvane.DecayToBlackTable),
    ("RemapLayer", (6, 1), skelvane.DecayToBaseTable),
    ("RemapLayer16", (3,), skelvane.DecayToBlack16Table),
])
def test_remaps_apply_their_table_to_whole_rows(routine, arguments, table):
    layer = random_canvas(3, HEIGHT, WIDTH)
    before = layer.copy()
    getattr(skelvane, routine)(layer, *arguments)
    rows = arguments[0]
    np.testing.assert_array_equal(layer[:rows], table[before[:rows]])
    np.testing.assert_array_equal(layer[rows:], before[rows:])


@pytest.mark.parametrize("routine,arguments,rule", [
    ("FillLayer", (WIDTH, 5, 0x107), lambda v: np.full_like(v, 7)),
    ("ClearLayer", (WIDTH, HEIGHT), np.zeros_like),
    ("FadeLayer32", (WIDTH, 4), lambda v: np.where(v & 0x1F, v - 1, 0)),
    ("FadeLayer64", (WIDTH, 4), lambda v: np.where(v & 0x3F, v - 1, 0)),
    ("SubtractLayerSat", (WIDTH, 7, 0x150), lambda v: np.where(v >= 0x50, v - 0x50, 0)),
])
def test_byte_count_forms_treat_whole_rows_with_the_stride_as_width(routine, arguments, rule):
    layer = random_canvas(4, HEIGHT, WIDTH)
    before = layer.copy()
    getattr(skelvane, routine)(layer, *arguments)
    rows = arguments[1]
    np.testing.assert_array_equal(layer[:rows], rule(before[:rows]).astype(np.uint8))
    np.testing.assert_array_equal(layer[rows:], before[rows:])


@pytest.mark.parametrize("routine,arguments,rule", [
    ("FillLayer", (0x107,), lambda v: np.full_like(v, 7)),
    ("ClearLayer", (), np.zeros_like),
    ("RemapLayer", (0,), lambda v: skelvane.DecayToBlackTable[v]),
    ("RemapLayer", (1,), lambda v: skelvane.DecayToBaseTable[v]),
    ("RemapLayer16", (), lambda v: skelvane.DecayToBlack16Table[v]),
    ("FadeLayerKeepBase", (), lambda v: np.where((v >= 32) & (v & 0x1F != 0), v - 1, v)),
    ("MapLayer", (TABLE,), lambda v: TABLE[v]),
    ("FadeLayer32", (), lambda v: np.where(v & 0x1F, v - 1, 0)),
    ("FadeLayer64", (), lambda v: np.where(v & 0x3F, v - 1, 0)),
    ("SubtractLayerSat", (0x150,), lambda v: np.where(v >= 0x50, v - 0x50, 0)),
])
def test_whole_layer_forms_treat_every_pixel_of_a_view_and_nothing_around_it(routine, arguments, rule):
    canvas = random_canvas(5, HEIGHT + 2, WIDTH + 5)
    before = canvas.copy()
    getattr(skelvane, routine)(canvas[1:-1, 2:-3], *arguments)
    expected = before.copy()
    expected[1:-1, 2:-3] = rule(before[1:-1, 2:-3])
    np.testing.assert_array_equal(canvas, expected)


def test_scatter_reaches_rows_by_multiples_of_the_width():
    layer = np.full((HEIGHT, WIDTH), 250, dtype=np.uint8)
    source = np.array([0, WIDTH, 2 * WIDTH, 0], dtype=np.uint16)
    skelvane.ScatterAddSat(layer, source, 2, 3)
    expected = np.full((HEIGHT, WIDTH), 250, dtype=np.uint8)
    expected[0, 2], expected[1, 3], expected[2, 4], expected[0, 5] = 253, 253, 253, 253
    np.testing.assert_array_equal(layer, expected)


def test_circle_tables_are_int32_point_arrays():
    quadrant = skelvane.BuildCircleQuadrant(3)
    assert quadrant.dtype == np.int32 and quadrant.tolist() == [[3, 0], [3, 1], [2, 2], [1, 3], [0, 3]]
    ring = skelvane.MirrorCircleQuadrant(quadrant)
    assert len(ring) == 4 * len(quadrant) - 3 and ring[0].tolist() == ring[-1].tolist() == [3, 0]
    left, right = skelvane.BuildDiscSpanTables(quadrant)
    assert left.tolist() == [[-x, y] for x, y in right.tolist()] and len(right) == 7


def test_path_length_counts_diagonals_as_about_root_two():
    assert skelvane.PathLength(points(*[(i, i) for i in range(11)])) == 14


def test_decay_tables_are_read_only():
    for table in (skelvane.DecayToBlackTable, skelvane.DecayToBaseTable, skelvane.DecayToBlack16Table):
        assert table.shape == (256,) and table.dtype == np.uint8
        with pytest.raises(ValueError):
            table[40] = 0


@pytest.mark.parametrize("count", [0, 1])
def test_path_length_of_fewer_than_two_points_is_zero(count):
    assert skelvane.PathLength(points(*[(3, 4)] * count)) == 0
