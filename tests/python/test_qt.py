# SPDX-License-Identifier: MIT
"""skelvane.qt: a QImage over the layer's bytes, shown with y upward."""
import gc
import weakref

import numpy as np
import pytest
from PyQt6 import QtGui

from skelvane.qt import display_image, layer_image

PALETTE = np.stack([np.arange(256), 255 - np.arange(256), np.full(256, 7)], axis=1).astype(np.uint8)


@pytest.fixture(scope="module")
def application():
    return QtGui.QGuiApplication.instance() or QtGui.QGuiApplication([])


def test_layer_image_shares_the_layers_bytes(application):
    canvas = np.zeros((6, 8), dtype=np.uint8)
    layer = canvas[1:5, 2:7]
    image = layer_image(layer, PALETTE)
    assert image.format() == QtGui.QImage.Format.Format_Indexed8
    assert int(image.constBits()) == layer.ctypes.data and image.bytesPerLine() == layer.strides[0]
    layer[0, 0] = 9
    assert image.pixelIndex(0, 0) == 9


def test_layer_image_keeps_its_layer_alive(application):
    layer = np.full((4, 5), 9, dtype=np.uint8)
    alive = weakref.ref(layer)
    image = layer_image(layer, PALETTE)
    del layer
    gc.collect()
    assert alive() is not None and image.pixelIndex(4, 3) == 9
    del image
    gc.collect()
    assert alive() is None


def test_display_image_shows_row_zero_at_the_bottom_in_the_palettes_colours(application):
    layer = np.zeros((4, 5), dtype=np.uint8)
    layer[0, 1] = 200
    image = display_image(layer, PALETTE)
    del layer
    assert image.pixel(1, 3) == 0xFF000000 | 200 << 16 | 55 << 8 | 7
    assert image.pixel(1, 0) == 0xFF000000 | 0 << 16 | 255 << 8 | 7
