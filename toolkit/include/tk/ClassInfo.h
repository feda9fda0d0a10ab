#pragma once
// Run-time class information: a class's name, its base, how to construct it with an owner, and
// its published properties in declaration order. Form readers and writers walk these lists, so
// one registration per class serves both directions.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace tk {

class TObject;
class TComponent;

enum class TTypeKind { Integer, Float, String, Boolean, Enumeration, Color, Event };

// A property value as streams see it. Enumerations travel as their ordinal.
using TPropValue = std::variant<std::monostate, std::int64_t, double, std::string, bool>;

struct TPropInfo {
  std::string Name;
  TTypeKind Kind = TTypeKind::Integer;
  // The declared default; a property without one is written by the ordinal/float/string rules.
  std::optional<TPropValue> Default;
  // Optional stored rule; when absent the property is stored by the default rules.
  std::function<bool(const TObject&)> Stored;
  std::function<TPropValue(TObject&)> Get;
  std::function<void(TObject&, const TPropValue&)> Set;
  // Names of the enumeration's ordinals, for text forms.
  std::vector<std::string> EnumNames;

  // Whether a form writer writes this property of `object`: values equal to the declared default
  // are left out; without a declared default, ordinals are always written, floats when not 0 and
  // strings when not empty.
  bool IsStored(TObject& object) const;
};

class TClassInfo {
 public:
  using TFactory = std::function<TComponent*(TComponent* owner)>;

  TClassInfo(std::string name, const TClassInfo* parent, TFactory factory = {},
             std::vector<TPropInfo> properties = {});

  const std::string& Name() const { return FName; }
  const TClassInfo* Parent() const { return FParent; }
  const TFactory& Factory() const { return FFactory; }
  // Only this class's own declarations.
  const std::vector<TPropInfo>& OwnProperties() const { return FProperties; }
  // All published properties in storage order: the bases' first, then this class's. A property
  // published again by a descendant takes the descendant's place in the order.
  std::vector<const TPropInfo*> Properties() const;
  const TPropInfo* FindProperty(const std::string& name) const;
  bool InheritsFrom(const TClassInfo& other) const;

 private:
  std::string FName;
  const TClassInfo* FParent;
  TFactory FFactory;
  std::vector<TPropInfo> FProperties;
};

// Builds a class's property list with typed accessors of its own class.
template <class T>
class TPropertyList {
 public:
  template <class V>
  TPropertyList& Integer(std::string name, V (T::*get)() const, void (T::*set)(V),
                         std::optional<std::int64_t> def = std::nullopt) {
    return Add(
        std::move(name), TTypeKind::Integer, def ? TPropValue(*def) : std::optional<TPropValue>{},
        [get](TObject& o) {
          return TPropValue(static_cast<std::int64_t>((static_cast<T&>(o).*get)()));
        },
        [set](TObject& o, const TPropValue& v) {
          (static_cast<T&>(o).*set)(static_cast<V>(std::get<std::int64_t>(v)));
        });
  }
  template <class V>
  TPropertyList& Enum(std::string name, V (T::*get)() const, void (T::*set)(V),
                      std::vector<std::string> names,
                      std::optional<std::type_identity_t<V>> def = std::nullopt) {
    Add(
        std::move(name), TTypeKind::Enumeration,
        def ? TPropValue(static_cast<std::int64_t>(*def)) : std::optional<TPropValue>{},
        [get](TObject& o) {
          return TPropValue(static_cast<std::int64_t>((static_cast<T&>(o).*get)()));
        },
        [set](TObject& o, const TPropValue& v) {
          (static_cast<T&>(o).*set)(static_cast<V>(std::get<std::int64_t>(v)));
        });
    FProps.back().EnumNames = std::move(names);
    return *this;
  }
  template <class V>
  TPropertyList& Color(std::string name, V (T::*get)() const, void (T::*set)(V),
                       std::optional<std::int64_t> def = std::nullopt) {
    Integer(std::move(name), get, set, def);
    FProps.back().Kind = TTypeKind::Color;
    return *this;
  }
  // Floats may have a reader with side effects (a value parsed from text), hence non-const.
  template <class G>
  TPropertyList& Float(std::string name, G get, void (T::*set)(double)) {
    return Add(
        std::move(name), TTypeKind::Float, std::nullopt,
        [get](TObject& o) {
          return TPropValue(static_cast<double>(std::invoke(get, static_cast<T&>(o))));
        },
        [set](TObject& o, const TPropValue& v) {
          (static_cast<T&>(o).*set)(std::holds_alternative<double>(v)
                                        ? std::get<double>(v)
                                        : static_cast<double>(std::get<std::int64_t>(v)));
        });
  }
  TPropertyList& Boolean(std::string name, bool (T::*get)() const, void (T::*set)(bool),
                         std::optional<bool> def = std::nullopt) {
    return Add(
        std::move(name), TTypeKind::Boolean, def ? TPropValue(*def) : std::optional<TPropValue>{},
        [get](TObject& o) { return TPropValue((static_cast<T&>(o).*get)()); },
        [set](TObject& o, const TPropValue& v) { (static_cast<T&>(o).*set)(std::get<bool>(v)); });
  }
  TPropertyList& String(std::string name, const std::string& (T::*get)() const,
                        void (T::*set)(const std::string&)) {
    return Add(
        std::move(name), TTypeKind::String, std::nullopt,
        [get](TObject& o) { return TPropValue((static_cast<T&>(o).*get)()); },
        [set](TObject& o, const TPropValue& v) {
          (static_cast<T&>(o).*set)(std::get<std::string>(v));
        });
  }
  // An event: published so that form files can name it; not streamed as a value here.
  TPropertyList& Event(std::string name) {
    TPropInfo info;
    info.Name = std::move(name);
    info.Kind = TTypeKind::Event;
    info.Stored = [](const TObject&) { return false; };
    FProps.push_back(std::move(info));
    return *this;
  }
  // Attaches a stored rule to the property added last.
  TPropertyList& StoredIf(std::function<bool(const TObject&)> rule) {
    FProps.back().Stored = std::move(rule);
    return *this;
  }

  std::vector<TPropInfo> Take() { return std::move(FProps); }

 private:
  TPropertyList& Add(std::string name, TTypeKind kind, std::optional<TPropValue> def,
                     std::function<TPropValue(TObject&)> get,
                     std::function<void(TObject&, const TPropValue&)> set) {
    TPropInfo info;
    info.Name = std::move(name);
    info.Kind = kind;
    info.Default = std::move(def);
    info.Get = std::move(get);
    info.Set = std::move(set);
    FProps.push_back(std::move(info));
    return *this;
  }
  std::vector<TPropInfo> FProps;
};

// Classes that a form reader may create, by name. Readers create only registered classes.
class TClassRegistry {
 public:
  void Register(const TClassInfo& cls);
  const TClassInfo* Find(const std::string& name) const;

 private:
  std::map<std::string, const TClassInfo*> FClasses;
};

}  // namespace tk
