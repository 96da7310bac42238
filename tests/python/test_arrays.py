# SPDX-License-Identifier: MIT
"""What the module takes as arrays: the caller's memory or nothing, never a copy."""
import numpy as np
import pytest

import skelvane


def read_only(array):
    array.setflags(write=False)
    return array


def unaligned(shape):
    """An int32 array in C order whose elements start one byte off their alignment."""
    return np.zeros(np.prod(shape) * 4 + 1, np.uint8)[1:].view(np.int32).reshape(shape)


@pytest.mark.parametrize("layer,error", [
    (np.zeros((8, 8), dtype=np.int8), TypeError),
    (np.zeros((8, 8), dtype=np.uint16), TypeError),
    (np.zeros((8, 8), dtype=np.float32), TypeError),
    (np.zeros(64, dtype=np.uint8), ValueError),
    (np.zeros((2, 8, 8), dtype=np.uint8), ValueError),
    (np.zeros((8, 8), dtype=np.uint8, order="F"), ValueError),
    (np.zeros((8, 16), dtype=np.uint8)[:, ::2], ValueError),
    (np.zeros((8, 8), dtype=np.uint8)[::-1], ValueError),
    (read_only(np.zeros((8, 8), dtype=np.uint8)), ValueError),
], ids=["int8", "uint16", "float32", "1-D", "3-D", "Fortran", "every-other-column", "rows-downward", "read-only"])
def test_unusable_layers_are_refused_by_name(layer, error):
    with pytest.raises(error, match="^layer: "):
        skelvane.DrawLine(layer, 0, 0, 7, 7, 1)


def test_a_list_is_refused_rather_than_converted():
    with pytest.raises(TypeError):
        skelvane.PutPixel([[0] * 4] * 4, 1, 1, 1)


@pytest.mark.parametrize("call,argument", [
    (lambda t: skelvane.PlotPointList(np.zeros((4, 4), np.uint8), t, 1), "list"),
    (lambda t: skelvane.MirrorCircleQuadrant(t), "quadrant"),
    (lambda t: skelvane.PathLength(t), "points"),
])
@pytest.mark.parametrize("table,error", [
    (np.zeros((3, 2), dtype=np.int64), TypeError),
    (np.zeros((3, 2), dtype=">i4"), TypeError),
    (np.zeros((3, 3), dtype=np.int32), ValueError),
    (np.zeros((3, 2), dtype=np.int32, order="F"), ValueError),
    (unaligned((3, 2)), ValueError),
], ids=["int64", "big-endian", "three-columns", "Fortran", "unaligned"])
def test_unusable_point_tables_are_refused_by_name(call, argument, table, error):
    with pytest.raises(error, match=f"^{argument}: "):
        call(table)


def test_read_only_source_layer_and_tables_are_only_read():
    source = read_only(np.full((6, 6), 9, dtype=np.uint8))
    destination = np.zeros((6, 6), dtype=np.uint8)
    skelvane.CopyLine(source, destination, 0, 0, 4, 4)
    assert destination[0, 0] == 9
    skelvane.PlotPointList(destination, read_only(np.array([[5, 5]], dtype=np.int32)), 3)
    assert destination[5, 5] == 3


def test_the_call_writes_into_the_callers_array():
    canvas = np.zeros((6, 10), dtype=np.uint8)
    layer = canvas[1:5]
    skelvane.FillLayer(layer, layer.strides[0], layer.shape[0], 4)
    assert np.shares_memory(layer, canvas)
    assert (canvas[1:5] == 4).all() and not canvas[0].any() and not canvas[5].any()


def test_a_view_into_a_wider_array_keeps_to_its_columns():
    canvas = np.zeros((8, 12), dtype=np.uint8)
    view = canvas[2:6, 3:9]
    skelvane.FillLayer(view, view.strides[0], view.shape[0], 5)
    skelvane.DrawHLine(view, -100, 0, 100, 6)
    expected = np.zeros_like(canvas)
    expected[2:6, 3:9] = 5
    expected[2, 3:9] = 6
    np.testing.assert_array_equal(canvas, expected)


def test_palette_files_round_trip_and_short_files_leave_the_rest(tmp_path):
    palette = np.random.default_rng(5).integers(0, 256, (256, 3), dtype=np.uint8)
    skelvane.WritePaletteFile(tmp_path / "a.pal", palette)
    raw = (tmp_path / "a.pal").read_bytes()
    assert len(raw) == 1024 and raw[3::4] == bytes(256)
    read = np.zeros((256, 3), dtype=np.uint8)
    assert skelvane.ReadPaletteFile(tmp_path / "a.pal", read) is read
    np.testing.assert_array_equal(read, palette)
    (tmp_path / "short.pal").write_bytes(bytes([1, 2, 3, 0, 4, 5]))
    old = np.full((256, 3), 0xEE, dtype=np.uint8)
    skelvane.ReadPaletteFile(str(tmp_path / "short.pal"), old)
    assert old[:2].tolist() == [[1, 2, 3], [4, 5, 0xEE]] and (old[2:] == 0xEE).all()


def test_an_unwritable_palette_file_raises_os_error(tmp_path):
    with pytest.raises(OSError):
        skelvane.WritePaletteFile(tmp_path / "missing" / "a.pal", np.zeros((256, 3), dtype=np.uint8))


@pytest.mark.parametrize("table", [np.zeros(255, np.uint8), np.zeros((256, 1), np.uint8)], ids=["short", "2-D"])
def test_a_byte_map_of_another_shape_is_refused_with_the_shape_it_needs(table):
    with pytest.raises(ValueError, match=r"^table: has shape \(.*\), needs \(256,\)$"):
        skelvane.MapPixel(np.zeros((4, 4), np.uint8), 1, 1, table)


@pytest.mark.parametrize("shape", [(0, 5), (5, 0), (0, 0)])
def test_a_layer_without_pixels_takes_any_call_and_changes_nothing(shape):
    layer = np.zeros(shape, np.uint8)
    skelvane.DrawLine(layer, 0, 0, 3, 3, 1)
    skelvane.FillLayer(layer, 2)
    assert skelvane.GetPixel(layer, 0, 0) == -1


def test_layers_from_the_same_first_byte_keep_rows_of_their_own_strides():
    block = np.zeros(96, np.uint8)
    narrow = block[:48].reshape(4, 12)
    wide = block.reshape(4, 24)[:, :12]  # the same first byte and height, rows 24 apart
    skelvane.FillLayer(narrow, 1)
    skelvane.FillLayer(wide, 2)
    assert block.reshape(8, 12)[:, 0].tolist() == [2, 1, 2, 1, 2, 0, 2, 0]


def test_a_one_row_view_has_the_stride_of_its_own_width():
    wide = np.arange(3 * 12, dtype=np.uint8).reshape(3, 12)
    row = wide[1:2, 3:9]  # strides[0] is the wide array's, which no row of this layer uses
    copy = np.zeros((1, 6), np.uint8)
    skelvane.CopyLine(row, copy, 0, 0, 5, 0)  # copies nothing between layers of different strides
    np.testing.assert_array_equal(copy, row)


@pytest.mark.parametrize("rows", [0, 255, 257])
def test_a_palette_of_other_than_256_rows_is_refused(tmp_path, rows):
    (tmp_path / "a.pal").write_bytes(bytes(range(256)) * 4)
    palette = np.full((rows, 3), 7, np.uint8)
    with pytest.raises(ValueError, match=rf"^palette: has shape \({rows}, 3\), needs \(256, 3\)$"):
        skelvane.ReadPaletteFile(tmp_path / "a.pal", palette)
    with pytest.raises(ValueError, match="^palette: "):
        skelvane.WritePaletteFile(tmp_path / "b.pal", palette)
    assert (palette == 7).all() and not (tmp_path / "b.pal").exists()


def test_a_read_only_palette_is_refused_and_left_as_it_was(tmp_path):
    (tmp_path / "a.pal").write_bytes(bytes(range(256)) * 4)
    palette = read_only(np.full((256, 3), 7, np.uint8))
    with pytest.raises(ValueError, match="^palette: is read-only$"):
        skelvane.ReadPaletteFile(tmp_path / "a.pal", palette)
    assert (palette == 7).all()


@pytest.mark.parametrize("call,error,message", [
    (lambda: skelvane.DrawLine(np.zeros((4, 4), np.uint8), 2**31, 0, 1, 1, 1), OverflowError, "x0: 2147483648 lies "),
    (lambda: skelvane.FillLayer(np.zeros((4, 4), np.uint8), 4, -2**31 - 1, 1), OverflowError, "height: "),
    (lambda: skelvane.DrawPatternHLine(np.zeros((4, 4), np.uint8), 0, 0, 3, 1, 0x10000), OverflowError,
     "pattern: 65536 lies outside 0 to 65535"),
    (lambda: skelvane.PutPixel(np.zeros((4, 4), np.uint8), 1.0, 1, 1), TypeError, "x: needs an int, not float"),
    (lambda: skelvane.RemapLayer(np.zeros((4, 4), np.uint8), None), TypeError, "flag: needs an int, not NoneType"),
    (lambda: skelvane.PlotProfile(np.zeros((4, 4), np.uint8), np.zeros(3, np.int32), np.arange(2), 1), TypeError,
     "firstX: needs an int, not numpy.ndarray"),
], ids=["beyond-int32", "below-int32", "beyond-a-word", "float", "None", "array-where-no-arrays"])
def test_integers_are_checked_against_what_they_become_by_name(call, error, message):
    with pytest.raises(error, match=f"^{message}"):
        call()


def test_every_routine_of_the_catalogue_is_bound():
    names = skelvane._skelvane._catalogue_names
    assert "DrawRing9" in names and "PathLength" in names
    assert [name for name in names if not callable(getattr(skelvane, name, None))] == []


def test_help_says_what_the_clipped_face_does():
    circle = skelvane.DrawCircle.__doc__
    assert "Sets every pixel of O to colour." in circle  # the routine's own comment
    assert "Clipped, a radius below 1 draws nothing." in circle  # its group's rule for the clipped face
    assert "the square from (cx - r, cy - r)" not in circle  # the unclipped face's precondition
    lists = skelvane.PlotPointList.__doc__
    assert "Clipped, any points are allowed" in lists and "Unclipped" not in lists
    assert "list is an (n, 2) int32 array of x, y, and count its length." in lists
    assert "neither checks nor clips" not in skelvane.BuildCircleQuadrant.__doc__
    assert [name for name in dir(skelvane) if "@pre" in (getattr(skelvane, name).__doc__ or "")] == []
    assert "layer[y, x] is pixel (x, y)" in skelvane.__doc__
