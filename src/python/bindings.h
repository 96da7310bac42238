// SPDX-License-Identifier: MIT
// The bindings of the catalogue's routines, made from the role of each
// argument, so that adding a routine to the catalogue binds it. Each binds the
// routine's clipped face: no arguments can make it reach outside its arrays.
//
// In Python, a layer is a 2-D uint8 array written in place; a table is an array
// of its elements read where it lies, its count its length; pattern words and
// accumulators are ints that come back as results. A routine that draws at a
// point, whose other arguments are all coordinates, sizes and colours, also
// takes integer arrays for those and is called for every element.
#pragma once

#include "arrays.h"
#include "broadcast.h"
#include "catalogue.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace skelvane::python {

// An int, or an integer array whose elements each take a call: as it came
// from Python, for the routine's conversion to check and name.
struct IntOrArray {
  py::object object;
};

// An int that becomes a T, as it came from Python.
template <typename T>
struct Scalar {
  py::object object;
};

}  // namespace skelvane::python

namespace pybind11::detail {

template <>
struct type_caster<skelvane::python::IntOrArray> {
  PYBIND11_TYPE_CASTER(skelvane::python::IntOrArray, const_name("int | numpy.ndarray"));
  bool load(handle source, bool) {
    value.object = reinterpret_borrow<object>(source);
    return true;
  }
  static handle cast(const skelvane::python::IntOrArray& result, return_value_policy, handle) {
    return result.object.inc_ref();
  }
};

template <typename T>
struct type_caster<skelvane::python::Scalar<T>> {
  PYBIND11_TYPE_CASTER(skelvane::python::Scalar<T>, const_name("int"));
  bool load(handle source, bool) {
    value.object = reinterpret_borrow<object>(source);
    return true;
  }
};

}  // namespace pybind11::detail

namespace skelvane::python {

using catalogue::Role;

constexpr bool IsLayer(Role role) { return role == Role::Target || role == Role::Source; }

constexpr bool IsTable(Role role) {
  return role == Role::ByteMap || role == Role::RowNumbers || role == Role::ByteOffsets || role == Role::Points ||
         role == Role::ColoredPoints;
}

constexpr bool IsWord(Role role) { return role == Role::Pattern || role == Role::Accumulator || role == Role::Step; }

// Words the routine writes back: Python gets them as results.
constexpr bool IsReturned(Role role) { return role == Role::Pattern || role == Role::Accumulator; }

// What may change from one target to the next: where, how large, which colour.
constexpr bool VariesByTarget(Role role) {
  return role == Role::X || role == Role::Y || role == Role::Radius || role == Role::Colour;
}

// A routine that draws at a point, and takes nothing but layers and what may
// change from one target to the next, takes arrays of targets.
template <std::size_t N>
constexpr bool DrawsTargets(const std::array<Role, N>& roles) {
  bool atPoint = false;
  for (const Role role : roles) {
    if (!IsLayer(role) && !VariesByTarget(role)) return false;
    atPoint = atPoint || role == Role::X || role == Role::Y;
  }
  return atPoint;
}

// Work that grows with the layer or a table: other Python threads run meanwhile.
template <std::size_t N>
constexpr bool GrowsWithData(const std::array<Role, N>& roles) {
  for (const Role role : roles)
    if (role == Role::BlockWidth || role == Role::BlockHeight || role == Role::RowCount || role == Role::Count)
      return true;
  return false;
}

// How a table of each role comes from Python.
constexpr std::string_view TableText(Role role) {
  switch (role) {
    case Role::ByteMap: return "a (256,) uint8 array";
    case Role::RowNumbers: return "a 1-D int32 array";
    case Role::ByteOffsets: return "a 1-D uint16 array";
    case Role::Points: return "an (n, 2) int32 array of x, y";
    case Role::ColoredPoints: return "an (n, 3) int32 array of x, y, colour";
    default: return "";
  }
}

// The C++ arguments made from the Python ones, one class per kind of role;
// get() gives what the clipped face takes.
template <typename T>
class IntegerArgument {
 public:
  IntegerArgument(py::handle object, std::string_view name) : value_(IntegerOf<T>(object, name)) {}
  T get() const { return value_; }

 private:
  T value_;
};

// A pattern word or accumulator: read, written back, and returned.
class WordArgument {
 public:
  WordArgument(py::handle object, std::string_view name) : value_(IntegerOf<std::uint16_t>(object, name)) {}
  std::uint16_t* get() { return &value_; }
  std::uint16_t value() const { return value_; }

 private:
  std::uint16_t value_;
};

template <typename T>
class TableArgument {
 public:
  TableArgument(const py::array& table, std::string_view name, std::initializer_list<py::ssize_t> shape)
      : elements_(TableOf<T>(table, name, shape)) {}
  const T* get() const { return elements_; }

 private:
  const T* elements_;
};

// A point list over records copied from the table's rows.
template <typename Record>
class ListArgument {
 public:
  ListArgument(const py::array& table, std::string_view name)
      : records_(RecordsOf<Record>(table, name)), list_(ListOf(records_)) {}
  const Record* const* get() const { return list_.data(); }

 private:
  std::vector<Record> records_;
  std::vector<const Record*> list_;
};

// The count of a table: its length, once the table has passed.
class CountArgument {
 public:
  explicit CountArgument(const py::array& table) : count_(RowCount(table)) {}
  std::int32_t get() const { return count_; }

 private:
  std::int32_t count_;
};

template <Role role>
auto Convert(const py::object& object, std::string_view name) {
  using enum Role;
  if constexpr (role == Target) {
    return ArrayLayer(py::reinterpret_borrow<py::array>(object), name, ArrayLayer::Writes);
  } else if constexpr (role == Source) {
    return ArrayLayer(py::reinterpret_borrow<py::array>(object), name, ArrayLayer::Reads);
  } else if constexpr (role == Pattern || role == Accumulator) {
    return WordArgument(object, name);
  } else if constexpr (role == Step) {
    return IntegerArgument<std::uint16_t>(object, name);
  } else if constexpr (role == ByteMap) {
    return TableArgument<std::uint8_t>(py::reinterpret_borrow<py::array>(object), name, {256});
  } else if constexpr (role == RowNumbers) {
    return TableArgument<std::int32_t>(py::reinterpret_borrow<py::array>(object), name, {Any});
  } else if constexpr (role == ByteOffsets) {
    return TableArgument<std::uint16_t>(py::reinterpret_borrow<py::array>(object), name, {Any});
  } else if constexpr (role == Points) {
    return ListArgument<Point>(py::reinterpret_borrow<py::array>(object), name);
  } else if constexpr (role == ColoredPoints) {
    return ListArgument<ColoredPoint>(py::reinterpret_borrow<py::array>(object), name);
  } else {
    return IntegerArgument<std::int32_t>(object, name);
  }
}

inline const py::object& ObjectOf(const py::array& array) { return array; }
inline const py::object& ObjectOf(const IntOrArray& argument) { return argument.object; }
template <typename T>
const py::object& ObjectOf(const Scalar<T>& argument) {
  return argument.object;
}

// What a tuple of types becomes as a Python result: nothing, the one value, or the tuple.
template <typename Tuple>
struct ResultOf {
  using type = Tuple;
};
template <>
struct ResultOf<std::tuple<>> {
  using type = void;
};
template <typename T>
struct ResultOf<std::tuple<T>> {
  using type = T;
};

// The binding of a clipped face Result(const Layer&..., arguments...) whose
// arguments have the roles given. A whole-layer routine works on the whole
// layer, so it lets other Python threads run meanwhile.
template <bool WholeLayer, typename Result, Role... roles>
class Binding {
 public:
  static constexpr std::size_t N = sizeof...(roles);
  static constexpr std::array<Role, N> Roles{roles...};
  using Function = Result (*)(catalogue::Argument<roles, catalogue::ClippedFace>...);
  using Names = std::array<std::string_view, N>;

  // names are the catalogue's: string literals, so each ends in a null.
  static void Def(py::module_& m, std::string_view name, Function function, const Names& names,
                  const std::string& doc) {
    DefWith(m, std::string(name), function, names, doc + PythonNote(names), static_cast<Parameters*>(nullptr),
            std::make_index_sequence<std::tuple_size_v<Parameters>>{});
  }

 private:
  static constexpr bool Targets = DrawsTargets(Roles);
  static constexpr bool ReleasesGil = WholeLayer || GrowsWithData(Roles);

  template <Role role>
  using PythonType = std::conditional_t<
      IsLayer(role) || IsTable(role), py::array,
      std::conditional_t<IsWord(role), Scalar<std::uint16_t>,
                         std::conditional_t<Targets, IntOrArray, Scalar<std::int32_t>>>>;
  // A count is no Python argument: it is its table's length.
  template <Role role>
  using ParameterOf = std::conditional_t<role == Role::Count, std::tuple<>, std::tuple<PythonType<role>>>;
  using Parameters = decltype(std::tuple_cat(std::declval<ParameterOf<roles>>()...));

  template <Role role>
  using ReturnedOf = std::conditional_t<IsReturned(role), std::tuple<std::uint16_t>, std::tuple<>>;
  using ResultTuple = std::conditional_t<std::is_void_v<Result>, std::tuple<>, std::tuple<Result>>;
  using Outputs = decltype(std::tuple_cat(std::declval<ResultTuple>(), std::declval<ReturnedOf<roles>>()...));
  // A routine drawing targets returns an array of results for arrays of targets.
  using Return = std::conditional_t<Targets && !std::is_void_v<Result>, IntOrArray, typename ResultOf<Outputs>::type>;

  // The Python argument of role i.
  static constexpr std::size_t PythonIndex(std::size_t i) {
    std::size_t index = 0;
    for (std::size_t j = 0; j < i; ++j) index += Roles[j] != Role::Count;
    return index;
  }
  // The table a count at i counts: the last one before it.
  static constexpr std::size_t TableBefore(std::size_t i) {
    while (!IsTable(Roles[i])) --i;
    return i;
  }
  // The count of the table at i, or N for none.
  static constexpr std::size_t CountOf(std::size_t i) {
    for (std::size_t j = i + 1; j < N; ++j)
      if (Roles[j] == Role::Count && TableBefore(j) == i) return j;
    return N;
  }
  // The role of Python argument k.
  static constexpr std::size_t RoleIndex(std::size_t k) {
    std::size_t i = 0;
    for (std::size_t seen = 0;; ++i)
      if (Roles[i] != Role::Count && seen++ == k) return i;
  }

  template <std::size_t k>
  static py::arg PythonArgument(const Names& names) {
    py::arg argument(names[RoleIndex(k)].data());
    return std::is_same_v<std::tuple_element_t<k, Parameters>, py::array> ? argument.noconvert() : argument;
  }

  template <typename... Python, std::size_t... k>
  static void DefWith(py::module_& m, const std::string& name, Function function, const Names& names,
                      const std::string& doc, std::tuple<Python...>*, std::index_sequence<k...>) {
    m.def(
        name.c_str(),
        [function, names](Python... arguments) -> Return {
          return Call(function, names, std::forward_as_tuple(arguments...));
        },
        PythonArgument<k>(names)..., doc.c_str());
  }

  template <typename Arguments>
  static Return Call(Function function, const Names& names, const Arguments& arguments) {
    if constexpr (Targets) {
      if (AnyArray(arguments, std::make_index_sequence<N>{})) return CallForEach(function, names, arguments);
    }
    auto converted = ConvertAll(names, arguments, std::make_index_sequence<N>{});
    auto invoke = [&] { return std::apply([&](auto&... argument) { return function(argument.get()...); }, converted); };
    if constexpr (std::is_void_v<Result>) {
      Run(invoke);
      return Returned(std::tuple<>(), converted, std::make_index_sequence<N>{});
    } else if constexpr (Targets) {
      return IntOrArray{py::int_(Run(invoke))};
    } else {
      const Result result = Run(invoke);
      return Returned(std::make_tuple(result), converted, std::make_index_sequence<N>{});
    }
  }

  template <typename Invoke>
  static auto Run(Invoke& invoke) {
    if constexpr (ReleasesGil) {
      py::gil_scoped_release released;
      return invoke();
    } else {
      return invoke();
    }
  }

  template <std::size_t i, typename Arguments>
  static auto ConvertRole(const Names& names, const Arguments& arguments) {
    if constexpr (Roles[i] == Role::Count) {
      return CountArgument(std::get<PythonIndex(TableBefore(i))>(arguments));
    } else {
      return Convert<Roles[i]>(ObjectOf(std::get<PythonIndex(i)>(arguments)), names[i]);
    }
  }

  // Braces convert the arguments in order, each table before its count,
  // which the table's checks must pass first.
  template <typename Arguments, std::size_t... i>
  static auto ConvertAll(const Names& names, const Arguments& arguments, std::index_sequence<i...>) {
    return std::tuple<decltype(ConvertRole<i>(names, arguments))...>{ConvertRole<i>(names, arguments)...};
  }

  template <std::size_t i, typename Converted>
  static auto ReturnedWord(const Converted& converted) {
    if constexpr (IsReturned(Roles[i]))
      return std::make_tuple(std::get<i>(converted).value());
    else
      return std::tuple<>();
  }

  template <typename Results, typename Converted, std::size_t... i>
  static Return Returned(Results results, const Converted& converted, std::index_sequence<i...>) {
    const auto outputs = std::tuple_cat(results, ReturnedWord<i>(converted)...);
    if constexpr (std::is_void_v<Return>)
      return;
    else if constexpr (std::tuple_size_v<decltype(outputs)> == 1)
      return std::get<0>(outputs);
    else
      return outputs;
  }

  // Arrays of targets: every role is a layer or may vary by target, so each
  // Python argument is role i's.
  template <typename Arguments, std::size_t... i>
  static bool AnyArray(const Arguments& arguments, std::index_sequence<i...>) {
    return ((!IsLayer(Roles[i]) && IsArray(ObjectOf(std::get<i>(arguments)))) || ...);
  }

  static constexpr std::size_t OperandCount() {
    std::size_t count = 0;
    for (const Role role : Roles) count += !IsLayer(role);
    return count;
  }
  static constexpr std::size_t OperandIndex(std::size_t i) {
    std::size_t index = 0;
    for (std::size_t j = 0; j < i; ++j) index += !IsLayer(Roles[j]);
    return index;
  }
  static constexpr std::size_t Operands = OperandCount();

  template <std::size_t i, typename Arguments>
  static auto LayerOrNothing(const Names& names, const Arguments& arguments) {
    if constexpr (IsLayer(Roles[i]))
      return std::optional(Convert<Roles[i]>(ObjectOf(std::get<i>(arguments)), names[i]));
    else
      return std::nullopt;
  }

  // The role of operand j.
  static constexpr std::size_t OperandRole(std::size_t j) {
    std::size_t i = 0;
    while (IsLayer(Roles[i]) || OperandIndex(i) != j) ++i;
    return i;
  }

  template <typename Arguments, std::size_t... j>
  static std::array<Operand, Operands> OperandsOf(const Names& names, const Arguments& arguments,
                                                  std::index_sequence<j...>) {
    return {Operand(ObjectOf(std::get<OperandRole(j)>(arguments)), names[OperandRole(j)])...};
  }

  template <std::size_t i, typename Layers>
  static decltype(auto) ArgumentAt(const Layers& layers, const std::array<const char*, Operands>& at) {
    if constexpr (IsLayer(Roles[i]))
      return std::get<i>(layers)->get();
    else
      return Element(at[OperandIndex(i)]);
  }

  // One call for every element of the broadcast targets, in C order, with
  // other Python threads running meanwhile; results in an array of their shape.
  template <typename Arguments>
  static Return CallForEach(Function function, const Names& names, const Arguments& arguments) {
    return CallForEachWith(function, names, arguments, std::make_index_sequence<N>{});
  }

  template <typename Arguments, std::size_t... i>
  static Return CallForEachWith(Function function, const Names& names, const Arguments& arguments,
                                std::index_sequence<i...>) {
    const auto layers = std::make_tuple(LayerOrNothing<i>(names, arguments)...);
    const std::array<Operand, Operands> operands =
        OperandsOf(names, arguments, std::make_index_sequence<Operands>{});
    const Broadcast broadcast = BroadcastOf(operands);
    std::array<const char*, Operands> data{};
    for (std::size_t j = 0; j < Operands; ++j) data[j] = operands[j].data();
    auto call = [&](const std::array<const char*, Operands>& at) { return function(ArgumentAt<i>(layers, at)...); };
    if constexpr (std::is_void_v<Result>) {
      py::gil_scoped_release released;
      ForEachElement(broadcast, data, call);
    } else {
      py::array_t<Result> results(broadcast.shape);
      Result* next = results.mutable_data();
      {
        py::gil_scoped_release released;
        ForEachElement(broadcast, data, [&](const auto& at) { *next++ = call(at); });
      }
      return IntOrArray{std::move(results)};
    }
  }

  // What Python adds to the header's text: the arrays it takes and what comes back.
  static std::string PythonNote(const Names& names) {
    std::string tables;
    std::vector<std::string_view> varying, returned;
    for (std::size_t i = 0; i < N; ++i) {
      if (IsTable(Roles[i])) {
        tables += (tables.empty() ? "" : "; ") + std::string(names[i]) + " is " + std::string(TableText(Roles[i]));
        if (CountOf(i) < N) tables += ", and " + std::string(names[CountOf(i)]) + " its length";
      }
      if (Targets && VariesByTarget(Roles[i])) varying.push_back(names[i]);
      if (IsReturned(Roles[i])) returned.push_back(names[i]);
    }
    std::string note;
    if (!tables.empty()) note += " " + tables + ".";
    if (Targets)
      note += " " + Listed(varying, " and ") + " may also be integer arrays, broadcast together: one call for each " +
              "element, in C order" + (std::is_void_v<Result> ? "." : "; an int32 array of their shape holds the results.");
    if (returned.size() == 1) note += " Returns " + Listed(returned, "") + " as the call leaves it.";
    if (returned.size() > 1) note += " Returns (" + Listed(returned, ", ") + ") as the call leaves them.";
    return note.empty() ? note : "\n\nIn Python:" + note;
  }

  // "a", "a and b", "a, b and c" (with last " and ").
  static std::string Listed(const std::vector<std::string_view>& names, std::string_view last) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
      text += (i == 0 ? "" : i + 1 == names.size() ? std::string(last) : ", ") + std::string(names[i]);
    return text;
  }
};

// Binds a routine of the catalogue, with doc(name, count of parameters) as its docstring.
template <typename Doc, typename Result, Role... roles>
void Bind(py::module_& m, const catalogue::Routine<Result, roles...>& routine, Doc doc) {
  Binding<false, Result, roles...>::Def(m, routine.name, routine.clipped, routine.names,
                                        doc(routine.name, sizeof...(roles)));
}

template <typename Doc, Role... roles>
void Bind(py::module_& m, const catalogue::LayerRoutine<roles...>& routine, Doc doc) {
  std::array<std::string_view, sizeof...(roles) + 1> names{"layer"};
  std::copy(routine.names.begin(), routine.names.end(), names.begin() + 1);
  Binding<true, void, Role::Target, roles...>::Def(m, routine.name, routine.clipped, names,
                                                   doc(routine.name, sizeof...(roles) + 1));
}

}  // namespace skelvane::python
