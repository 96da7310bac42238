#include "octant.h"
#include "expects.h"
#include "raster.h"

#include <cstddef>
#include <cstring>
#include <initializer_list>

namespace skelvane {

namespace {

std::uint8_t Low8(std::int32_t colour) { return static_cast<std::uint8_t>(colour); }

auto StoreOf(std::int32_t colour) {
  return [value = Low8(colour)](std::uint8_t* p) { *p = value; };
}

// A change of x and y by at most one each, as address offsets: x grows by
// `sideways` bytes (+1, -1 or 0) and y by `up` bytes (+stride, -stride or 0).
struct PixelMove {
  std::ptrdiff_t sideways;
  std::ptrdiff_t up;
};

// The pixels (cx - x, cy + y), (cx + x, cy + y), (cx - x, cy - y), (cx + x, cy - y).
// At x = 0 or y = 0 two of them coincide.
struct MirrorPixels {
  std::uint8_t* upLeft;
  std::uint8_t* upRight;
  std::uint8_t* downLeft;
  std::uint8_t* downRight;

  void move(PixelMove m) {
    upLeft += m.up - m.sideways;
    upRight += m.up + m.sideways;
    downLeft -= m.up + m.sideways;
    downRight += m.sideways - m.up;
  }

  std::ptrdiff_t width() const { return upRight - upLeft; }  // 2x
};

// One pass over the octant sequence of radius r about (cx, cy), keeping
// MirrorPixels at the mirror images of its current point (a, b). The first pass
// takes (a, b) as the offset (x, y) and visits every point; the second takes it
// as (y, x) and stops before a last point on the diagonal, which the first
// pass's pixels already hold.
class OctantPass {
 public:
  static OctantPass First(RowTable rows, std::int32_t cx, std::int32_t cy, std::int32_t r) {
    const std::ptrdiff_t stride = rows[1] - rows[0];
    std::uint8_t* const centre = rows[cy] + cx;
    return OctantPass(r, {centre - r, centre + r, centre - r, centre + r}, {0, stride}, {-1, 0}, 0);
  }

  static OctantPass Second(RowTable rows, std::int32_t cx, std::int32_t cy, std::int32_t r) {
    const std::ptrdiff_t stride = rows[1] - rows[0];
    std::uint8_t* const centre = rows[cy] + cx;
    const std::ptrdiff_t top = r * stride;
    return OctantPass(r, {centre + top, centre + top, centre - top, centre - top}, {1, 0}, {0, -stride}, 1);
  }

  bool inPass() const { return octant_.a - octant_.b >= minGap_; }
  bool fallsNext() const { return octant_.fallsNext(); }
  const MirrorPixels& pixels() const { return pixels_; }

  // Steps to the next point; true when a fell by one.
  bool advance() {
    const bool fell = octant_.step();
    pixels_.move(bRises_);
    if (fell) pixels_.move(aFalls_);
    return fell;
  }

 private:
  OctantPass(std::int32_t r, MirrorPixels start, PixelMove bRises, PixelMove aFalls, std::int32_t minGap)
      : octant_(r), pixels_(start), bRises_(bRises), aFalls_(aFalls), minGap_(minGap) {}

  OctantStepper octant_;
  MirrorPixels pixels_;
  PixelMove bRises_;
  PixelMove aFalls_;
  std::int32_t minGap_;  // the smallest a - b visited
};

template <typename Plot>
void PlotMirrors(const MirrorPixels& m, Plot plot) {
  plot(m.upLeft);
  plot(m.upRight);
  plot(m.downLeft);
  plot(m.downRight);
}

template <typename Plot>
void PlotPass(OctantPass pass, Plot plot) {
  for (; pass.inPass(); pass.advance()) PlotMirrors(pass.pixels(), plot);
}

// Writes n pixels from p on: colour in 32-bit stores as FillLayer writes, then the
// last one to three pixels one by one.
void FillRun(std::uint8_t* p, std::ptrdiff_t n, std::int32_t colour) {
  const std::uint32_t quad = Low8(colour) * 0x01010101u;
  for (; n >= 4; n -= 4, p += 4) std::memcpy(p, &quad, 4);
  for (; n > 0; --n) *p++ = Low8(colour);
}

// Both rows from cx - x to cx + x.
void FillRows(const MirrorPixels& m, std::int32_t colour) {
  FillRun(m.upLeft, m.width() + 1, colour);
  FillRun(m.downLeft, m.width() + 1, colour);
}

// Both rows: fill from cx - x to cx + x - 1, then border at cx - x and cx + x.
void FillBorderedRows(const MirrorPixels& m, std::int32_t border, std::int32_t fill) {
  FillRun(m.upLeft, m.width(), fill);
  FillRun(m.downLeft, m.width(), fill);
  PlotMirrors(m, StoreOf(border));
}

}  // namespace

void DrawCircle(RowTable rows, std::int32_t cx, std::int32_t cy, std::int32_t r, std::int32_t colour) {
  RASTER_EXPECTS(r >= 1);
  PlotPass(OctantPass::First(rows, cx, cy, r), StoreOf(colour));
  PlotPass(OctantPass::Second(rows, cx, cy, r), StoreOf(colour));
}

void XorCircle(RowTable rows, std::int32_t cx, std::int32_t cy, std::int32_t r, std::int32_t value) {
  RASTER_EXPECTS(r >= 1);
  const auto flip = [value](std::uint8_t* p) { *p ^= Low8(value); };
  for (const OctantPass& pass : {OctantPass::First(rows, cx, cy, r), OctantPass::Second(rows, cx, cy, r)}) {
    // Each pass meets its two axis pixels twice; a third flip leaves them flipped once.
    flip(pass.pixels().upLeft);
    flip(pass.pixels().downRight);
    PlotPass(pass, flip);
  }
}

void FillDisc(RowTable rows, std::int32_t cx, std::int32_t cy, std::int32_t r, std::int32_t colour) {
  RASTER_EXPECTS(r >= 1);
  for (OctantPass pass = OctantPass::First(rows, cx, cy, r); pass.inPass(); pass.advance())
    FillRows(pass.pixels(), colour);
  // The rows far from the centre, each once: at the last point before a falls its run is widest.
  for (OctantPass pass = OctantPass::Second(rows, cx, cy, r); pass.inPass(); pass.advance())
    if (pass.fallsNext()) FillRows(pass.pixels(), colour);
}

void FillDiscBordered(RowTable rows, std::int32_t cx, std::int32_t cy, std::int32_t r, std::int32_t border,
                      std::int32_t fill) {
  RASTER_EXPECTS(r >= 1);
  for (OctantPass pass = OctantPass::First(rows, cx, cy, r); pass.inPass(); pass.advance())
    FillBorderedRows(pass.pixels(), border, fill);
  // Far rows: the whole outline run is border; when a falls, the new row's inside is
  // filled between its innermost outline pixels, also when that fall ends the pass.
  for (OctantPass pass = OctantPass::Second(rows, cx, cy, r); pass.inPass();) {
    PlotMirrors(pass.pixels(), StoreOf(border));
    if (pass.advance()) FillBorderedRows(pass.pixels(), border, fill);
  }
}

}  // namespace skelvane
