// SPDX-License-Identifier: MIT
// Picture comparison for GoogleTest: EXPECT_PRED_FORMAT2(SameImage, actual, expected).
// A failure names the first pixel that differs, row by row from the top, with
// both colours, where EXPECT_EQ would print both images as raw bytes.
#pragma once

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <string>

inline std::string ColourName(QRgb colour) {
  return QStringLiteral("#%1").arg(colour, 8, 16, QLatin1Char('0')).toStdString();
}

inline testing::AssertionResult SameImage(const char* actualExpression, const char* expectedExpression,
                                          const QImage& actual, const QImage& expected) {
  if (actual == expected) return testing::AssertionSuccess();
  testing::AssertionResult failure = testing::AssertionFailure()
                                     << actualExpression << " and " << expectedExpression << " differ: ";
  if (actual.size() != expected.size())
    return failure << "sizes " << actual.width() << "x" << actual.height() << " and " << expected.width() << "x"
                   << expected.height();
  if (actual.format() != expected.format())
    return failure << "formats " << actual.format() << " and " << expected.format();
  for (int y = 0; y < actual.height(); ++y)
    for (int x = 0; x < actual.width(); ++x)
      if (actual.pixel(x, y) != expected.pixel(x, y))
        return failure << "first at (" << x << ", " << y << "): " << ColourName(actual.pixel(x, y)) << " and "
                       << ColourName(expected.pixel(x, y));
  return failure << "though every pixel has the same colour";
}
