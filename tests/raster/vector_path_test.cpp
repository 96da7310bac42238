// SPDX-License-Identifier: MIT
// The one place that picks the vector path: the features each path needs and
// what SKELVANE_DISABLE turns off.
#include "vector_path.h"

#include <gtest/gtest.h>

using namespace skelvane::vector_path;

namespace {

struct OfferCase {
  const char* name;
  Features offered;
  Path fastest;
};

void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }

class FastestTest : public testing::TestWithParam<OfferCase> {};

TEST_P(FastestTest, IsTheFirstWhoseFeaturesAreAllOffered) {
  EXPECT_STREQ(Name(Fastest(GetParam().offered)), Name(GetParam().fastest));
}

INSTANTIATE_TEST_SUITE_P(
    Processors, FastestTest,
    testing::Values(OfferCase{"AllOfThem", Sse2 | Avx2 | Avx512Bw | Avx512Vbmi, Path::Avx512Vbmi},
                    // The permute kernels need VBMI: a processor with AVX-512BW alone
                    // would die of an illegal instruction in them.
                    OfferCase{"BwWithoutVbmi", Sse2 | Avx2 | Avx512Bw, Path::Avx2},
                    OfferCase{"VbmiWithoutBw", Sse2 | Avx2 | Avx512Vbmi, Path::Avx2},
                    OfferCase{"Avx2", Sse2 | Avx2, Path::Avx2}, OfferCase{"Sse2", Sse2, Path::Sse2},
                    OfferCase{"Nothing", 0, Path::Generic}),
    testing::PrintToStringParamName());

struct DisableCase {
  const char* name;
  const char* list;
  Features features;
  const char* unknown;
};

void PrintTo(const DisableCase& c, std::ostream* os) { *os << c.name; }

class DisabledByTest : public testing::TestWithParam<DisableCase> {};

TEST_P(DisabledByTest, TurnsOffTheFeaturesOfTheNamedPaths) {
  const Disabled disabled = DisabledBy(GetParam().list);
  EXPECT_EQ(disabled.features, GetParam().features);
  EXPECT_EQ(disabled.unknown, GetParam().unknown);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, DisabledByTest,
    testing::Values(DisableCase{"Empty", "", 0, ""},
                    // VBMI alone: AVX-512BW stays, as on a processor without VBMI.
                    DisableCase{"VbmiAlone", "avx512vbmi", Avx512Vbmi, ""},
                    DisableCase{"Two", "avx512vbmi,avx2", Avx512Vbmi | Avx2, ""},
                    DisableCase{"SpacesAndEmptyNames", " sse2 ,, avx2,", Sse2 | Avx2, ""},
                    // Generic cannot be turned off, and no feature goes by any other name.
                    DisableCase{"Unknown", "sse2, avx512bw,generic", Sse2, "avx512bw"},
                    DisableCase{"NoOtherCase", "AVX2", 0, "AVX2"}),
    testing::PrintToStringParamName());

}  // namespace
