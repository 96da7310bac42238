// SPDX-License-Identifier: MIT
// RunInCLocale: the work reads numbers the C way while the thread's or the
// process's locale writes them with a decimal comma.
#include "program.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <memory>
#include <string>

#include <locale.h>

namespace {

// A locale of nothing but numbers with a decimal comma: localedef (its default
// character map comes with the locales package) makes it in milliseconds, where
// a whole installed locale takes over a second. It warns about the categories
// left out, and -c writes the locale anyway.
constexpr char CommaSource[] = R"(LC_NUMERIC
decimal_point ","
thousands_sep "."
grouping 3
END LC_NUMERIC
)";
constexpr char CommaName[] = "skelvane_comma";

// What the work saw: strtod's reading of "0.5" and the decimal point.
struct Seen {
  double half = 0;
  std::string point;
};

Seen ReadNumbers() { return {std::strtod("0.5", nullptr), std::localeconv()->decimal_point}; }

class CommaLocale : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = std::make_unique<QTemporaryDir>();
    QFile source(folder_->filePath("source"));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly) && source.write(CommaSource) > 0);
    source.close();
    QProcess localedef;
    localedef.setProcessChannelMode(QProcess::MergedChannels);
    localedef.start("localedef", {"-c", "-i", source.fileName(), folder_->filePath(CommaName)});
    localedef.waitForFinished();
    localedefSaid_ = localedef.readAll().toStdString();
    setenv("LOCPATH", QFile::encodeName(folder_->path()).constData(), 1);
  }

  static void TearDownTestSuite() {
    unsetenv("LOCPATH");
    folder_.reset();
  }

  // The comma locale as a locale object. newlocale would leak glibc's copy of
  // LOCPATH (glibc 2.36, which LeakSanitizer reports); setlocale frees it.
  void SetUp() override {
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, CommaName), nullptr)
        << "localedef could not make the comma locale: " << localedefSaid_;
    comma_ = duplocale(LC_GLOBAL_LOCALE);
    std::setlocale(LC_NUMERIC, before.c_str());
  }

  void TearDown() override {
    if (comma_ != locale_t{}) freelocale(comma_);
  }

  locale_t comma_{};

 private:
  inline static std::unique_ptr<QTemporaryDir> folder_;
  inline static std::string localedefSaid_;
};

TEST_F(CommaLocale, WorkReadsNumbersTheCWayAndTheThreadsLocaleComesBack) {
  const locale_t before = uselocale(comma_);
  Seen seen;
  RunInCLocale([&seen] { seen = ReadNumbers(); });
  EXPECT_EQ(uselocale(locale_t{}), comma_);
  uselocale(before);
  EXPECT_EQ(seen.half, 0.5);
  EXPECT_EQ(seen.point, ".");
}

// What Qt does while fontconfig reads: setlocale from another thread.
TEST_F(CommaLocale, TheProcessLocaleChangedMeanwhileDoesNotReachTheWork) {
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  Seen seen;
  RunInCLocale([&seen] {
    std::setlocale(LC_NUMERIC, CommaName);
    seen = ReadNumbers();
  });
  const Seen after = ReadNumbers();
  std::setlocale(LC_NUMERIC, before.c_str());
  EXPECT_EQ(seen.half, 0.5);
  EXPECT_EQ(seen.point, ".");
  EXPECT_EQ(after.point, ",") << "the process's locale did not change: the test proves nothing";
}

}  // namespace
