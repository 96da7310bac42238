// SPDX-License-Identifier: MIT
// The gallery: every family of raster routines drawn into a TXImage3 layer, a
// tile per routine shown, scaled up without smoothing and labelled with a Canvas.
//   gallery PALETTE_FILE OUTPUT_PNG     (the program's palette is data/geo4.pal)
#include <skelvane/canvas.h>
#include <skelvane/draw_bitmap.h>
#include <skelvane/raster.h>
#include <skelvane/ximage3.h>

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

namespace {

namespace sk = skelvane;

// Indices of data/geo4.pal: fixed colours below 16, which no decay changes, and
// each elevation band at full brightness (band * 32 + 31), so that fades show.
enum Colour : std::int32_t {
  PageGrey = 1,
  Magenta = 2,
  Cyan = 3,
  LabelGrey = 13,
  Teal = 63,
  Green = 95,
  Lime = 127,
  Yellow = 159,
  Orange = 191,
  Brown = 223,
  Snow = 255,
};

constexpr std::int32_t Layer = 0;
constexpr int Scale = 3;  // layer pixels to picture pixels, nearest neighbour
constexpr int PageWidth = 1120;
constexpr int Margin = 20;
constexpr int SectionGap = 28;
constexpr int CellGap = 14;
constexpr int LabelGap = 4;  // between a tile and its name, and under a title

constexpr sk::FontDescription TitleFont{.Height = -15, .Weight = 700, .FaceName = sk::MakeFaceName("DejaVu Sans")};
constexpr sk::FontDescription NameFont = sk::DefaultCanvasFont;

using Drawing = std::function<void(sk::RowTable)>;

struct Sample {
  QString name;
  Drawing draw;
};

// Tiles of one size (in layer pixels, as ResizeBmp makes them: width a
// multiple of 8, height of 2) in a grid of `columns` under a title.
struct Section {
  QString title;
  QSize tile;
  int columns;
  std::vector<Sample> samples;
};

// The routines neither clip nor fill rectangles: rows of DrawHLine.
void FillRectangle(sk::RowTable rows, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                   std::int32_t colour) {
  for (std::int32_t row = y; row < y + height; ++row) sk::DrawHLine(rows, x, row, x + width - 1, colour);
}

// ---- Circles and discs ----

constexpr QSize CircleTile(32, 32);
constexpr std::int32_t CircleCentre = 16;

void DrawCircles(sk::RowTable rows) {
  constexpr std::array<std::array<std::int32_t, 2>, 4> Rings{{{15, Cyan}, {11, Lime}, {7, Yellow}, {3, Magenta}}};
  for (const auto& [radius, colour] : Rings) sk::DrawCircle(rows, CircleCentre, CircleCentre, radius, colour);
}

// Green on black, and over the snow half the dim base of another band: Snow ^ Green = 160.
void DrawXorCircles(sk::RowTable rows) {
  FillRectangle(rows, 0, 0, CircleCentre, CircleTile.height(), Snow);
  for (std::int32_t radius : {14, 8}) sk::XorCircle(rows, CircleCentre, CircleCentre, radius, Green);
}

void DrawDiscs(sk::RowTable rows) {
  constexpr std::array<std::array<std::int32_t, 2>, 4> Discs{{{14, Teal}, {10, Green}, {6, Lime}, {2, Yellow}}};
  for (const auto& [radius, colour] : Discs) sk::FillDisc(rows, CircleCentre, CircleCentre, radius, colour);
}

void DrawBorderedDiscs(sk::RowTable rows) {
  sk::FillDiscBordered(rows, CircleCentre, CircleCentre, 14, Cyan, Teal);
  sk::FillDiscBordered(rows, CircleCentre, CircleCentre, 6, Magenta, Orange);
}

// The same discs through the tile's view narrowed to a rectangle: of each, the
// pixels inside it, as the unclipped routine draws them.
void DrawClippedDiscs(sk::RowTable rows) {
  const sk::Layer narrowed = sk::Layer(rows, CircleTile.width(), CircleTile.height()).Narrowed({5, 9, 26, 22});
  sk::FillDiscBordered(narrowed, CircleCentre, CircleCentre, 14, Cyan, Teal);
  sk::FillDiscBordered(narrowed, CircleCentre, CircleCentre, 6, Magenta, Orange);
}

Section Circles() {
  return {"Circles and discs",
          CircleTile,
          5,
          {{"DrawCircle", DrawCircles},
           {"XorCircle", DrawXorCircles},
           {"FillDisc", DrawDiscs},
           {"FillDiscBordered", DrawBorderedDiscs},
           {"clipped to a rectangle", DrawClippedDiscs}}};
}

// ---- Markers ----

constexpr QSize MarkerTile(16, 16);

using Stamp = std::function<void(sk::RowTable, std::int32_t x, std::int32_t y)>;

Stamp InColour(void (*marker)(sk::RowTable, std::int32_t, std::int32_t, std::int32_t), std::int32_t colour) {
  return [=](sk::RowTable rows, std::int32_t x, std::int32_t y) { marker(rows, x, y, colour); };
}

Stamp InColours(void (*marker)(sk::RowTable, std::int32_t, std::int32_t, std::int32_t, std::int32_t),
                std::int32_t colour, std::int32_t inside) {
  return [=](sk::RowTable rows, std::int32_t x, std::int32_t y) { marker(rows, x, y, colour, inside); };
}

// Each marker keeps its own anchor: its size x size box starts `anchor` pixels
// left of and below (x, y). The box goes in the middle of the tile.
Sample Marker(const QString& name, std::int32_t size, std::int32_t anchor, const Stamp& stamp) {
  return {name, [=](sk::RowTable rows) {
            const std::int32_t at = (MarkerTile.width() - size) / 2 + anchor;
            stamp(rows, at, at);
          }};
}

Section Markers() {
  return {"Markers",
          MarkerTile,
          6,
          {Marker("DrawRing3", 3, 2, InColour(sk::DrawRing3, Cyan)),
           Marker("DrawRing4", 4, 1, InColour(sk::DrawRing4, Cyan)),
           Marker("DrawRing5", 5, 2, InColour(sk::DrawRing5, Cyan)),
           Marker("DrawRing7", 7, 3, InColour(sk::DrawRing7, Cyan)),
           Marker("DrawRing9", 9, 4, InColour(sk::DrawRing9, Cyan)),
           Marker("DrawPlus", 3, 1, InColour(sk::DrawPlus, Magenta)),
           Marker("DrawFilledRing3", 3, 2, InColours(sk::DrawFilledRing3, Snow, Orange)),
           Marker("DrawFilledRing4", 4, 1, InColours(sk::DrawFilledRing4, Snow, Orange)),
           Marker("DrawFilledRing5", 5, 2, InColours(sk::DrawFilledRing5, Snow, Orange)),
           Marker("DrawFilledRing7", 7, 3, InColours(sk::DrawFilledRing7, Snow, Orange)),
           Marker("DrawDot3", 3, 1, InColour(sk::DrawDot3, Magenta)),
           Marker("DrawBlock2", 2, 0, InColour(sk::DrawBlock2, Lime)),
           Marker("DrawBlock4", 4, 0, InColour(sk::DrawBlock4, Lime)),
           Marker("DrawBlock6", 6, 0, InColour(sk::DrawBlock6, Lime)),
           Marker("DrawRoundBlock4", 4, 0, InColour(sk::DrawRoundBlock4, Yellow)),
           Marker("DrawRoundBlock5", 5, 0, InColour(sk::DrawRoundBlock5, Yellow)),
           Marker("DrawRoundBlock6", 6, 0, InColour(sk::DrawRoundBlock6, Yellow))}};
}

// ---- Pattern and gradient lines ----

constexpr QSize LineTile(48, 24);

struct Dash {
  std::uint16_t pattern;  // bit 0 first
  std::int32_t colour;
};

// Dots, short and long dashes, dash-dot.
constexpr std::array<Dash, 6> Dashes{
    {{0x5555, Snow}, {0x3333, Yellow}, {0x0F0F, Cyan}, {0x00FF, Lime}, {0x18FF, Orange}, {0x1111, Magenta}}};

void DrawPatternRows(sk::RowTable rows) {
  for (std::size_t i = 0; i < Dashes.size(); ++i) {
    std::uint16_t pattern = Dashes[i].pattern;
    const auto y = static_cast<std::int32_t>(LineTile.height() - 3 - 4 * i);  // from the top down
    sk::DrawPatternHLine(rows, 2, y, LineTile.width() - 3, Dashes[i].colour, &pattern);
  }
}

void DrawPatternColumns(sk::RowTable rows) {
  for (std::size_t i = 0; i < Dashes.size(); ++i) {
    std::uint16_t pattern = Dashes[i].pattern;
    const auto x = static_cast<std::int32_t>(4 + 8 * i);  // from the left
    sk::DrawPatternVLine(rows, x, 1, LineTile.height() - 2, Dashes[i].colour, &pattern);
  }
}

// Each band from its base (the dimmest glow) up to full brightness.
void DrawBandRamps(sk::RowTable rows) {
  for (std::int32_t band = 1; band < 8; ++band) {
    const std::int32_t top = LineTile.height() - 3 * band;  // band 1 on top
    for (std::int32_t y : {top, top - 1})
      sk::DrawGradientHLine(rows, 2, y, LineTile.width() - 3, 32 * band, 32 * band + 31);
  }
}

Section Lines() {
  return {"Pattern and gradient lines",
          LineTile,
          3,
          {{"DrawPatternHLine", DrawPatternRows},
           {"DrawPatternVLine", DrawPatternColumns},
           {"DrawGradientHLine", DrawBandRamps}}};
}

// ---- Dashed point lists ----

constexpr QSize DashedTile(48, 48);
constexpr std::int32_t DashedCentre = 24;

// The ring of radius r about (cx, cy) as a path; the circle tables hold offsets.
std::vector<sk::Point> CirclePath(std::int32_t cx, std::int32_t cy, std::int32_t r) {
  std::vector<sk::Point> quadrant(sk::QuadrantPointCount(r));
  std::int32_t count = 0;
  sk::BuildCircleQuadrant(r, quadrant.data(), &count);
  std::vector<sk::Point> ring(4 * count - 3);
  sk::MirrorCircleQuadrant(quadrant.data(), ring.data(), count);
  for (sk::Point& p : ring) p = {cx + p.x, cy + p.y};
  return ring;
}

// Plain function pointers: the target type picks the unclipped overload of each routine.
using DashedPlot = void (*)(sk::RowTable, const sk::Point* const* list, std::int32_t count, std::int32_t colour,
                            std::uint16_t* pattern, std::uint16_t* accumulator);

void DrawDashedRings(sk::RowTable rows, DashedPlot plot) {
  constexpr std::array<std::int32_t, 3> Radii{22, 15, 8};
  for (std::size_t i = 0; i < Radii.size(); ++i) {
    const std::vector<sk::Point> path = CirclePath(DashedCentre, DashedCentre, Radii[i]);
    std::vector<const sk::Point*> list;
    for (const sk::Point& p : path) list.push_back(&p);
    const Dash& dash = Dashes[2 - i];  // long dashes outside, dots inside
    std::uint16_t pattern = dash.pattern;
    std::uint16_t accumulator = 0;
    plot(rows, list.data(), static_cast<std::int32_t>(list.size()), dash.colour, &pattern, &accumulator);
  }
}

// Stretches each gap about fourfold.
constexpr std::uint16_t GapStep = 0x4000;

Section DashedPointLists() {
  return {"Dashed point lists",
          DashedTile,
          2,
          {{"PlotPointListPattern", [](sk::RowTable rows) { DrawDashedRings(rows, sk::PlotPointListPattern); }},
           {"PlotPointListPatternScaled", [](sk::RowTable rows) {
              DrawDashedRings(rows, [](sk::RowTable r, const sk::Point* const* list, std::int32_t count,
                                       std::int32_t colour, std::uint16_t* pattern, std::uint16_t* accumulator) {
                sk::PlotPointListPatternScaled(r, list, count, colour, pattern, accumulator, GapStep);
              });
            }}}};
}

// ---- Lines, copies, circle tables and pixel arithmetic ----

constexpr QSize WorkTile(32, 32);
constexpr std::int32_t WorkCentre = 16;

// A fan of lines from the lower-left corner, one colour band each.
void DrawFan(sk::RowTable rows) {
  for (std::int32_t i = 0; i < 8; ++i) sk::DrawLine(rows, 1, 1, 30, 1 + 4 * i, 32 * i + 31);
}

// Lines copied out of a layer of diagonal bands: each takes the bands it crosses.
void CopyFromBands(sk::RowTable rows) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(WorkTile.width() * WorkTile.height()));
  std::vector<std::uint8_t*> source;
  for (std::int32_t y = 0; y < WorkTile.height(); ++y) {
    for (std::int32_t x = 0; x < WorkTile.width(); ++x) {
      const std::int32_t band = (x + y) / 8 % 7 + 1;
      pixels[static_cast<std::size_t>(y * WorkTile.width() + x)] = static_cast<std::uint8_t>(32 * band + 31);
    }
    source.push_back(pixels.data() + static_cast<std::size_t>(y) * WorkTile.width());
  }
  const std::array<sk::Point, 8> ends{{{13, 0}, {13, 9}, {9, 13}, {0, 13}, {-13, 9}, {-13, -4}, {-4, -13}, {9, -13}}};
  for (const sk::Point& end : ends)
    sk::CopyLine(source.data(), rows, WorkCentre, WorkCentre, WorkCentre + end.x, WorkCentre + end.y);
}

// Rings plotted point by point from the circle tables.
void PlotTableRings(sk::RowTable rows) {
  for (const std::int32_t r : {4, 8, 12, 15}) {
    const std::vector<sk::Point> ring = sk::MirrorCircleQuadrant(sk::BuildCircleQuadrant(r));
    for (const sk::Point& p : ring) sk::PutPixel(rows, WorkCentre + p.x, WorkCentre + p.y, 32 * (r / 4) + 31);
  }
}

// Glows on a grid, overlapping, so that their sums saturate where they meet.
void DrawGlows(sk::RowTable rows) {
  for (std::int32_t y = 4; y < 30; y += 5)
    for (std::int32_t x = 3; x < 28; x += 5) sk::AddGlow3(rows, x, y, 24 + 4 * x);
}

// Bytes picked by a table of offsets: one step a row up and right, raised again and again.
void ScatterDiagonals(sk::RowTable rows) {
  std::vector<std::uint16_t> steps;
  for (std::int32_t i = 0; i < 24; ++i) steps.push_back(static_cast<std::uint16_t>(i * WorkTile.width()));
  for (std::int32_t pass = 0; pass < 6; ++pass)
    for (std::int32_t start = 0; start < 8; ++start)
      sk::ScatterAddSat(rows, steps.data(), 4 * start + (pass % 3) * WorkTile.width(), 24, 20);
}

Section Workings() {
  return {"Lines, copies, circle tables, pixel arithmetic",
          WorkTile,
          5,
          {{"DrawLine", DrawFan},
           {"CopyLine", CopyFromBands},
           {"MirrorCircleQuadrant", PlotTableRings},
           {"AddGlow3", DrawGlows},
           {"ScatterAddSat", ScatterDiagonals}}};
}

// ---- Fades ----

// Strip i from the top is faded FadeSteps[i] times.
constexpr std::array<std::int32_t, 8> FadeSteps{0, 2, 4, 8, 16, 24, 31, 32};
constexpr std::array<std::int32_t, 8> StripColours{Teal, Green, Lime, Yellow, Orange, Brown, Snow, Cyan};
constexpr std::int32_t SwatchWidth = 5;
constexpr std::int32_t StripHeight = 4;
constexpr std::int32_t StripPitch = 6;
constexpr QSize FadeTile(SwatchWidth * static_cast<int>(StripColours.size()),
                         StripPitch * static_cast<int>(FadeSteps.size()));

using Fade = void (*)(sk::RowTable, std::int32_t width, std::int32_t height);

void DrawFadedStrips(sk::RowTable rows, Fade fade) {
  for (std::size_t i = 0; i < FadeSteps.size(); ++i) {
    // Strip 0 on top, each strip in the middle of its pitch.
    const auto bottom =
        static_cast<std::int32_t>(FadeTile.height() - StripPitch * (i + 1) + (StripPitch - StripHeight) / 2);
    for (std::size_t j = 0; j < StripColours.size(); ++j)
      FillRectangle(rows, SwatchWidth * static_cast<std::int32_t>(j), bottom, SwatchWidth, StripHeight,
                    StripColours[j]);
    // Offset by `bottom` rows, the table's entry 0 is the strip's bottom row: the fade sees the strip alone.
    for (std::int32_t step = 0; step < FadeSteps[i]; ++step) fade(rows + bottom, FadeTile.width(), StripHeight);
  }
}

QString FadesTitle() {
  QStringList steps;
  for (std::int32_t count : FadeSteps) steps << QString::number(count);
  return "Fades: strips faded " + steps.join(", ") + " times, top to bottom";
}

Section Fades() {
  const std::vector<std::pair<QString, Fade>> fades{
      {"RemapLayer, flag 0",
       [](sk::RowTable band, std::int32_t, std::int32_t height) { sk::RemapLayer(band, height, 0); }},
      {"RemapLayer, flag 1",
       [](sk::RowTable band, std::int32_t, std::int32_t height) { sk::RemapLayer(band, height, 1); }},
      {"RemapLayer16", [](sk::RowTable band, std::int32_t, std::int32_t height) { sk::RemapLayer16(band, height); }},
      {"FadeLayerKeepBase",
       [](sk::RowTable band, std::int32_t, std::int32_t height) { sk::FadeLayerKeepBase(band, height); }},
      {"FadeLayer32", sk::FadeLayer32},
      {"FadeLayer64", sk::FadeLayer64},
      {"SubtractLayerSat, 1", [](sk::RowTable band, std::int32_t width, std::int32_t height) {
         sk::SubtractLayerSat(band, width, height, 1);
       }},
      {"MapLayer, DecayToBase",
       [](sk::RowTable band, std::int32_t, std::int32_t height) {
         sk::MapLayer(band, height, sk::DecayToBaseTable.data());
       }},
      // The whole-layer form takes its size from the Layer: here the strip's.
      {"FadeLayer64(layer)", [](sk::RowTable band, std::int32_t width, std::int32_t height) {
         sk::FadeLayer64(sk::Layer(band, width, height));
       }}};
  Section section{FadesTitle(), FadeTile, static_cast<int>(fades.size() + 1) / 2, {}};
  for (const auto& [name, fade] : fades)
    section.samples.push_back({name, [fade](sk::RowTable rows) { DrawFadedStrips(rows, fade); }});
  return section;
}

// ---- The page ----

// The font a Canvas makes from a description, to measure text before drawing it.
QFontMetrics MetricsOf(const sk::FontDescription& font) {
  QFont qfont(QString::fromLatin1(font.FaceName.data()));
  qfont.setPixelSize(-font.Height);
  qfont.setWeight(static_cast<QFont::Weight>(font.Weight));
  return QFontMetrics(qfont);
}

int TitleHeight() { return MetricsOf(TitleFont).height() + 2 * LabelGap; }

// A cell is a tile with its name under it, wide enough for the longest name, and the gap to the next cell.
QSize CellSize(const Section& section) {
  const QFontMetrics names = MetricsOf(NameFont);
  int width = section.tile.width() * Scale;
  for (const Sample& sample : section.samples) width = std::max(width, names.horizontalAdvance(sample.name));
  return {width + CellGap, section.tile.height() * Scale + LabelGap + names.height() + CellGap};
}

QSize SectionSize(const Section& section) {
  const QSize cell = CellSize(section);
  const int rows = (static_cast<int>(section.samples.size()) + section.columns - 1) / section.columns;
  const int gridWidth = cell.width() * section.columns - CellGap;
  return {std::max(gridWidth, MetricsOf(TitleFont).horizontalAdvance(section.title)),
          TitleHeight() + cell.height() * rows - CellGap};
}

struct Layout {
  std::vector<QPoint> origins;
  QSize page;
};

// Sections run left to right and wrap to a new row like words.
Layout PlaceSections(const std::vector<Section>& sections) {
  Layout layout;
  QPoint at(Margin, Margin);
  int rowHeight = 0;
  for (const Section& section : sections) {
    const QSize size = SectionSize(section);
    if (at.x() > Margin && at.x() + size.width() > PageWidth - Margin) {
      at = {Margin, at.y() + rowHeight + SectionGap};
      rowHeight = 0;
    }
    layout.origins.push_back(at);
    at.rx() += size.width() + SectionGap;
    rowHeight = std::max(rowHeight, size.height());
  }
  layout.page = {PageWidth, at.y() + rowHeight + Margin};
  return layout;
}

QColor PaletteColour(const sk::TXImage3& image, std::int32_t index) {
  const auto& bytes = image.PaletteBuffer;
  return QColor(bytes[4 * index], bytes[4 * index + 1], bytes[4 * index + 2]);
}

// Canvas writes black: the labels go onto a transparent sheet that is tinted and then laid on the page.
class LabelSheet {
 public:
  LabelSheet(QSize size, const sk::FontDescription& font)
      : sheet_(size, QImage::Format_ARGB32_Premultiplied), canvas_(sheet_) {
    sheet_.fill(Qt::transparent);
    canvas_.SetFont(font);
  }

  void Write(QPoint at, const QString& text) { canvas_.TextOut(at.x(), at.y(), text); }

  void LayOn(QImage& page, const QColor& colour) {
    QPainter tint(&sheet_);
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(sheet_.rect(), colour);
    tint.end();
    QPainter(&page).drawImage(0, 0, sheet_);
  }

 private:
  QImage sheet_;
  sk::Canvas canvas_;
};

// The sample drawn into a fresh layer of the tile's size, as the layer's colours, scaled up.
QImage RenderTile(sk::TXImage3& image, QSize tile, const Sample& sample) {
  image.ResizeBmp(Layer, tile.width(), tile.height());  // all pixels 0: black
  sample.draw(image.Rows(Layer));
  const sk::IndexedBitmap& bitmap = *image.Bitmaps[Layer];
  QImage picture(bitmap.Width(), bitmap.Height(), QImage::Format_RGB32);
  sk::DrawBitmap(picture, 0, 0, bitmap);
  return picture.scaled(picture.size() * Scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void DrawSection(sk::TXImage3& image, const Section& section, QPoint origin, QImage& page, LabelSheet& titles,
                 LabelSheet& names) {
  titles.Write(origin, section.title);
  const QSize cell = CellSize(section);
  QPainter painter(&page);
  for (std::size_t i = 0; i < section.samples.size(); ++i) {
    const int column = static_cast<int>(i) % section.columns;
    const int row = static_cast<int>(i) / section.columns;
    const QPoint corner = origin + QPoint(cell.width() * column, TitleHeight() + cell.height() * row);
    painter.drawImage(corner, RenderTile(image, section.tile, section.samples[i]));
    names.Write(corner + QPoint(0, section.tile.height() * Scale + LabelGap), section.samples[i].name);
  }
}

QImage MakeGallery(sk::TXImage3& image) {
  const std::vector<Section> sections{Circles(), Lines(), DashedPointLists(), Markers(), Workings(), Fades()};
  const Layout layout = PlaceSections(sections);
  QImage page(layout.page, QImage::Format_RGB32);
  page.fill(PaletteColour(image, PageGrey));
  LabelSheet titles(layout.page, TitleFont);
  LabelSheet names(layout.page, NameFont);
  for (std::size_t i = 0; i < sections.size(); ++i)
    DrawSection(image, sections[i], layout.origins[i], page, titles, names);
  titles.LayOn(page, PaletteColour(image, Cyan));
  names.LayOn(page, PaletteColour(image, LabelGrey));
  return page;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: gallery PALETTE_FILE OUTPUT_PNG\n");
    return 2;
  }
  const QString paletteFile = QString::fromLocal8Bit(argv[1]);
  if (!QFile::exists(paletteFile)) {  // ReadPaletteFile reports nothing: the picture would come out black
    std::fprintf(stderr, "gallery: no palette file %s\n", argv[1]);
    return 1;
  }
  sk::TXImage3 image(nullptr, 1);
  sk::ReadPaletteFile(paletteFile, image.PaletteBuffer);
  image.AssignPalette(Layer);
  return MakeGallery(image).save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
