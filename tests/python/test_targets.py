# SPDX-License-Identifier: MIT
"""Arrays of targets: a routine that draws at a point, with no table or pattern
word among its arguments, takes integer arrays for its coordinates, sizes and
colours, broadcast together, and draws as one call for each element would, in
C order."""
import numpy as np
import pytest

import skelvane
from test_routines import CALLS

HEIGHT, WIDTH = 10, 12


def takes_targets(kinds, arguments):
    """A call of test_routines with coordinates and values alone, all ints."""
    return set(kinds) <= set("xyv") and all(isinstance(a, int) for a in arguments)


TARGET_CALLS = [(name, arguments) for name, kinds, arguments in CALLS if takes_targets(kinds, arguments)]
OTHER_CALLS = [(name, arguments) for name, kinds, arguments in CALLS
               if not takes_targets(kinds, arguments) and any(isinstance(a, int) for a in arguments)]


def spread(arguments, seed):
    """The arguments as arrays of shapes (3, 1), (4,), (3, 1), ...: a (3, 4) broadcast
    around the call of test_routines, each coordinate moved by -2 to 2."""
    rng = np.random.default_rng(seed)
    return [np.asarray(value + rng.integers(-2, 3, (3, 1) if i % 2 == 0 else (4,)), dtype=np.int32)
            for i, value in enumerate(arguments)]


def one_call_each(name, layer, arrays):
    """The calls an array call stands for, in C order, and their results."""
    routine = getattr(skelvane, name)
    return np.array([routine(layer, *map(int, element)) for element in np.nditer(np.broadcast_arrays(*arrays))])


@pytest.mark.parametrize("name,arguments", TARGET_CALLS, ids=[f"{c[0]}{i}" for i, c in enumerate(TARGET_CALLS)])
def test_an_array_call_draws_as_one_call_for_each_element(name, arguments):
    layer = np.random.default_rng(1).integers(0, 256, (HEIGHT, WIDTH), dtype=np.uint8)
    expected = layer.copy()
    arrays = spread(arguments, 2)
    results = getattr(skelvane, name)(layer, *arrays)
    expected_results = one_call_each(name, expected, arrays)
    np.testing.assert_array_equal(layer, expected)
    if name == "GetPixel":
        assert results.dtype == np.int32 and results.shape == (3, 4)
        np.testing.assert_array_equal(results.ravel(), expected_results)
    else:
        assert results is None


def test_copy_line_takes_arrays_of_ends():
    source = np.random.default_rng(3).integers(0, 256, (HEIGHT, WIDTH), dtype=np.uint8)
    destination, expected = np.zeros_like(source), np.zeros_like(source)
    ends = np.array([[0, 0], [11, 9], [-3, 4], [6, 20]], dtype=np.int32)
    skelvane.CopyLine(source, destination, 5, 5, ends[:, 0], ends[:, 1])
    for x, y in ends.tolist():
        skelvane.CopyLine(source, expected, 5, 5, x, y)
    np.testing.assert_array_equal(destination, expected)


@pytest.mark.parametrize("name,arguments", OTHER_CALLS, ids=[c[0] for c in OTHER_CALLS])
def test_routines_with_tables_or_pattern_words_take_no_arrays_of_targets(name, arguments):
    position = next(i for i, argument in enumerate(arguments) if isinstance(argument, int))
    arrays = list(arguments)
    arrays[position] = np.array([arguments[position]] * 2)
    with pytest.raises(TypeError, match="needs an int, not numpy.ndarray"):
        getattr(skelvane, name)(np.zeros((HEIGHT, WIDTH), np.uint8), *arrays)


def test_the_last_element_in_c_order_is_drawn_last_whatever_the_memory_order():
    layer = np.zeros((4, 4), np.uint8)
    colours = np.asfortranarray([[3, 4], [5, 6]], dtype=np.int16)
    skelvane.PutPixel(layer, 1, 2, colours)
    assert layer[2, 1] == 6 and layer.sum() == 6


@pytest.mark.parametrize("convert", [
    lambda a: a.astype(np.int64), lambda a: a.astype(np.uint8), lambda a: a.astype(">i4"),
    lambda a: np.repeat(a, 2)[::2], lambda a: np.zeros(a.size * 4 + 1, np.uint8)[1:].view(np.int32),
], ids=["int64", "uint8", "big-endian", "strided", "unaligned"])
def test_any_integer_array_serves_as_int32(convert):
    x = np.array([1, 4, 7, 10], dtype=np.int32)
    expected, layer = np.zeros((HEIGHT, WIDTH), np.uint8), np.zeros((HEIGHT, WIDTH), np.uint8)
    skelvane.DrawRing5(expected, x, 5, 9)
    converted = convert(x)
    converted[...] = x
    skelvane.DrawRing5(layer, converted, 5, 9)
    np.testing.assert_array_equal(layer, expected)


@pytest.mark.parametrize("x,error,message", [
    (np.array([1.0, 2.0]), TypeError, "x: needs an int or an integer array, not an array of float64"),
    (np.array([True]), TypeError, "x: needs an int or an integer array, not an array of bool"),
    (np.array([1, 2**31]), OverflowError, "x: 2147483648 lies outside"),
    (np.array([-2**31 - 1, 1]), OverflowError, "x: -2147483649 lies outside"),
    (np.array([2**64 - 1], dtype=np.uint64), OverflowError, "x: 18446744073709551615 lies outside"),
    (np.zeros(3, np.int32), ValueError, r"x and y: shapes \(3,\) and \(4,\) do not broadcast together"),
], ids=["float", "bool", "beyond-int32", "below-int32", "uint64", "shapes"])
def test_unusable_targets_are_refused_by_name_before_anything_is_drawn(x, error, message):
    layer = np.zeros((HEIGHT, WIDTH), np.uint8)
    with pytest.raises(error, match=f"^{message}"):
        skelvane.DrawPlus(layer, x, np.zeros(4, np.int32), 1)
    assert not layer.any()


def test_empty_and_zero_dimensional_targets():
    layer = np.zeros((HEIGHT, WIDTH), np.uint8)
    skelvane.PutPixel(layer, np.zeros((0, 3), np.int32), 1, 1)
    assert not layer.any()
    assert skelvane.GetPixel(layer, np.zeros(0, np.int32), 1).shape == (0,)
    skelvane.PutPixel(layer, np.array(2), 1, 7)
    pixel = skelvane.GetPixel(layer, np.array(2), 1)
    assert pixel.shape == () and pixel == 7 and layer.sum() == 7
