// SPDX-License-Identifier: MIT
#include <skelvane/draw_bitmap.h>

#include "prefault.h"
#include "vector_path.h"

#include <QMetaEnum>
#include <QString>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <stdexcept>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace skelvane {

namespace {

using Colors = decltype(ColorPalette::Colors);

// The formats whose pixels are 0xAARRGGBB words: an opaque colour of a palette is
// the same word in each.
bool TakesColourWords(QImage::Format format) {
  return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
         format == QImage::Format_ARGB32_Premultiplied;
}

// Refuses, before anything is written, a canvas whose rows four bytes a pixel would overrun or miscolour.
void CheckCanvas(const char* function, const QImage& canvas) {
  if (canvas.isNull() || TakesColourWords(canvas.format())) return;
  const char* format = QMetaEnum::fromType<QImage::Format>().valueToKey(canvas.format());
  throw std::invalid_argument(
      QStringLiteral("%1: canvas format %2 is not Format_RGB32, Format_ARGB32 or Format_ARGB32_Premultiplied")
          .arg(function, format ? QString(format) : QString::number(canvas.format()))
          .toStdString());
}

// Converts n indices from `source` to the palette's colours at `target`.
void ConvertRow(const std::uint8_t* source, QRgb* target, int n, const Colors& colors) {
  for (int i = 0; i < n; ++i) target[i] = colors[source[i]];
}

// Offsets into a bitmap, from first up to end (none when end <= first).
struct Span {
  int first, end;
};

// The part of `length` pixels placed at `at` that falls on a canvas `extent`
// pixels long, as offsets from the first of them. In 64 bits, so that any
// position is safe: at INT_MIN, -at would not fit in an int.
Span OnCanvas(int at, int length, int extent) {
  const std::int64_t first = std::max<std::int64_t>(0, -std::int64_t{at});
  const std::int64_t end = std::min<std::int64_t>(length, std::int64_t{extent} - at);
  return first < end ? Span{static_cast<int>(first), static_cast<int>(end)} : Span{0, 0};
}

// Display row `row` (from the top) is block row height - 1 - row.
std::size_t BlockRowOffset(const IndexedBitmap& bitmap, int row) {
  return static_cast<std::size_t>(bitmap.Height() - 1 - row) * bitmap.Width();
}

std::uint64_t Word(const std::uint8_t* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// Whether the n bytes from a and from b are equal, eight at a time.
bool SameBytes(const std::uint8_t* a, const std::uint8_t* b, int n) {
  std::uint64_t differences = 0;
  int i = 0;
  for (; i + 8 <= n; i += 8) differences |= Word(a + i) ^ Word(b + i);
  return differences == 0 && std::equal(a + i, a + n, b + i);
}

// Writes the n bytes from `from` to `to` complemented, eight at a time.
void CopyComplemented(const std::uint8_t* from, std::uint8_t* to, std::size_t n) {
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const std::uint64_t word = ~Word(from + i);
    std::memcpy(to + i, &word, sizeof word);
  }
  for (; i < n; ++i) to[i] = static_cast<std::uint8_t>(~from[i]);
}

// The bounding rectangle of the runs drawn, grown run by run. (A region of
// several rectangles would fit a sweep's wedge closer, but repainting one costs
// Qt more than the pixels it spares.)
class Bounds {
 public:
  void Add(int left, int right, int row) {
    left_ = std::min(left_, left);
    right_ = std::max(right_, right);
    top_ = std::min(top_, row);
    bottom_ = std::max(bottom_, row);
  }
  QRect Rect() const { return bottom_ < 0 ? QRect() : QRect(QPoint(left_, top_), QPoint(right_, bottom_)); }

 private:
  int left_ = INT_MAX, right_ = -1, top_ = INT_MAX, bottom_ = -1;
};

// An area of at most this many rows (a box along a line) is prefetched.
constexpr int ShortAreaRows = 16;

// Asks for the first line of each row of a short area in the block, `shown` and
// the picture, in the order the row loop takes them. In a large layer each row
// lies on a page of its own: its lines then come from memory together, not row by row.
void PrefetchRows(const IndexedBitmap& bitmap, const std::uint8_t* shown, std::uint8_t* picture,
                  qsizetype bytesPerLine, QRect area) {
  if (area.height() > ShortAreaRows) return;
  for (int row = area.bottom(); row >= area.top(); --row) {
    const std::size_t offset = BlockRowOffset(bitmap, row) + static_cast<std::size_t>(area.left());
    __builtin_prefetch(bitmap.Pixels() + offset);
    __builtin_prefetch(shown + offset, 1);
    __builtin_prefetch(picture + row * bytesPerLine + area.left() * qsizetype{4}, 1);
  }
}

// The row loop of DrawBitmapChanges over runs of Runs::Length pixels from the
// start of each row, each cut to `area`: a part whose indices are as shown is
// skipped, any other is converted and recorded as shown. Cutting keeps a narrow
// area (a box along a line) from converting and touching a whole run a row.
//
// The rows go bottom up, in the order of the block and of `shown`: with the
// picture streamed, reading a 4096-pixel layer against that order took a quarter
// to a third longer.
//
// The runs come by value, so that their tables stay in registers: the stores
// through byte pointers could otherwise change a table in memory, and every run
// would load it again.
template <class Runs>
[[gnu::always_inline]] inline QRect DrawChangedRuns(QImage& canvas, const IndexedBitmap& bitmap, std::uint8_t* shown,
                                                    QRect area, const Runs runs) {
  Bounds bounds;
  std::uint8_t* const picture = canvas.bits();  // once: scanLine checks for sharing on every call
  const qsizetype bytesPerLine = canvas.bytesPerLine();
  PrefetchRows(bitmap, shown, picture, bytesPerLine, area);
  // The whole runs, from wholeFrom to wholeTo, have a loop of their own: their
  // length is a constant, so no run is clamped and their loads and stores need
  // no masks. A run cut by the area's edges goes before or after them.
  constexpr int Length = Runs::Length;
  const int left = area.left(), end = area.right() + 1;
  const int wholeFrom = std::min((left + Length - 1) / Length * Length, end);
  const int wholeTo = std::max(end / Length * Length, wholeFrom);
  for (int row = area.bottom(); row >= area.top(); --row) {
    const std::size_t offset = BlockRowOffset(bitmap, row);
    const std::uint8_t* source = bitmap.Pixels() + offset;
    std::uint8_t* was = shown + offset;
    auto* target = reinterpret_cast<QRgb*>(picture + row * bytesPerLine);
    int first = -1, last = -1;  // the row's changed pixels
    const auto showRun = [&](int from, int n) {
      if (!runs.Show(source + from, was + from, target + from, n)) return;
      if (first < 0) first = from;
      last = from + n - 1;
    };
    if (left < wholeFrom) showRun(left, wholeFrom - left);  // cut by the left edge, or by both
    for (int x = wholeFrom; x < wholeTo; x += Length) showRun(x, Length);
    if (wholeTo < end) showRun(wholeTo, end - wholeTo);
    if (first >= 0) bounds.Add(first, last, row);
  }
  return bounds.Rect();
}

// Runs of eight, compared as one word and converted pixel by pixel: for every processor.
struct WordRuns {
  static constexpr int Length = 8;
  const Colors& colors;

  // Converts n pixels of `source` to `target` and records them in `was`, unless
  // they are as shown there; returns whether they were not.
  bool Show(const std::uint8_t* source, std::uint8_t* was, QRgb* target, int n) const {
    if (SameBytes(source, was, n)) return false;
    ConvertRow(source, target, n, colors);
    std::memcpy(was, source, static_cast<std::size_t>(n));
    return true;
  }
};

#if defined(__x86_64__)
// Runs of 64 pixels in 64-byte vectors, where the processor has byte permutes
// (AVX-512 VBMI): the colour table is held as three byte planes, blue, green
// and red, of 256 bytes each, and a permute across two vectors looks up 64
// indices in half a plane at once.
using Bytes64 = std::uint8_t __attribute__((vector_size(64)));

using Plane = std::array<Bytes64, 4>;

// Unpacking bytes and then words interleaves the planes within each 16-byte
// lane: position 16 L + 4 k + j of the vectors becomes pixel 4 L + j of the
// k-th 16 pixels written. So the indices are first placed in that order: position
// 16 L + 4 k + j takes the index of pixel 16 k + 4 L + j.
constexpr std::array<std::uint8_t, 64> BuildUnpackOrder() {
  std::array<std::uint8_t, 64> order{};
  for (int lane = 0; lane < 4; ++lane)
    for (int k = 0; k < 4; ++k)
      for (int j = 0; j < 4; ++j) order[16 * lane + 4 * k + j] = static_cast<std::uint8_t>(16 * k + 4 * lane + j);
  return order;
}
constexpr std::array<std::uint8_t, 64> UnpackOrder = BuildUnpackOrder();
// Position 17 (lane 1, k 0, j 1) holds pixel 5; position 4 (lane 0, k 1) pixel 16.
static_assert(UnpackOrder[17] == 5 && UnpackOrder[4] == 16 && UnpackOrder[63] == 63);

// Every function that holds a 64-byte vector or a VBMI intrinsic carries the
// VBMI function's own target: clang refuses to pass vectors or inline across a
// difference of target, GCC to inline intrinsics into a generic function.
// None is forced inline, since the row loop they are called from is generic;
// flatten puts them all into the VBMI function's loop.
#define SKELVANE_VBMI [[gnu::target("avx512bw,avx512vbmi")]]

SKELVANE_VBMI inline Bytes64 LoadBytes(const void* p) {
  Bytes64 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// The first n of 64 lanes (a run cut by the area or the canvas's edge is
// shorter): masked loads and stores touch no byte past them.
std::uint64_t FirstLanes(int n) { return n >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1; }

// The bytes of `lanes` from p, zero elsewhere. Whole vectors go plain: on AMD
// Zen a masked store is not a full-line write, and converting a large layer
// that way took half as long again.
SKELVANE_VBMI inline __m512i LoadLanes(const void* p, std::uint64_t lanes) {
  return ~lanes == 0 ? _mm512_loadu_si512(p) : _mm512_maskz_loadu_epi8(lanes, p);
}

SKELVANE_VBMI inline void StoreLanes(void* p, std::uint64_t lanes, __m512i bytes) {
  if (~lanes == 0) return _mm512_storeu_si512(p, bytes);
  _mm512_mask_storeu_epi8(p, lanes, bytes);
}

// Streams: whole runs go to the picture past the caches, in whole lines.
template <bool Streams>
struct PermuteRuns {
  static constexpr int Length = 64;
  Plane blue, green, red;

  SKELVANE_VBMI explicit PermuteRuns(const Colors& table) {
    std::array<std::uint8_t, 256> planes[3];
    for (int i = 0; i < 256; ++i)
      for (int c = 0; c < 3; ++c) planes[c][i] = static_cast<std::uint8_t>(table[i] >> (8 * c));
    for (int part = 0; part < 4; ++part) {
      blue[part] = LoadBytes(planes[0].data() + 64 * part);
      green[part] = LoadBytes(planes[1].data() + 64 * part);
      red[part] = LoadBytes(planes[2].data() + 64 * part);
    }
  }

  // As WordRuns::Show. The indices are loaded once, for the comparison, the
  // conversion and the record.
  SKELVANE_VBMI bool Show(const std::uint8_t* source, std::uint8_t* was, QRgb* target, int n) const {
    const std::uint64_t lanes = FirstLanes(n);
    const __m512i indices = LoadLanes(source, lanes);
    if (_mm512_mask_cmpneq_epi8_mask(lanes, indices, LoadLanes(was, lanes)) == 0) return false;
    Convert(indices, target, n);
    StoreLanes(was, lanes, indices);
    return true;
  }

  // Indices with the top bit set are looked up in the plane's upper half, then
  // the others, still as they were, in the lower.
  SKELVANE_VBMI static __m512i LookUp(const Plane& plane, __m512i index, __mmask64 upper) {
    const __m512i half = _mm512_mask2_permutex2var_epi8(__m512i(plane[2]), index, upper, __m512i(plane[3]));
    return _mm512_mask2_permutex2var_epi8(__m512i(plane[0]), half, ~upper, __m512i(plane[1]));
  }

  // The first n of `indices` to the picture, four bytes a pixel.
  SKELVANE_VBMI void Convert(__m512i indices, QRgb* target, int n) const {
    const __m512i order = __m512i(LoadBytes(UnpackOrder.data()));
    const __m512i index = _mm512_maskz_permutexvar_epi8(~__mmask64{0}, order, indices);
    const __mmask64 upper = _mm512_movepi8_mask(index);
    const __m512i b = LookUp(blue, index, upper), g = LookUp(green, index, upper);
    const __m512i r = LookUp(red, index, upper), opaque = _mm512_set1_epi8(-1);
    const __m512i blueGreen[2] = {_mm512_unpacklo_epi8(b, g), _mm512_unpackhi_epi8(b, g)};
    const __m512i redAlpha[2] = {_mm512_unpacklo_epi8(r, opaque), _mm512_unpackhi_epi8(r, opaque)};
    for (int half = 0; half < 2; ++half) {
      StoreQuarter(target, 2 * half, n, _mm512_unpacklo_epi16(blueGreen[half], redAlpha[half]));
      StoreQuarter(target, 2 * half + 1, n, _mm512_unpackhi_epi16(blueGreen[half], redAlpha[half]));
    }
  }

  // Pixels 16 q to 16 q + 15 of a run of n, as far as the run reaches: four bytes
  // each. A quarter the run does not reach is not stored at all: a masked store
  // of no lanes still takes its time (a row of 400 ends in a run of 16, which stored three).
  SKELVANE_VBMI static void StoreQuarter(QRgb* target, int q, int n, __m512i pixels) {
    if constexpr (Streams)
      if (n == Length) return _mm512_stream_si512(reinterpret_cast<__m512i*>(target + 16 * q), pixels);
    if (n <= 16 * q) return;
    StoreLanes(target + 16 * q, FirstLanes(4 * std::min(n - 16 * q, 16)), pixels);
  }
};

// A change of at least this many picture bytes is streamed: it is more than the
// caches near a core hold, and a line written through them is first read from memory.
constexpr qsizetype StreamedBytes = qsizetype{8} << 20;

// Whether a change of `area` is streamed to the canvas, which takes rows that
// start on cache lines. bits() detaches a shared canvas first, so the alignment
// is that of the block to be written.
bool StreamsTo(QImage& canvas, QRect area) {
  const bool linesAligned = reinterpret_cast<std::uintptr_t>(canvas.bits()) % 64 == 0 && canvas.bytesPerLine() % 64 == 0;
  return linesAligned && qsizetype{area.width()} * area.height() * 4 >= StreamedBytes;
}

SKELVANE_VBMI [[gnu::flatten]] QRect DrawChangedRunsVbmi(QImage& canvas, const IndexedBitmap& bitmap,
                                                         std::uint8_t* shown, QRect area) {
  const Colors& colors = bitmap.Palette().Colors;
  if (!StreamsTo(canvas, area)) return DrawChangedRuns(canvas, bitmap, shown, area, PermuteRuns<false>(colors));
  const QRect drawn = DrawChangedRuns(canvas, bitmap, shown, area, PermuteRuns<true>(colors));
  _mm_sfence();  // streamed lines are ordered before what follows, as other stores are
  return drawn;
}
#undef SKELVANE_VBMI
#endif

// Whether DrawBitmapChanges takes the 64-pixel runs of byte permutes; every
// other path takes the word runs.
bool HasBytePermutes() { return vector_path::ChosenPath() == vector_path::Path::Avx512Vbmi; }

}  // namespace

void DrawBitmap(QImage& canvas, int x, int y, const IndexedBitmap& bitmap) {
  CheckCanvas("DrawBitmap", canvas);
  const Span columns = OnCanvas(x, bitmap.Width(), canvas.width());
  const Span rows = OnCanvas(y, bitmap.Height(), canvas.height());
  if (columns.first == columns.end) return;
  // Both rows are indexed from their first pixel on the canvas: x + columns.first
  // and y + row are canvas coordinates, so they neither overflow nor go negative.
  for (int row = rows.first; row < rows.end; ++row) {
    ConvertRow(bitmap.Pixels() + BlockRowOffset(bitmap, row) + columns.first,
               reinterpret_cast<QRgb*>(canvas.scanLine(y + row)) + (x + columns.first), columns.end - columns.first,
               bitmap.Palette().Colors);
  }
}

QRect DrawBitmapChanges(QImage& canvas, const IndexedBitmap& bitmap, std::vector<std::uint8_t>& shown, QRect area) {
  CheckCanvas("DrawBitmapChanges", canvas);
  const QRect whole = QRect(0, 0, bitmap.Width(), bitmap.Height()) & canvas.rect();
  const std::size_t size = static_cast<std::size_t>(bitmap.Width()) * bitmap.Height();
  if (shown.size() == size) {
    area = area.isEmpty() ? QRect() : area & whole;  // & would turn an inverted rectangle the right way round
  } else {
    // Nothing shown yet: a record that differs from the block in every index has
    // the runs below convert all of it, in vectors where DrawBitmap goes pixel by pixel.
    ReservePrefaulted(shown, size);
    shown.resize(size);
    CopyComplemented(bitmap.Pixels(), shown.data(), size);
    area = whole;
  }
#if defined(__x86_64__)
  if (HasBytePermutes()) return DrawChangedRunsVbmi(canvas, bitmap, shown.data(), area);
#endif
  return DrawChangedRuns(canvas, bitmap, shown.data(), area, WordRuns{bitmap.Palette().Colors});
}

const char* DrawBitmapChangesPath() {
  return vector_path::Name(HasBytePermutes() ? vector_path::Path::Avx512Vbmi : vector_path::Path::Generic);
}

}  // namespace skelvane
