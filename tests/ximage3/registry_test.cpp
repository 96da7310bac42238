// SPDX-License-Identifier: MIT
#include <skelvane/registry.h>
#include <skelvane/ximage3.h>

#include <gtest/gtest.h>

using namespace skelvane;

namespace {

// Checks that registering twice leaves a single entry in the registry Components() returns, and
// that the entry's Create function builds a working control parented to the widget it is given.
TEST(Register, ListsTXImage3OnSamplesOnceWhichCreatesAThreeLayerImageForAnOwner) {
  Register();
  Register();
  const std::vector<ComponentClass>& samples = Components().Page("Samples");
  ASSERT_EQ(samples.size(), 1u);
  EXPECT_EQ(samples[0].Name, "TXImage3");

  // The created control is a child of this widget, which deletes it on leaving the scope.
  QWidget owner;
  QWidget* created = samples[0].Create(&owner);
  const auto* image = dynamic_cast<TXImage3*>(created);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->parent(), &owner);
  EXPECT_EQ(image->LayerCount, 3);
  EXPECT_EQ(image->Bitmaps.size(), 3u);
}

TEST(ComponentRegistry, UnknownPageIsEmpty) {
  ComponentRegistry registry;
  registry.RegisterComponents("Samples", {{"TXImage3", [](QWidget* owner) { return new QWidget(owner); }}});
  EXPECT_TRUE(registry.Page("Standard").empty());
}

}  // namespace
