#pragma once
/// \file
/// Run-time class information: a class's name, its base, how to construct it with an owner, and
/// its published properties in declaration order. Form readers and writers walk these lists, so
/// one registration per class serves both directions.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "tk/core/Exceptions.h"

namespace tk {

class TObject;
class TComponent;

/// Int64, Set, Class and Component came later than the others and follow them so that ordinals
/// stay put. A Component property refers to another component of the same form: it travels as that
/// component's name and is resolved once the whole form is read.
/// A Set travels as a bit mask over EnumNames; a Class property is a nested object whose own
/// properties (SubProperties) are stored under dotted names ("Font.Height"). A Strings property
/// is a list of strings ("Items.Strings"), stored as a list value.
enum class TTypeKind {
  Integer,
  Float,
  String,
  Boolean,
  Enumeration,
  Color,
  Event,
  Int64,
  Set,
  Class,
  Strings,
  Component
};

/// An ordinal property's named values (colours, cursors, charsets): forms store a value by its
/// name when it has one.
using TToIdent = std::function<std::optional<std::string>(std::int64_t)>;
/// The value a name stands for, or nothing when the name is not one of the property's.
using TFromIdent = std::function<std::optional<std::int64_t>(const std::string&)>;

/// A property value as streams see it. Enumerations travel as their ordinal, sets as a mask.
using TPropValue =
    std::variant<std::monostate, std::int64_t, double, std::string, bool, std::vector<std::string>>;

/// One published property: its name, kind, default and storage rule, and the accessors that form
/// readers and writers go through.
struct TPropInfo {
  std::string Name;                     ///< the name in form descriptions
  TTypeKind Kind = TTypeKind::Integer;  ///< what kind of value it holds
  /// The declared default; a property without one is written by the ordinal/float/string rules.
  std::optional<TPropValue> Default;
  /// Optional stored rule; when absent the property is stored by the default rules.
  std::function<bool(const TObject&)> Stored;
  std::function<TPropValue(TObject&)> Get;  ///< reads the value from an object of the class
  std::function<void(TObject&, const TPropValue&)> Set;  ///< writes it through the class's setter
  /// Names of the enumeration's ordinals, for text forms; for a set, of its elements by bit.
  std::vector<std::string> EnumNames;
  /// Named values of an Integer or Color property; Color properties without them use the colour
  /// names (tk/IdentMaps.h).
  TToIdent ToIdent;
  TFromIdent FromIdent;  ///< the reverse of ToIdent
  /// The properties of a Class property's object, with accessors that take the outer object.
  std::vector<TPropInfo> SubProperties;
  /// A Component property's setter (Get gives the name, "" for none); throws EInvalidCast when
  /// the component is not of the property's class.
  std::function<void(TObject&, TComponent*)> SetReference;

  /// Whether a form writer writes this property of `object`: values equal to the declared default
  /// are left out; without a declared default, ordinals are always written, floats when not 0 and
  /// strings when not empty.
  bool IsStored(TObject& object) const;
};

/// A published field of a form class: the reader binds the component of that name to it. Bind
/// receives nullptr to clear the field when a read fails.
struct TFieldInfo {
  std::string Name;  ///< the component name it binds
  /// Throws EInvalidCast when the component is not of the field's class.
  std::function<void(TObject& form, TComponent* component)> Bind;
};

/// The run-time description of a class: its name, its parent class, how to create an instance and
/// what it publishes (properties and fields). Each class returns one from its StaticClass().
class TClassInfo {
 public:
  /// Creates an instance owned by `owner`; form readers call it.
  using TFactory = std::function<TComponent*(TComponent* owner)>;

  /// Describes the class `name`, derived from `parent` (nullptr for the root), with its own
  /// published properties in storage order and published fields; a class without a factory cannot
  /// be created by a form reader.
  TClassInfo(std::string name, const TClassInfo* parent, TFactory factory = {},
             std::vector<TPropInfo> properties = {}, std::vector<TFieldInfo> fields = {});

  ///@{
  /// The class's name, its parent class (nullptr for TObject) and its factory (empty for an
  /// abstract class).
  const std::string& Name() const { return FName; }
  const TClassInfo* Parent() const { return FParent; }
  const TFactory& Factory() const { return FFactory; }
  ///@}
  /// Only this class's own declarations.
  const std::vector<TPropInfo>& OwnProperties() const { return FProperties; }
  /// All published properties in storage order: the bases' first, then this class's. A property
  /// published again by a descendant takes the descendant's place in the order.
  std::vector<const TPropInfo*> Properties() const;
  /// The published property `name` (case-insensitive) of this class or a base; nullptr if none.
  const TPropInfo* FindProperty(const std::string& name) const;
  /// Whether this class is `other` or derives from it.
  bool InheritsFrom(const TClassInfo& other) const;
  /// The published field `name` (case-insensitive) of this class or a base; nullptr if none.
  const TFieldInfo* FindField(const std::string& name) const;

 private:
  std::string FName;
  const TClassInfo* FParent;
  TFactory FFactory;
  std::vector<TPropInfo> FProperties;
  std::vector<TFieldInfo> FFields;
};

/// Builds a form class's list of published fields: component pointers bound by component name.
template <class T>
class TFieldList {
 public:
  template <class C>
  /// Adds the field `field`, bound to the component called `name`.
  TFieldList& Field(std::string name, C* T::*field) {
    FFields.push_back({std::move(name), [field](TObject& form, TComponent* component) {
                         C* typed = dynamic_cast<C*>(component);
                         if (component && !typed) throw EInvalidCast();
                         static_cast<T&>(form).*field = typed;
                       }});
    return *this;
  }
  /// The fields for TClassInfo's constructor; the list is empty afterwards.
  std::vector<TFieldInfo> Take() { return std::move(FFields); }

 private:
  std::vector<TFieldInfo> FFields;
};

/// Builds a class's property list with typed accessors of its own class. A list for a nested
/// object (a font inside a control) is made with the accessor that reaches the object from the
/// outer one; see Object().
template <class T>
class TPropertyList {
 public:
  /// Reaches the object that holds the properties from the object being read or written.
  using TAccess = std::function<T&(TObject&)>;

  TPropertyList() requires std::is_base_of_v<TObject, T>
      : FAccess([](TObject& o) -> T& { return static_cast<T&>(o); }) {}
  /// A list for a nested object, reached from the outer object by `access`.
  explicit TPropertyList(TAccess access) : FAccess(std::move(access)) {}

  template <class V>
  /// Adds an integer property (any integral V) with its getter, setter and declared default.
  TPropertyList& Integer(std::string name, V (T::*get)() const, void (T::*set)(V),
                         std::optional<std::int64_t> def = std::nullopt) {
    return Add(
        std::move(name), TTypeKind::Integer, def ? TPropValue(*def) : std::optional<TPropValue>{},
        [get, a = FAccess](TObject& o) {
          return TPropValue(static_cast<std::int64_t>((a(o).*get)()));
        },
        [set, a = FAccess](TObject& o, const TPropValue& v) {
          (a(o).*set)(static_cast<V>(std::get<std::int64_t>(v)));
        });
  }
  template <class V>
  /// Adds a 64-bit integer property.
  TPropertyList& Int64(std::string name, V (T::*get)() const, void (T::*set)(V),
                       std::optional<std::int64_t> def = std::nullopt) {
    Integer(std::move(name), get, set, def);
    FProps.back().Kind = TTypeKind::Int64;
    return *this;
  }
  template <class V>
  /// Adds an enumeration property; `names` are its values' names by ordinal, as descriptions write
  /// them.
  TPropertyList& Enum(std::string name, V (T::*get)() const, void (T::*set)(V),
                      std::vector<std::string> names,
                      std::optional<std::type_identity_t<V>> def = std::nullopt) {
    Add(
        std::move(name), TTypeKind::Enumeration,
        def ? TPropValue(static_cast<std::int64_t>(*def)) : std::optional<TPropValue>{},
        [get, a = FAccess](TObject& o) {
          return TPropValue(static_cast<std::int64_t>((a(o).*get)()));
        },
        [set, a = FAccess](TObject& o, const TPropValue& v) {
          (a(o).*set)(static_cast<V>(std::get<std::int64_t>(v)));
        });
    FProps.back().EnumNames = std::move(names);
    return *this;
  }
  /// A set of up to 64 elements, named by bit in `names`. V is an integer mask, or a set class
  /// converted by `toMask`/`fromMask`.
  template <class V>
  TPropertyList& Set(std::string name, V (T::*get)() const, void (T::*set)(V),
                     std::vector<std::string> names, std::optional<std::int64_t> def,
                     std::function<std::int64_t(V)> toMask = {},
                     std::function<V(std::int64_t)> fromMask = {}) {
    if constexpr (std::is_integral_v<V> || std::is_enum_v<V>) {
      if (!toMask) toMask = [](V v) { return static_cast<std::int64_t>(v); };
      if (!fromMask) fromMask = [](std::int64_t m) { return static_cast<V>(m); };
    }
    Add(
        std::move(name), TTypeKind::Set, def ? TPropValue(*def) : std::optional<TPropValue>{},
        [get, toMask, a = FAccess](TObject& o) { return TPropValue(toMask((a(o).*get)())); },
        [set, fromMask, a = FAccess](TObject& o, const TPropValue& v) {
          (a(o).*set)(fromMask(std::get<std::int64_t>(v)));
        });
    FProps.back().EnumNames = std::move(names);
    return *this;
  }
  template <class V>
  /// Adds a colour property, written by colour name (clRed) when it has one.
  TPropertyList& Color(std::string name, V (T::*get)() const, void (T::*set)(V),
                       std::optional<std::int64_t> def = std::nullopt) {
    Integer(std::move(name), get, set, def);
    FProps.back().Kind = TTypeKind::Color;
    return *this;
  }
  /// Floats may have a reader with side effects (a value parsed from text), hence non-const.
  template <class G>
  TPropertyList& Float(std::string name, G get, void (T::*set)(double)) {
    return Add(
        std::move(name), TTypeKind::Float, std::nullopt,
        [get, a = FAccess](TObject& o) {
          return TPropValue(static_cast<double>(std::invoke(get, a(o))));
        },
        [set, a = FAccess](TObject& o, const TPropValue& v) {
          (a(o).*set)(std::holds_alternative<double>(v)
                          ? std::get<double>(v)
                          : static_cast<double>(std::get<std::int64_t>(v)));
        });
  }
  /// Adds a Boolean property.
  TPropertyList& Boolean(std::string name, bool (T::*get)() const, void (T::*set)(bool),
                         std::optional<bool> def = std::nullopt) {
    return Add(
        std::move(name), TTypeKind::Boolean, def ? TPropValue(*def) : std::optional<TPropValue>{},
        [get, a = FAccess](TObject& o) { return TPropValue((a(o).*get)()); },
        [set, a = FAccess](TObject& o, const TPropValue& v) { (a(o).*set)(std::get<bool>(v)); });
  }
  /// Adds a string property, stored when not empty.
  TPropertyList& String(std::string name, const std::string& (T::*get)() const,
                        void (T::*set)(const std::string&)) {
    return Add(
        std::move(name), TTypeKind::String, std::nullopt,
        [get, a = FAccess](TObject& o) { return TPropValue((a(o).*get)()); },
        [set, a = FAccess](TObject& o, const TPropValue& v) {
          (a(o).*set)(std::get<std::string>(v));
        });
  }
  /// A list of strings, stored when not empty.
  TPropertyList& StringList(std::string name, std::vector<std::string> (T::*get)() const,
                            void (T::*set)(const std::vector<std::string>&)) {
    return Add(
        std::move(name), TTypeKind::Strings, std::nullopt,
        [get, a = FAccess](TObject& o) { return TPropValue((a(o).*get)()); },
        [set, a = FAccess](TObject& o, const TPropValue& v) {
          (a(o).*set)(std::get<std::vector<std::string>>(v));
        });
  }
  /// A nested object reached through `get` (e.g. TFont& (TControl::*)()); `build` registers the
  /// object's own properties. Forms store them as "Name.Sub".
  template <class O, class G>
  TPropertyList& Object(std::string name, G get,
                        const std::function<void(TPropertyList<O>&)>& build) {
    TPropertyList<O> inner([get, a = FAccess](TObject& o) -> O& { return std::invoke(get, a(o)); });
    build(inner);
    TPropInfo info;
    info.Name = std::move(name);
    info.Kind = TTypeKind::Class;
    info.SubProperties = inner.Take();
    FProps.push_back(std::move(info));
    return *this;
  }
  /// A reference to another component of the form (C* get() const, void set(C*)), stored by name.
  template <class C>
  TPropertyList& Reference(std::string name, C* (T::*get)() const, void (T::*set)(C*)) {
    TPropInfo info;
    info.Name = std::move(name);
    info.Kind = TTypeKind::Component;
    info.Get = [get, a = FAccess](TObject& o) {
      const C* target = (a(o).*get)();
      return TPropValue(target ? target->Name() : std::string());
    };
    info.SetReference = [set, a = FAccess](TObject& o, TComponent* component) {
      C* typed = dynamic_cast<C*>(component);
      if (component && !typed) throw EInvalidCast();
      (a(o).*set)(typed);
    };
    FProps.push_back(std::move(info));
    return *this;
  }
  /// An event: published so that form files can name it; not streamed as a value here.
  TPropertyList& Event(std::string name) {
    TPropInfo info;
    info.Name = std::move(name);
    info.Kind = TTypeKind::Event;
    info.Stored = [](const TObject&) { return false; };
    FProps.push_back(std::move(info));
    return *this;
  }
  /// Attaches a stored rule to the property added last.
  TPropertyList& StoredIf(std::function<bool(const TObject&)> rule) {
    FProps.back().Stored = std::move(rule);
    return *this;
  }
  /// Gives the property added last its named values (see TPropInfo::ToIdent).
  TPropertyList& Idents(TToIdent toIdent, TFromIdent fromIdent) {
    FProps.back().ToIdent = std::move(toIdent);
    FProps.back().FromIdent = std::move(fromIdent);
    return *this;
  }

  /// The properties for TClassInfo's constructor; the list is empty afterwards.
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
  TAccess FAccess;
  std::vector<TPropInfo> FProps;
};

/// Classes that a form reader may create, by name. Readers create only registered classes.
class TClassRegistry {
 public:
  /// Makes `cls` known by its name, replacing a class registered under the same name.
  void Register(const TClassInfo& cls);
  /// The class registered under `name` (compared exactly), or nullptr.
  const TClassInfo* Find(const std::string& name) const;
  /// Every registered class, ordered by name: a designer lists them on its palette.
  std::vector<const TClassInfo*> List() const;

 private:
  std::map<std::string, const TClassInfo*> FClasses;
};

}  // namespace tk
