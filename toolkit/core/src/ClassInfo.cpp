/*
 * Holds the class information that form descriptions use: each TClassInfo keeps its name, parent,
 * factory, its own properties and its own fields. Lookups walk up the parent chain, so a class
 * sees everything it inherits. Property and field names match without regard to ASCII case.
 * TPropInfo::IsStored decides whether a property is written to a form description, and
 * TClassRegistry maps class names to their information.
 */
#include "tk/core/ClassInfo.h"

#include <algorithm>
#include <cctype>

namespace tk {

namespace {

// Names in form descriptions are read without regard to ASCII case, as the classic format does.
bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

// A Stored rule that says no always wins. Otherwise, when a Default is given the value is stored
// only if it differs from it. Without a default, floats, strings, component references and string
// lists are left out at 0.0 or empty, and other kinds are stored; e.g. a Float at 0.0 with no
// default is not written.
bool TPropInfo::IsStored(TObject& object) const {
  if (Stored && !Stored(object)) return false;
  // A nested object is stored when its rule allows; its properties then decide one by one.
  if (Kind == TTypeKind::Class) return true;
  // Events, and properties without a getter, are never written through this path.
  if (Kind == TTypeKind::Event || !Get) return false;
  const TPropValue value = Get(object);
  if (Default) return value != *Default;
  switch (Kind) {
    case TTypeKind::Float:
      return std::get<double>(value) != 0.0;
    case TTypeKind::String:
    case TTypeKind::Component:
      return !std::get<std::string>(value).empty();
    case TTypeKind::Strings:
      return !std::get<std::vector<std::string>>(value).empty();
    default:
      return true;
  }
}

TClassInfo::TClassInfo(std::string name, const TClassInfo* parent, TFactory factory,
                       std::vector<TPropInfo> properties, std::vector<TFieldInfo> fields)
    : FName(std::move(name)),
      FParent(parent),
      FFactory(std::move(factory)),
      FProperties(std::move(properties)),
      FFields(std::move(fields)) {}

// The parent's list comes first and then the class's own entries. An own property whose name
// equals an inherited one exactly (case-sensitive here) replaces it and moves to the end; e.g.
// parent [Name, Tag] and own [Tag] give [Name, own Tag].
std::vector<const TPropInfo*> TClassInfo::Properties() const {
  std::vector<const TPropInfo*> result;
  if (FParent) result = FParent->Properties();
  for (const TPropInfo& own : FProperties) {
    std::erase_if(result, [&](const TPropInfo* p) { return p->Name == own.Name; });
    result.push_back(&own);
  }
  return result;
}

// The class's own list is searched before its parent's, so an overriding property shadows the
// inherited one. The result is nullptr when no class in the chain has the name.
const TPropInfo* TClassInfo::FindProperty(const std::string& name) const {
  for (const TClassInfo* c = this; c != nullptr; c = c->FParent) {
    auto it = std::find_if(c->FProperties.begin(), c->FProperties.end(),
                           [&](const TPropInfo& p) { return SameName(p.Name, name); });
    if (it != c->FProperties.end()) return &*it;
  }
  return nullptr;
}

// Compares TClassInfo objects by identity, not by name.
bool TClassInfo::InheritsFrom(const TClassInfo& other) const {
  for (const TClassInfo* c = this; c != nullptr; c = c->FParent)
    if (c == &other) return true;
  return false;
}

const TFieldInfo* TClassInfo::FindField(const std::string& name) const {
  const auto same = [&](const TFieldInfo& f) { return SameName(f.Name, name); };
  for (const TClassInfo* c = this; c != nullptr; c = c->FParent) {
    auto it = std::find_if(c->FFields.begin(), c->FFields.end(), same);
    if (it != c->FFields.end()) return &*it;
  }
  return nullptr;
}

void TClassRegistry::Register(const TClassInfo& cls) {
  // A later class registered under the same name replaces the earlier entry.
  FClasses[cls.Name()] = &cls;
}

const TClassInfo* TClassRegistry::Find(const std::string& name) const {
  auto it = FClasses.find(name);
  // An unknown name gives nullptr.
  return it == FClasses.end() ? nullptr : it->second;
}

std::vector<const TClassInfo*> TClassRegistry::List() const {
  std::vector<const TClassInfo*> list;
  for (const auto& [name, cls] : FClasses) list.push_back(cls);
  return list;
}

}  // namespace tk
