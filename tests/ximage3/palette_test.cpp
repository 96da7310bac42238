// SPDX-License-Identifier: MIT
#include "allocation_limit.h"
#include "temp_dir.h"
#include <skelvane/ximage3.h>

#include <QFileDialog>
#include <QFileSystemModel>
#include <QListView>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <new>

using namespace skelvane;

namespace {

// Follows palette bytes from a file into a control's PaletteBuffer, and from there into what a
// layer is shown in. The two stages are checked apart: ReadPaletteFile and LoadPalette fill only
// the buffer, and a layer's LogPalettes entry and bitmap palette change when AssignPalette is
// called. Buffers start out full of a marker byte, so bytes a read left alone can be told from
// bytes it stored. File tests run in a temporary WorkingDirectory, and RunOpenDialog is replaced
// so that no dialog waits for a user.
constexpr std::uint8_t Old = 0xEE;  // what the buffer held before a read

PaletteBytes OldBuffer() {
  PaletteBytes buffer;
  buffer.fill(Old);
  return buffer;
}

// The buffer expected after reading `file` over OldBuffer().
PaletteBytes Expected(const QByteArray& file) {
  PaletteBytes buffer = OldBuffer();
  // Caps the copy at the buffer's 1024 bytes: a 5000-byte file gives its first 1024, while a
  // 10-byte file sets bytes 0 to 9 and leaves 10 to 1023 at 0xEE.
  std::copy_n(file.begin(), std::min<qsizetype>(file.size(), 1024), buffer.begin());
  return buffer;
}

struct ReadCase {
  const char* name;
  QByteArray bytes;
};

// PrintToStringParamName builds the test names from this output, so each case name must be unique
// and hold only letters, digits and underscores.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadPaletteFileTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadPaletteFileTest, StoresExactlyTheBytesRead) {
  WorkingDirectory dir;
  dir.write("geo4.pal", GetParam().bytes);
  PaletteBytes buffer = OldBuffer();
  ReadPaletteFile("geo4.pal", buffer);
  EXPECT_EQ(buffer, Expected(GetParam().bytes));
}

// ControlBytes gives its length of 7 explicitly and adds 1017 bytes to make exactly 1024, so a
// byte dropped, added or taken as the end would show in the comparison.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadPaletteFileTest,
    testing::Values(ReadCase{"Empty", QByteArray()}, ReadCase{"OneByte", CountingBytes(1)},
                    ReadCase{"TenBytes", CountingBytes(10)}, ReadCase{"ThousandBytes", CountingBytes(1000)},
                    ReadCase{"WholePalette", CountingBytes(1024)}, ReadCase{"LongerFile", CountingBytes(5000)},
                    // Line ends and the old end-of-file character pass unchanged, and reading goes on after them.
                    ReadCase{"ControlBytes", QByteArray("\x0d\x0a\x1a\x1a\x0a\x0d\x07", 7) + CountingBytes(1017)}),
    testing::PrintToStringParamName());

TEST(ReadPaletteFile, LeavesTheBufferWhenNothingCanBeRead) {
  WorkingDirectory dir;
  QDir(dir.path()).mkdir("folder.pal");
  // The link's target is never created, so the name exists in the directory but cannot be opened.
  QFile::link(dir.file("nowhere"), dir.file("dangling.pal"));
  for (const char* name : {"missing.pal", "folder.pal", "dangling.pal"}) {
    PaletteBytes buffer = OldBuffer();
    ReadPaletteFile(name, buffer);
    EXPECT_EQ(buffer, OldBuffer()) << name;
  }
}

TEST(AssignPalette, TakesRedGreenBlueAndIgnoresTheFourthByte) {
  TXImage3 image(nullptr);
  // Entries take four bytes each, so entry 5 starts at byte 4 * 5 = 20.
  image.PaletteBuffer[20] = 10;
  image.PaletteBuffer[21] = 20;
  image.PaletteBuffer[22] = 30;
  image.PaletteBuffer[23] = 99;
  image.AssignPalette(2);
  const PaletteEntry& entry = image.LogPalettes[2]->Entries[5];
  EXPECT_EQ(entry.Red, 10);
  EXPECT_EQ(entry.Green, 20);
  EXPECT_EQ(entry.Blue, 30);
  EXPECT_EQ(entry.Flags, 0);
  EXPECT_EQ(image.LogPalettes[2]->Version, 0x300);
  EXPECT_EQ(image.LogPalettes[2]->EntryCount, 256);
  // The colour is opaque alpha FF followed by 10, 20, 30 in hexadecimal: 0A, 14, 1E.
  EXPECT_EQ(image.Bitmaps[2]->Palette().Colors[5], 0xFF0A141Eu);
  EXPECT_EQ(image.Bitmaps[2]->Palette().Colors[4], 0xFF000000u);  // a zero buffer gives black
  EXPECT_EQ(image.Bitmaps[0]->Palette().Colors[5], 0xFF000000u);  // other layers keep theirs
}

TEST(AssignPalette, EachCallMakesANewPaletteObject) {
  TXImage3 image(nullptr, 1);
  image.AssignPalette(0);
  const ColorPalette* first = &image.Bitmaps[0]->Palette();
  image.PaletteBuffer[0] = 255;
  image.AssignPalette(0);
  // Comparing addresses works only if the old object still lives while the new one is made;
  // otherwise the allocator could hand out the same address again.
  EXPECT_NE(&image.Bitmaps[0]->Palette(), first);
  EXPECT_EQ(image.Bitmaps[0]->Palette().Colors[0], 0xFFFF0000u);
}

// A palette object that cannot be had changes nothing: neither the logical
// palette nor the colours the layer is shown in.
TEST(AssignPalette, APaletteObjectThatCannotBeHadChangesNothing) {
  TXImage3 image(nullptr, 1);
  image.PaletteBuffer[4 * 7] = 0x70;
  image.AssignPalette(0);
  // Copied by value, since a reference would follow any change and the later comparison would
  // prove nothing.
  const LogicalPalette logical = *image.LogPalettes[0];
  const ColorPalette& palette = image.Bitmaps[0]->Palette();
  const auto colors = palette.Colors;
  image.PaletteBuffer[4 * 7 + 1] = 0x71;
  {
    // One byte less than the object needs, so its allocation fails; the inner scope lifts the
    // limit before the checks below run.
    const AllocationLimit limit(sizeof(ColorPalette) - 1);
    EXPECT_THROW(image.AssignPalette(0), std::bad_alloc);
  }
  EXPECT_EQ(image.LogPalettes[0]->Entries[7].Green, 0);
  EXPECT_EQ(std::memcmp(image.LogPalettes[0].get(), &logical, sizeof logical), 0);
  EXPECT_EQ(&image.Bitmaps[0]->Palette(), &palette);
  EXPECT_EQ(image.Bitmaps[0]->Palette().Colors, colors);
}

class LoadPaletteTest : public testing::Test {
 protected:
  // Answers the dialog with `answer` after recording how it was set up.
  void AnswerWith(const QString& answer) {
    // The answer is captured by copy because the handler runs later, inside LoadPalette, when the
    // argument may be gone.
    image.RunOpenDialog = [this, answer](QFileDialog& dialog) {
      title = dialog.windowTitle();
      filters = dialog.nameFilters();
      directory = dialog.directory().absolutePath();
      // value(0) gives an empty string when nothing is preselected, where indexing would be out of
      // bounds.
      offered = dialog.selectedFiles().value(0);
      ++runs;
      return answer;
    };
  }

  // Declared before the control, so the directory is set up first and outlives it.
  WorkingDirectory dir;
  TXImage3 image{nullptr};
  QString title, directory, offered;
  QStringList filters;
  int runs = 0;
};

TEST_F(LoadPaletteTest, OffersPaletteFilesInTheWorkingDirectory) {
  // An empty answer stands for a cancelled dialog.
  AnswerWith("");
  image.LoadPalette();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(title, "Open Palette File");
  EXPECT_EQ(filters, QStringList{"Palette files (*.pal)"});
  EXPECT_EQ(directory, QDir(dir.path()).absolutePath());
  EXPECT_EQ(QFileInfo(offered).fileName(), "color1.pal");

  image.PaletteFileName = "geo4.pal";
  image.LoadPalette();
  EXPECT_EQ(QFileInfo(offered).fileName(), "geo4.pal");
}

TEST_F(LoadPaletteTest, CancelChangesNothing) {
  AnswerWith("");
  image.PaletteFileName = "geo4.pal";
  image.PaletteBuffer.fill(Old);
  image.LoadPalette();
  EXPECT_EQ(image.PaletteFileName, "geo4.pal");
  EXPECT_EQ(image.PaletteBuffer, OldBuffer());
}

TEST_F(LoadPaletteTest, ReadsTheChosenFileAndKeepsItsName) {
  // With 1000 bytes the last 24 of the buffer must keep the marker.
  dir.write("color1.pal", CountingBytes(1000));
  AnswerWith(dir.file("color1.pal"));
  image.PaletteBuffer.fill(Old);
  image.LoadPalette();
  EXPECT_EQ(image.PaletteFileName, dir.file("color1.pal"));
  EXPECT_EQ(image.PaletteBuffer, Expected(CountingBytes(1000)));
  EXPECT_EQ(image.Bitmaps[0]->Palette().Colors[0], 0xFF000000u);  // no layer changes until AssignPalette
}

TEST_F(LoadPaletteTest, KeepsTheChosenNameWhenTheFileCannotBeRead) {
  AnswerWith(dir.file("gone.pal"));
  image.PaletteBuffer.fill(Old);
  image.LoadPalette();
  EXPECT_EQ(image.PaletteFileName, dir.file("gone.pal"));
  EXPECT_EQ(image.PaletteBuffer, OldBuffer());
}

TEST_F(LoadPaletteTest, TheDialogListsPaletteFilesWhateverTheirCase) {
  for (const char* name : {"geo4.pal", "COLOR1.PAL", "notes.txt"}) dir.write(name, "x");
  QStringList listed;
  image.RunOpenDialog = [&listed](QFileDialog& dialog) {
    dialog.show();
    // This is the object name inside Qt's own dialog; if no such view is found, the row count
    // stays 0, the wait times out and the empty list fails the test.
    auto* view = dialog.findChild<QListView*>("listView");
    const auto rows = [view] { return view ? view->model()->rowCount(view->rootIndex()) : 0; };
    if (!QTest::qWaitFor([&rows] { return rows() >= 2; })) return QString();
    QTest::qWait(100);  // the model fills asynchronously: give a wrongly listed third file time to arrive
    for (int row = 0; row < rows(); ++row)
      listed << view->model()->index(row, 0, view->rootIndex()).data().toString();
    dialog.reject();
    return QString();
  };
  image.LoadPalette();
  // The order of the rows in the view is not under test, so sorting keeps it from deciding the
  // result.
  listed.sort();
  EXPECT_EQ(listed, (QStringList{"COLOR1.PAL", "geo4.pal"}));
}

}  // namespace
