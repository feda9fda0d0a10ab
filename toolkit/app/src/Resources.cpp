/*
 * Keeps an intrusive singly linked list of the generated resource tables and looks up entries by
 * type and by name regardless of ASCII case. Each table links itself at the head during static
 * construction and unlinks on destruction. Lookups walk the list from the most recently linked
 * table.
 */
#include "tk/app/Resources.h"

#include "tk/graphics/Dib.h"

namespace tk {

// The list of linked-in tables. Its head is written only while static objects are constructed
// and destroyed, so it is fixed while the program runs.
class TResourceTables {
 public:
  static TResourceTable*& Head() {
    // A function-local static, so the head is initialized before any table's constructor links
    // into it, whatever the static-initialization order.
    static TResourceTable* head = nullptr;
    return head;
  }
  static void Link(TResourceTable& table) {
    table.FNext = Head();
    // New tables go in front, so when two tables hold the same name and type, the table linked
    // last wins.
    Head() = &table;
  }
  static void Unlink(TResourceTable& table) {
    // Walks pointers to the links, so removing the head and removing an inner table take the same
    // path.
    for (TResourceTable** p = &Head(); *p; p = &(*p)->FNext) {
      if (*p == &table) {
        *p = table.FNext;
        return;
      }
    }
  }
};

TResourceTable::TResourceTable(const TResourceEntry* entries, std::size_t count)
    : FEntries(entries), FCount(count) {
  TResourceTables::Link(*this);
}

TResourceTable::~TResourceTable() {
  TResourceTables::Unlink(*this);
}

namespace {

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Folds only ASCII a to z, so "mainicon" matches "MAINICON"; other bytes must be equal.
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    if (upper(a[i]) != upper(b[i])) return false;
  }
  return true;
}

}  // namespace

std::span<const std::uint8_t> FindResource(HINSTANCE instance, std::string_view name,
                                           TResourceType type) {
  // Only the program's own module has resources; any other handle finds nothing.
  if (instance != HInstance) return {};
  for (const TResourceTable* t = TResourceTables::Head(); t; t = t->Next()) {
    for (const TResourceEntry& e : t->Entries()) {
      // Returns the first match in list order, and within a table in entry order.
      if (e.Type == type && SameName(e.Name, name)) return {e.Data, e.Size};
    }
  }
  return {};
}

HBITMAP LoadBitmap(HINSTANCE instance, std::string_view name) {
  const std::span<const std::uint8_t> data = FindResource(instance, name, RT_BITMAP);
  if (data.empty()) return nullptr;
  return CreateBitmapHandle(ReadPackedDib(data));
}

}  // namespace tk
