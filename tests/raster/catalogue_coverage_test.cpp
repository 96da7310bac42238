// SPDX-License-Identifier: MIT
// Every routine raster.h declares is in the catalogue, so that a routine added
// to the header without an entry fails here (an entry whose name the header
// does not declare fails to compile). The header is read as text: a name
// declared at namespace scope and followed by its parameters, its faces and
// other overloads sharing the name; the inline walk in namespace detail is no
// routine of the interface. And the gallery shows every family of the
// catalogue: a tile named after one of its routines at least.
#include "catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

using namespace skelvane;

namespace {

bool IsNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The identifier that ends just before position end of text.
std::string NameBefore(const std::string& text, std::size_t end) {
  std::size_t start = end;
  while (start > 0 && IsNameCharacter(text[start - 1])) --start;
  return text.substr(start, end - start);
}

std::set<std::string> DeclaredRoutines() {
  std::ifstream header(SKELVANE_RASTER_HEADER);
  EXPECT_TRUE(header) << "cannot read " << SKELVANE_RASTER_HEADER;
  std::set<std::string> names;
  bool inDetail = false;
  for (std::string line; std::getline(header, line);) {
    if (line.starts_with("namespace detail {")) inDetail = true;
    if (line.starts_with("}  // namespace detail")) inDetail = false;
    // A declaration starts at the line's first column with its type, then the name and "(".
    const std::size_t open = line.find('(');
    const bool declaration = !line.empty() && std::isalpha(static_cast<unsigned char>(line[0])) != 0 &&
                             open != std::string::npos && line.find('=') > open;
    if (!inDetail && declaration && !NameBefore(line, open).empty()) names.insert(NameBefore(line, open));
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

// The names the gallery gives its tiles: string literals that start with a routine's name.
std::set<std::string> GalleryTileNames() {
  std::ifstream source(SKELVANE_GALLERY_SOURCE);
  EXPECT_TRUE(source) << "cannot read " << SKELVANE_GALLERY_SOURCE;
  std::stringstream text;
  text << source.rdbuf();
  const std::string all = text.str();
  std::set<std::string> names;
  for (std::size_t quote = all.find('"'); quote != std::string::npos; quote = all.find('"', quote + 1)) {
    std::size_t end = quote + 1;
    while (end < all.size() && IsNameCharacter(all[end])) ++end;
    const bool named = end > quote + 1 && end < all.size() && (all[end] == '"' || all[end] == ',' || all[end] == '(');
    if (named) names.insert(all.substr(quote + 1, end - quote - 1));
  }
  return names;
}

TEST(Catalogue, GalleryShowsEveryFamily) {
  std::map<catalogue::Family, std::set<std::string>> families;
  auto add = [&](const auto& entry) { families[entry.family].insert(std::string(entry.name)); };
  catalogue::ForEach(catalogue::Routines, add);
  catalogue::ForEach(catalogue::LayerRoutines, add);
  for (const catalogue::TableRoutine& routine : catalogue::TableRoutines) add(routine);
  const std::set<std::string> tiles = GalleryTileNames();
  for (const auto& [family, names] : families) {
    const bool shown = std::any_of(names.begin(), names.end(), [&](const std::string& n) { return tiles.contains(n); });
    EXPECT_TRUE(shown) << "no tile of the gallery shows the family of " << *names.begin();
  }
}

}  // namespace
