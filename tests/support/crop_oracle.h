// SPDX-License-Identifier: MIT
// The crop oracle for the clipped routines: a clipped call on a small layer
// must change exactly what the unclipped call changes on a canvas wide enough
// for the whole primitive, cropped to the clip rectangle, and nothing else.
#pragma once

#include <skelvane/raster.h>
#include "test_layer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <sstream>
#include <type_traits>
#include <vector>

// The layer with padX more columns on the left and right and padY more rows
// below and above, the same pixels where the two overlap and random bytes
// around them. Its RowTable is shifted so that it takes the layer's
// coordinates: entry y is row y of the layer for y from -padY to
// height + padY - 1, and x runs from -padX. A routine that counts bytes from
// entry 0 (fills, remaps, scatters) needs padX = 0, which keeps the stride;
// the bytes between the layer's width and its stride come along, as pixels
// of the canvas.
class PaddedCanvas {
 public:
  PaddedCanvas(const TestLayer& layer, int padX, int padY, std::mt19937& random);

  skelvane::RowTable rows() const { return shifted_; }
  std::uint8_t at(int x, int y) const { return shifted_[y][x]; }
  // Entry 0 to the top of the canvas: the bytes a routine counting from entry 0 may reach.
  std::int64_t bytesFromEntry0() const;
  bool guardsIntact() const { return canvas_.guardsIntact(); }

 private:
  TestLayer canvas_;
  std::vector<std::uint8_t*> entries_;
  skelvane::RowTable shifted_;
};

// A layer of random bytes, the bytes between its width and its stride too.
TestLayer RandomLayer(int width, int height, std::mt19937& random);
TestLayer RandomLayer(int width, int height, int stride, std::mt19937& random);

// Whether `after` (the layer after the clipped call, `before` before it) holds
// the canvas's pixels inside `clip` and its own bytes elsewhere (the bytes
// between width and stride among them), with its guards intact. Names the
// first byte that differs.
testing::AssertionResult MatchesCrop(const TestLayer& after, const TestLayer& before, const PaddedCanvas& canvas,
                                     const skelvane::LayerArea& clip);

// The same with the pixels inside `clip` as expected(x, y) makes them.
testing::AssertionResult MatchesInsideClip(const TestLayer& after, const TestLayer& before,
                                           const skelvane::LayerArea& clip,
                                           const std::function<int(int x, int y)>& expected);

// Runs draw(face) twice: on a canvas around a random layer of width x height
// (face a RowTable) and on the layer itself narrowed to `clip` (face a
// skelvane::Layer), and compares the layer with the crop, and what the two
// calls returned (pattern words, accumulators, results), which must print.
template <typename Draw>
testing::AssertionResult ClippedMatchesUnclipped(const TestLayer& before, const skelvane::LayerArea& clip, int padX,
                                                 int padY, std::mt19937& random, Draw draw) {
  TestLayer layer(before);
  PaddedCanvas canvas(before, padX, padY, random);
  const skelvane::Layer view = layer.layer().Narrowed(clip);
  if constexpr (std::is_void_v<decltype(draw(canvas.rows()))>) {
    draw(canvas.rows());
    draw(view);
  } else {
    const auto unclipped = draw(canvas.rows());
    const auto clipped = draw(view);
    if (!(clipped == unclipped)) {
      std::ostringstream out;
      out << "the clipped call left " << testing::PrintToString(clipped) << ", the unclipped call "
          << testing::PrintToString(unclipped);
      return testing::AssertionFailure() << out.str();
    }
  }
  if (!canvas.guardsIntact()) return testing::AssertionFailure() << "the unclipped call left its canvas";
  return MatchesCrop(layer, before, canvas, clip);
}

template <typename Draw>
testing::AssertionResult ClippedMatchesUnclipped(int width, int height, const skelvane::LayerArea& clip, int padX,
                                                 int padY, std::mt19937& random, Draw draw) {
  return ClippedMatchesUnclipped(RandomLayer(width, height, random), clip, padX, padY, random, draw);
}
