// SPDX-License-Identifier: MIT
// Every routine raster.h declares is in the catalogue, so that a routine added
// to the header without an entry fails here (an entry whose name the header
// does not declare fails to compile). The header is read as text: a name
// declared at namespace scope and followed by its parameters, its faces and
// other overloads sharing the name; the inline walk in namespace detail is no
// routine of the interface.
#include "catalogue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <string>

using namespace skelvane;

namespace {

std::set<std::string> DeclaredRoutines() {
  std::ifstream header(SKELVANE_RASTER_HEADER);
  EXPECT_TRUE(header) << "cannot read " << SKELVANE_RASTER_HEADER;
  // A declaration starts at the line's first column: a return type, then the name and "(".
  const std::regex declaration(R"(^(?:constexpr |inline )?(?:const )?[\w:]+(?:<[^>]*>)?\*? (\w+)\()");
  std::set<std::string> names;
  bool inDetail = false;
  for (std::string line; std::getline(header, line);) {
    if (line.starts_with("namespace detail {")) inDetail = true;
    if (line.starts_with("}  // namespace detail")) inDetail = false;
    std::smatch match;
    if (!inDetail && std::regex_search(line, match, declaration)) names.insert(match[1]);
  }
  return names;
}

std::set<std::string> CatalogueNames() {
  std::set<std::string> names;
  auto add = [&](const auto& entry) { names.insert(std::string(entry.name)); };
  catalogue::ForEach(catalogue::Routines, add);
  catalogue::ForEach(catalogue::LayerRoutines, add);
  for (const catalogue::TableRoutine& routine : catalogue::TableRoutines) add(routine);
  for (const std::string_view report : catalogue::Reports) names.insert(std::string(report));
  return names;
}

TEST(Catalogue, HoldsEveryRoutineTheHeaderDeclares) {
  const std::set<std::string> declared = DeclaredRoutines(), listed = CatalogueNames();
  for (const std::string& name : declared) EXPECT_TRUE(listed.contains(name)) << name << " is not in the catalogue";
  // The other way round holds by compilation; here it shows that the header was read.
  for (const std::string& name : listed) EXPECT_TRUE(declared.contains(name)) << name << " was not found in the header";
}

}  // namespace
