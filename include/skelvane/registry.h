// SPDX-License-Identifier: MIT
/// @file
/// Component classes listed by palette page, each with a way to create an
/// instance for an owner. Register() adds this module's component.
///
/// A program that offers its user controls to place (a form editor, a
/// plug-in host) finds them here and creates them by name. The Qt Designer
/// plugin takes the group it shows TXImage3 in from ComponentPage.
#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

#pragma GCC visibility push(default)  // the library's interface

namespace skelvane {

/// A component class: its name and how to make one.
struct ComponentClass {
  QString Name;  ///< The class's name, unique on its page.
  /// Creates an instance parented to (and so owned by) `owner`; with no owner
  /// the caller owns it.
  std::function<QWidget*(QWidget* owner)> Create;
};

/// Component classes by page. Not thread-safe: register and look up on one thread.
class ComponentRegistry {
 public:
  /// Lists `classes` on `page`. A class already on the page under the same name
  /// is replaced, so registering a module twice lists its classes once.
  void RegisterComponents(const QString& page, std::initializer_list<ComponentClass> classes);

  /// The classes on `page` in the order they were first registered; empty for an unknown page.
  const std::vector<ComponentClass>& Page(const QString& page) const;

 private:
  std::map<QString, std::vector<ComponentClass>> pages_;
};

/// The registry of the running program, made on first use.
ComponentRegistry& Components();

/// The page Register lists TXImage3 on, and the group Qt Designer shows it in.
inline constexpr char ComponentPage[] = "Samples";

/// Lists TXImage3 on ComponentPage in Components(), once however often it is called.
void Register();

}  // namespace skelvane

#pragma GCC visibility pop
