// SPDX-License-Identifier: MIT
/// @file
/// A drawing surface that carries a font, as the component's font operations
/// expect: the font is held as a logical font description and text is drawn
/// with it, turned by its escapement. TXImage3::SetFontAngle turns a Canvas's
/// font; programs label their pictures with it.
#pragma once

#include <QFont>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

class QPaintDevice;

#pragma GCC visibility push(default)  // the library's interface

namespace skelvane {

/// Room for a face name, its terminating zero included.
constexpr std::size_t FaceNameSize = 32;

/// The output precision that lets only outline (TrueType) fonts be chosen.
constexpr std::uint8_t OutPrecisionTrueTypeOnly = 7;

/// A face name cut to 31 characters and padded with zeros.
constexpr std::array<char, FaceNameSize> MakeFaceName(std::string_view name) {
  std::array<char, FaceNameSize> face{};
  std::copy_n(name.begin(), std::min(name.size(), FaceNameSize - 1), face.begin());
  return face;
}

/// A logical font description, 60 bytes laid out field by field as the
/// platform's. Escapement and orientation are tenths of a degree counter-clockwise
/// from the horizontal; weight is 0 (any) or 1..1000 with 400 normal and 700 bold;
/// italic, underline and strike-out are on when non-zero.
struct FontDescription {
  std::int32_t Height = 0;          ///< Its magnitude is the pixel size; 0 keeps Qt's default size.
  std::int32_t Width = 0;           ///< Kept, not used: Qt derives the width from the height.
  std::int32_t Escapement = 0;      ///< The angle text runs at.
  std::int32_t Orientation = 0;     ///< Kept, not used: glyphs stand upright along the baseline.
  std::int32_t Weight = 0;          ///< 0 for any, else 1..1000.
  std::uint8_t Italic = 0;          ///< Italic when non-zero.
  std::uint8_t Underline = 0;       ///< Underlined when non-zero.
  std::uint8_t StrikeOut = 0;       ///< Struck out when non-zero.
  std::uint8_t CharSet = 0;         ///< Kept, not used.
  std::uint8_t OutPrecision = 0;    ///< Kept, not used; see OutPrecisionTrueTypeOnly.
  std::uint8_t ClipPrecision = 0;   ///< Kept, not used.
  std::uint8_t Quality = 0;         ///< Kept, not used.
  std::uint8_t PitchAndFamily = 0;  ///< Kept, not used.
  std::array<char, FaceNameSize> FaceName{};  ///< The face's name, ended by a zero (MakeFaceName).

  /// Field by field.
  bool operator==(const FontDescription&) const = default;
};
static_assert(sizeof(FontDescription) == 60);

/// The font a new canvas starts with: 12-pixel DejaVu Sans, normal weight.
constexpr FontDescription DefaultCanvasFont{.Height = -12, .Weight = 400, .FaceName = MakeFaceName("DejaVu Sans")};

/// Draws text in black onto a paint device (a QImage, a widget) that outlives it,
/// with y growing downward.
class Canvas {
 public:
  /// A canvas on `device` with DefaultCanvasFont.
  explicit Canvas(QPaintDevice& device);

  /// The description of the font text is drawn with.
  const FontDescription& Font() const { return font_; }

  /// Makes a new font from `font` and uses it for all text drawn from now on.
  void SetFont(const FontDescription& font);

  /// Draws `text` with the top-left corner of its first character cell at
  /// (x, y), turned about that point by the font's escapement. The background
  /// is left as it is. Qt draws the glyphs upright along the baseline, so the
  /// orientation field does not turn them separately.
  void TextOut(int x, int y, const QString& text);

 private:
  QPaintDevice& device_;
  FontDescription font_;
  QFont qfont_;
};

}  // namespace skelvane

#pragma GCC visibility pop
