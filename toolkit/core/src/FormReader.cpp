/*
 * Applies a parsed form tree to a live component. The root node's properties go onto an existing
 * root; child nodes either create components through a class registry or find inherited ones.
 * Component references are resolved only after the whole tree is read. TReader records what it
 * creates, binds and resolves, so a failure at any point undoes those steps before the exception
 * leaves ReadRoot. Convert turns values into the form each property's kind takes; its TValueError
 * carries a bare reason, and Guard turns that into an EReadError naming the component path and
 * source position. Names the reader compares itself are matched case-insensitively.
 */
#include "tk/core/FormReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "tk/core/FormBinary.h"
#include "tk/core/IdentMaps.h"

namespace tk {

namespace {

bool SameText(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// Thrown inside the reader with the bare reason; the reader adds the component and position.
struct TValueError {
  std::string Message;
};

[[noreturn]] void Invalid() {
  throw TValueError{"Invalid property value"};
}

bool IsInteger(const TFormValue& v) {
  return v.Type == TValueType::vaInt8 || v.Type == TValueType::vaInt16 ||
         v.Type == TValueType::vaInt32 || v.Type == TValueType::vaInt64;
}

// The stored value as the property's kind takes it.
TPropValue Convert(const TPropInfo& prop, const TFormValue& v) {
  switch (prop.Kind) {
    case TTypeKind::Integer:
    case TTypeKind::Int64:
    // Integer-like kinds take an integer value or an identifier. The identifier goes through the
    // property's own FromIdent when it has one, and otherwise through the color names for Color
    // only; an unknown identifier is invalid.
    case TTypeKind::Color: {
      if (IsInteger(v)) return v.Int;
      if (v.Type == TValueType::vaIdent) {
        std::optional<std::int64_t> n;
        if (prop.FromIdent)
          n = prop.FromIdent(v.Str);
        else if (prop.Kind == TTypeKind::Color)
          n = IdentToColor(v.Str);
        if (n) return *n;
      }
      Invalid();
    }
    case TTypeKind::Float:
      if (IsInteger(v)) return static_cast<double>(v.Int);
      // Currency is stored scaled by 10000, so an Int of 15000 becomes 1.5.
      if (v.Type == TValueType::vaCurrency) return static_cast<double>(v.Int) / 10000.0;
      if (v.Type == TValueType::vaExtended || v.Type == TValueType::vaSingle ||
          v.Type == TValueType::vaDouble || v.Type == TValueType::vaDate)
        return static_cast<double>(v.Float);
      Invalid();
    case TTypeKind::String:
      if (v.Type == TValueType::vaString || v.Type == TValueType::vaLString ||
          v.Type == TValueType::vaWString || v.Type == TValueType::vaUTF8String)
        return v.Str;
      Invalid();
    case TTypeKind::Boolean:
      if (v.Type == TValueType::vaFalse) return false;
      if (v.Type == TValueType::vaTrue) return true;
      if (v.Type == TValueType::vaIdent && SameText(v.Str, "False")) return false;
      if (v.Type == TValueType::vaIdent && SameText(v.Str, "True")) return true;
      Invalid();
    case TTypeKind::Enumeration:
      // The result is the index of the matching enum name; an unknown name is invalid.
      if (v.Type == TValueType::vaIdent)
        for (std::size_t i = 0; i < prop.EnumNames.size(); ++i)
          if (SameText(prop.EnumNames[i], v.Str)) return static_cast<std::int64_t>(i);
      Invalid();
    case TTypeKind::Set: {
      if (v.Type != TValueType::vaSet) Invalid();
      // Each set name sets the bit at its enum index: with names a, b, c, d, the set [b, d] gives
      // bits 1 and 3, a mask of 10. An index of 64 or more does not fit the mask and is invalid.
      std::uint64_t mask = 0;
      for (const std::string& name : v.Names) {
        const auto it = std::find_if(prop.EnumNames.begin(), prop.EnumNames.end(),
                                     [&](const std::string& n) { return SameText(n, name); });
        if (it == prop.EnumNames.end() || it - prop.EnumNames.begin() >= 64) Invalid();
        mask |= std::uint64_t{1} << (it - prop.EnumNames.begin());
      }
      return static_cast<std::int64_t>(mask);
    }
    case TTypeKind::Strings: {
      // A string list takes a list whose items all have a string type; a single other item rejects
      // the whole value.
      if (v.Type != TValueType::vaList) Invalid();
      std::vector<std::string> strings;
      for (const TFormValue& item : v.Items) {
        if (item.Type != TValueType::vaString && item.Type != TValueType::vaLString &&
            item.Type != TValueType::vaWString && item.Type != TValueType::vaUTF8String)
          Invalid();
        strings.push_back(item.Str);
      }
      return strings;
    }
    // These kinds are not converted here; they fall through to Invalid.
    case TTypeKind::Event:
    case TTypeKind::Class:
    case TTypeKind::Component:
      break;
  }
  Invalid();
}

// The property a dotted name leads to; nullptr when there is none.
const TPropInfo* FindPath(const TClassInfo& cls, const std::string& name) {
  const std::size_t dot = name.find('.');
  const TPropInfo* prop = cls.FindProperty(name.substr(0, dot));
  // Each further dotted part must step from a Class-kind property into its SubProperties. For
  // A.B.C, the first pass takes B from A (between the dots at 1 and 3) and the second takes C.
  for (std::size_t start = dot; prop && start != std::string::npos;) {
    if (prop->Kind != TTypeKind::Class) return nullptr;
    const std::size_t next = name.find('.', start + 1);
    const std::string part =
        name.substr(start + 1, next == std::string::npos ? next : next - start - 1);
    const auto it = std::find_if(prop->SubProperties.begin(), prop->SubProperties.end(),
                                 [&](const TPropInfo& p) { return SameText(p.Name, part); });
    prop = it == prop->SubProperties.end() ? nullptr : &*it;
    start = next;
  }
  return prop;
}

// The undo lists grow during a ReadRoot call and are never cleared, so one TReader serves one
// read.
class TReader {
 public:
  TReader(const TClassRegistry& classes, TComponent& root) : FClasses(classes), FRoot(root) {}

  void ReadRoot(const TFormNode& node) {
    try {
      bool matches = false;
      // The root's class or any of its ancestors may match the node's class name, so a form stored
      // for a base class loads into a derived one.
      for (const TClassInfo* c = &FRoot.ClassType(); c; c = c->Parent())
        matches = matches || SameText(c->Name(), node.ClassName);
      if (!matches)
        Fail(node.Name, node.Pos,
             "The description is of class " + node.ClassName + ", not of " + FRoot.ClassName());
      FRoot.SetLoading(true);
      // The root goes on FLoading but not on FCreated: it belongs to the caller, and Undo never
      // deletes it.
      FLoading.push_back(&FRoot);
      if (!node.Name.empty()) Guard(node.Name, node.Pos, [&] { FRoot.SetName(node.Name); });
      ReadBody(FRoot, node, node.Name);
      // References are set before SetReading(false) and Loaded, so every component already has its
      // links in place when those run.
      ResolveReferences();
      for (TComponent* c : FLoading) c->SetReading(false);
      // Loaded may run user code that frees nothing of ours; the list is stable here.
      for (TComponent* c : FLoading) c->Loaded();
    } catch (...) {
      // Any failure, EReadError or not, unwinds this read's changes and rethrows the original
      // exception.
      Undo();
      throw;
    }
  }

 private:
  // Runs f and turns a TValueError or another std::exception into an EReadError naming where and
  // pos. An EReadError is rethrown as it is, so its own location is kept and not wrapped a second
  // time.
  template <class F>
  void Guard(const std::string& where, const TSourcePos& pos, F&& f) {
    try {
      f();
    } catch (const TValueError& e) {
      Fail(where, pos, e.Message);
    } catch (const EReadError&) {
      throw;
    } catch (const std::exception& e) {
      Fail(where, pos, e.what());
    }
  }

  // The position text is added in parentheses only when pos describes something.
  [[noreturn]] void Fail(const std::string& where, const TSourcePos& pos,
                         const std::string& message) {
    const std::string at = pos.Describe();
    throw EReadError((where.empty() ? message : "Error reading " + where + ": " + message) +
                     (at.empty() ? "" : " (" + at + ")"));
  }

  void ReadBody(TComponent& component, const TFormNode& node, const std::string& path) {
    const TClassInfo& cls = component.ClassType();
    for (const TFormProperty& p : node.Properties) {
      const std::string where = path + "." + p.Name;
      const TPropInfo* prop = FindPath(cls, p.Name);
      if (!prop) Fail(where, p.Pos, "Property " + p.Name + " does not exist");
      // Component references that have a setter are deferred; only nil or an identifier is
      // accepted as the target name.
      if (prop->Kind == TTypeKind::Component && prop->SetReference) {
        // Resolved once the whole form is read: the named component may come later.
        if (p.Value.Type == TValueType::vaNil)
          FReferences.push_back({&component, prop, "nil", where, p.Pos});
        else if (p.Value.Type == TValueType::vaIdent)
          FReferences.push_back({&component, prop, p.Value.Str, where, p.Pos});
        else
          Fail(where, p.Pos, "Invalid property value");
        continue;
      }
      // Events are bound to methods by name, which no class here publishes; a nested object
      // takes its properties one by one.
      if (!prop->Set) Fail(where, p.Pos, "Invalid property value");
      // Conversion and assignment run inside Guard, so a bad value or a setter that throws reports
      // this property's path.
      Guard(where, p.Pos, [&] { prop->Set(component, Convert(*prop, p.Value)); });
    }
    for (const TFormNode& child : node.Children) ReadChild(component, child, path);
  }

  void ReadChild(TComponent& parent, const TFormNode& node, const std::string& parentPath) {
    // The path is the parent's path plus the child's name, or <ClassName> when the child has no
    // name.
    const std::string path =
        parentPath + "." + (node.Name.empty() ? "<" + node.ClassName + ">" : node.Name);
    TComponent* component = nullptr;
    if (node.Flags & (ffInherited | ffInline)) {
      // Inherited components exist already: the root's constructor made them.
      component = FRoot.FindComponent(node.Name);
      if (!component) Fail(path, node.Pos, "Ancestor for '" + node.Name + "' not found");
    } else {
      const TClassInfo* cls = FClasses.Find(node.ClassName);
      if (!cls) Fail(path, node.Pos, "Class " + node.ClassName + " not found");
      if (!cls->Factory()) Fail(path, node.Pos, "Class " + node.ClassName + " cannot be created");
      Guard(path, node.Pos, [&] {
        // The component goes into FCreated as soon as the factory returns, so Undo deletes it even
        // if naming or parenting throws next; the factory receives the root, not the parent node.
        component = cls->Factory()(&FRoot);
        FCreated.push_back(component);
        component->SetLoading(true);
        FLoading.push_back(component);
        component->SetName(node.Name);
        component->SetParentComponent(&parent);
      });
    }
    if (!node.Name.empty()) {
      // A field of the root's class with the child's name is bound to the child and remembered, so
      // Undo can reset it to null.
      if (const TFieldInfo* field = FRoot.ClassType().FindField(node.Name)) {
        Guard(path, node.Pos, [&] { field->Bind(FRoot, component); });
        FBound.push_back(field);
      }
    }
    ReadBody(*component, node, path);
  }

  // Sets the references read, each to the component of that name (the root's own name, or one
  // the root owns); "nil" clears one. A name that names nothing is an invalid value.
  void ResolveReferences() {
    for (const TReference& r : FReferences) {
      TComponent* target = nullptr;
      if (SameText(r.Name, FRoot.Name())) {
        target = &FRoot;
      } else if (!SameText(r.Name, "nil")) {
        target = FRoot.FindComponent(r.Name);
        if (!target) Fail(r.Where, r.Pos, "Invalid property value: " + r.Name);
      }
      // FResolved holds pointers into FReferences, which gets no more entries once resolving
      // starts. Each entry is recorded before its setter runs, so Undo clears it even if that
      // setter throws.
      FResolved.push_back(&r);
      Guard(r.Where, r.Pos, [&] { r.Prop->SetReference(*r.Object, target); });
    }
  }

  // Frees what this read created, the last first, and clears the fields that point at it.
  void Undo() {
    for (const TFieldInfo* field : FBound) field->Bind(FRoot, nullptr);
    // References already set on the components that stay (the root's) point nowhere again.
    for (const TReference* r : FResolved) r->Prop->SetReference(*r->Object, nullptr);
    for (auto it = FCreated.rbegin(); it != FCreated.rend(); ++it) delete *it;
    FRoot.SetLoading(false);
  }

  struct TReference {
    TComponent* Object;
    const TPropInfo* Prop;
    std::string Name;
    std::string Where;
    TSourcePos Pos;
  };

  const TClassRegistry& FClasses;
  TComponent& FRoot;
  std::vector<TReference> FReferences;
  std::vector<const TReference*> FResolved;
  std::vector<TComponent*> FCreated;
  std::vector<TComponent*> FLoading;
  std::vector<const TFieldInfo*> FBound;
};

}  // namespace

// Reads the tree into root; on failure, the components created for it are deleted and the
// exception passes on.
void ReadComponent(const TFormNode& node, TComponent& root, const TClassRegistry& classes) {
  TReader(classes, root).ReadRoot(node);
}

// The binary stream is parsed in full first, so a malformed stream fails before root is touched.
void ReadComponent(TStream& stream, TComponent& root, const TClassRegistry& classes) {
  ReadComponent(ReadBinaryForm(stream), root, classes);
}

// Creates the root from node's class with the given owner and reads the tree into it. The caller
// owns the result; on failure the new root is deleted before the exception passes on.
TComponent* CreateComponent(const TFormNode& node, TComponent* owner,
                            const TClassRegistry& classes) {
  const TClassInfo* cls = classes.Find(node.ClassName);
  const std::string where = node.Name.empty() ? node.ClassName : node.Name;
  // A class that is missing and a class without a factory both give the same not-found message.
  if (!cls || !cls->Factory())
    throw EReadError("Error reading " + where + ": Class " + node.ClassName + " not found (" +
                     node.Pos.Describe() + ")");
  TComponent* root = cls->Factory()(owner);
  try {
    ReadComponent(node, *root, classes);
  } catch (...) {
    delete root;
    throw;
  }
  return root;
}

const TPropInfo* FindPropertyPath(const TClassInfo& cls, const std::string& path) {
  return FindPath(cls, path);
}

// Only TValueError becomes nullopt; any other exception reaches the caller.
std::optional<TPropValue> ConvertPropertyValue(const TPropInfo& prop, const TFormValue& value) {
  try {
    return Convert(prop, value);
  } catch (const TValueError&) {
    return std::nullopt;
  }
}

}  // namespace tk
