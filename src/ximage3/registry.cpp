// SPDX-License-Identifier: MIT
#include <skelvane/registry.h>

#include <skelvane/ximage3.h>

#include <algorithm>

namespace skelvane {

void ComponentRegistry::RegisterComponents(const QString& page, std::initializer_list<ComponentClass> classes) {
  // The first use of a page name creates its list.
  std::vector<ComponentClass>& listed = pages_[page];
  for (const ComponentClass& added : classes) {
    const auto same =
        std::find_if(listed.begin(), listed.end(), [&](const ComponentClass& c) { return c.Name == added.Name; });
    // Overwriting in place keeps the class's position on the page; a name repeated within one call
    // ends with its last entry.
    if (same != listed.end())
      *same = added;
    else
      listed.push_back(added);
  }
}

const std::vector<ComponentClass>& ComponentRegistry::Page(const QString& page) const {
  // One shared empty list, so the reference returned for an unknown page stays valid after the
  // call.
  static const std::vector<ComponentClass> none;
  const auto found = pages_.find(page);
  return found != pages_.end() ? found->second : none;
}

ComponentRegistry& Components() {
  // Built on the first call, so it can be used even during static initialisation.
  static ComponentRegistry registry;
  return registry;
}

void Register() {
  Components().RegisterComponents(ComponentPage, {{"TXImage3", [](QWidget* owner) { return new TXImage3(owner); }}});
}

}  // namespace skelvane
