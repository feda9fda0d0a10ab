/*
 * Turns a live component tree into a TFormNode tree and writes it to a stream with
 * WriteBinaryForm. Describe records the class name, the name and the stored properties of one
 * component. It then recurses into each child that GetChildren reports, always passing the same
 * root along. DescribeProperties skips events and unstored properties and flattens class-typed
 * properties into dotted names. ValueOf maps each property kind's variant value to a form value.
 * Where a number has a known identifier, the identifier is written in place of the number.
 */
#include "tk/core/FormWriter.h"

#include "tk/core/ClassInfo.h"
#include "tk/core/FormBinary.h"
#include "tk/core/IdentMaps.h"

namespace tk {

namespace {

// Each std::get assumes the variant holds the alternative that matches prop.Kind; a mismatch
// throws std::bad_variant_access.
TFormValue ValueOf(const TPropInfo& prop, const TPropValue& value) {
  switch (prop.Kind) {
    case TTypeKind::Float:
      return ExtendedValue(std::get<double>(value));
    case TTypeKind::String:
      return StringValue(std::get<std::string>(value));
    case TTypeKind::Boolean:
      return BoolValue(std::get<bool>(value));
    case TTypeKind::Enumeration: {
      const std::int64_t ordinal = std::get<std::int64_t>(value);
      // Ordinals inside the name list are written by name, so ordinal 2 with names {a, b, c} gives
      // ident "c". Negative or out-of-range ordinals fall back to a plain integer.
      if (ordinal >= 0 && static_cast<std::size_t>(ordinal) < prop.EnumNames.size())
        return IdentValue(prop.EnumNames[static_cast<std::size_t>(ordinal)]);
      return IntegerValue(ordinal);
    }
    case TTypeKind::Set: {
      const auto mask = static_cast<std::uint64_t>(std::get<std::int64_t>(value));
      std::vector<std::string> names;
      // Bit i of the mask selects EnumNames[i], so mask 0b101 with names {x, y, z} gives {x, z}.
      // Set bits past the end of the name list, or past bit 63, are dropped.
      for (std::size_t bit = 0; bit < prop.EnumNames.size() && bit < 64; ++bit)
        if (mask & (std::uint64_t{1} << bit)) names.push_back(prop.EnumNames[bit]);
      return SetValue(std::move(names));
    }
    case TTypeKind::Color:
    case TTypeKind::Integer:
    case TTypeKind::Int64: {
      const std::int64_t number = std::get<std::int64_t>(value);
      std::optional<std::string> ident;
      // A property's own ToIdent wins; a color without one uses the shared color table. When no
      // identifier is found, the number is written through IntegerValue.
      if (prop.ToIdent)
        ident = prop.ToIdent(number);
      else if (prop.Kind == TTypeKind::Color)
        ident = ColorToIdent(number);
      return ident ? IdentValue(*ident) : IntegerValue(number);
    }
    case TTypeKind::Strings: {
      TFormValue list;
      list.Type = TValueType::vaList;
      for (const std::string& s : std::get<std::vector<std::string>>(value))
        list.Items.push_back(StringValue(s));
      return list;
    }
    case TTypeKind::Component:
      return IdentValue(std::get<std::string>(value));
    // Events and class properties yield a default TFormValue; DescribeProperties filters these
    // kinds out before it calls ValueOf.
    case TTypeKind::Event:
    case TTypeKind::Class:
      break;
  }
  return {};
}

void DescribeProperties(TObject& object, const std::vector<const TPropInfo*>& props,
                        const std::string& prefix, std::vector<TFormProperty>& out) {
  for (const TPropInfo* prop : props) {
    // Events are never written, and IsStored lets a property opt out for this particular object.
    if (prop->Kind == TTypeKind::Event || !prop->IsStored(object)) continue;
    if (prop->Kind == TTypeKind::Class) {
      std::vector<const TPropInfo*> inner;
      for (const TPropInfo& sub : prop->SubProperties) inner.push_back(&sub);
      // Sub-properties are read from the same object under a dotted prefix, such as "Font.Size"; a
      // deeper nesting adds one more prefix level each time.
      DescribeProperties(object, inner, prefix + prop->Name + ".", out);
      continue;
    }
    out.push_back({prefix + prop->Name, ValueOf(*prop, prop->Get(object)), {}});
  }
}

TFormNode Describe(TComponent& component, TComponent& root) {
  TFormNode node;
  node.ClassName = component.ClassName();
  node.Name = component.Name();
  DescribeProperties(component, component.ClassType().Properties(), "", node.Properties);
  // Children appear in the node in the order in which GetChildren calls back.
  component.GetChildren([&](TComponent* child) { node.Children.push_back(Describe(*child, root)); },
                        &root);
  return node;
}

}  // namespace

TFormNode DescribeComponent(TComponent& root) {
  return Describe(root, root);
}

TFormValue PropertyFormValue(const TPropInfo& prop, const TPropValue& value) {
  return ValueOf(prop, value);
}

void WriteComponent(TStream& stream, TComponent& root) {
  WriteBinaryForm(DescribeComponent(root), stream);
}

}  // namespace tk
