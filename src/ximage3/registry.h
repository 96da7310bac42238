// SPDX-License-Identifier: MIT
// Component classes listed by palette page, each with a way to create an
// instance for an owner. Register() adds this module's component.
#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

#pragma GCC visibility push(default)  // the library's interface

namespace skelvane {

struct ComponentClass {
  QString Name;
  // Creates an instance parented to (and so owned by) `owner`; with no owner
  // the caller owns it.
  std::function<QWidget*(QWidget* owner)> Create;
};

class ComponentRegistry {
 public:
  // Lists `classes` on `page`. A class already on the page under the same name
  // is replaced, so registering a module twice lists its classes once.
  void RegisterComponents(const QString& page, std::initializer_list<ComponentClass> classes);

  // The classes on `page` in the order they were first registered; empty for an unknown page.
  const std::vector<ComponentClass>& Page(const QString& page) const;

 private:
  std::map<QString, std::vector<ComponentClass>> pages_;
};

// The registry of the running program.
ComponentRegistry& Components();

// The page Register lists TXImage3 on, and the group Qt Designer shows it in.
inline constexpr char ComponentPage[] = "Samples";

// Lists TXImage3 on ComponentPage.
void Register();

}  // namespace skelvane

#pragma GCC visibility pop
