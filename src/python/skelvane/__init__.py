# SPDX-License-Identifier: MIT
"""Skelvane's raster routines over numpy arrays; skelvane.qt shows a layer in PyQt6."""
from ._skelvane import *  # noqa: F401,F403 - the routines keep raster.h's names
from ._skelvane import __doc__, __version__  # noqa: F401
