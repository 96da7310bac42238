# SPDX-License-Identifier: MIT
"""Shows a skelvane layer in PyQt6.

A layer's row 0 is its bottom row (y upward), while a QImage's row 0 is its top,
so a layer is shown mirrored top to bottom: display_image() makes that picture.
"""
from PyQt6.QtCore import QPoint
from PyQt6.QtGui import QImage, QPainter
from PyQt6.QtWidgets import QWidget


def colour_table(palette):
    """The QImage colour table (256 ints 0xFFRRGGBB) of a (256, 3) uint8 palette."""
    return [0xFF000000 | r << 16 | g << 8 | b for r, g, b in palette.tolist()]


def layer_image(layer, palette):
    """A Format_Indexed8 QImage over the layer's own bytes (no copy), rows as
    stored: the layer's bottom row comes first. The image keeps the layer alive;
    a C++ copy of it (QImage(image), a QPixmap) does not, so copy() it to keep it
    past the layer."""
    height, width = layer.shape
    image = QImage(layer.ctypes.data, width, height, layer.strides[0], QImage.Format.Format_Indexed8)
    image.setColorTable(colour_table(palette))
    image.layer = layer  # Qt does not own the bytes: the array must outlive the image
    return image


def display_image(layer, palette):
    """The layer as displayed, y upward: an image of its own, independent of the layer."""
    return layer_image(layer, palette).mirrored(False, True)


class LayerView(QWidget):
    """A widget showing a layer in a palette at its natural size. Call update()
    after drawing into the layer."""

    def __init__(self, layer, palette, parent=None):
        super().__init__(parent)
        self.layer, self.palette = layer, palette
        self.setFixedSize(layer.shape[1], layer.shape[0])

    def paintEvent(self, event):
        painter = QPainter(self)
        painter.drawImage(QPoint(0, 0), display_image(self.layer, self.palette))
        painter.end()
