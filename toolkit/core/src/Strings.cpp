/*
 * TStrings is an abstract string list: Add, IndexOf, Move, Exchange, the text conversions and
 * update batching are built on virtual Get, Put, Insert, Delete, Count and Clear. TStringList
 * stores the strings in a vector. It can be kept sorted, with a policy for duplicates, and ordered
 * either by byte order or by CompareText. Changes are reported through OnChange. Between
 * BeginUpdate and EndUpdate, changes are only recorded, and one notification fires at the
 * outermost EndUpdate if anything changed.
 */
#include "tk/core/Strings.h"

#include <algorithm>
#include <cctype>

namespace tk {

// Bytes are compared after lowercasing, and when one string is a prefix of the other, the shorter
// one sorts first: "abc" against "ABD" gives -1, and "ab" against "ABC" gives -1.
int CompareText(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int x = std::tolower(static_cast<unsigned char>(a[i]));
    const int y = std::tolower(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

const TClassInfo& TStrings::StaticClass() {
  static const TClassInfo info("TStrings", &TObject::StaticClass());
  return info;
}

void TStrings::IndexError(int index) {
  throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

int TStrings::Add(const std::string& s) {
  const int index = Count();
  Insert(index, s);
  return index;
}

int TStrings::IndexOf(const std::string& s) const {
  for (int i = 0; i < Count(); ++i) {
    // CaseSensitiveCompare is asked again for each element, so a subclass decides between exact
    // and CompareText matching.
    const bool same = CaseSensitiveCompare() ? Get(i) == s : CompareText(Get(i), s) == 0;
    if (same) return i;
  }
  return -1;
}

void TStrings::Move(int from, int to) {
  if (from == to) return;
  // The string is copied before Delete removes it, and Get validates from before to is checked.
  // The to index refers to the list after the removal, which is why it must lie below the current
  // Count.
  const std::string s = Get(from);
  if (to < 0 || to >= Count()) IndexError(to);
  // The update bracket collapses Delete and Insert into a single change notification.
  BeginUpdate();
  Delete(from);
  Insert(to, s);
  EndUpdate();
}

void TStrings::Exchange(int a, int b) {
  const std::string sa = Get(a);
  const std::string sb = Get(b);
  BeginUpdate();
  Put(a, sb);
  Put(b, sa);
  EndUpdate();
}

// Every string is followed by '\n', including the last one, so an empty list gives "".
std::string TStrings::Text() const {
  std::string text;
  for (int i = 0; i < Count(); ++i) {
    text += Get(i);
    text += '\n';
  }
  return text;
}

std::vector<std::string> TStrings::ToVector() const {
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(Count()));
  for (int i = 0; i < Count(); ++i) out.push_back(Get(i));
  return out;
}

void TStrings::SetText(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Lines break at "\r", "\n" or the pair "\r\n": "a\r\nb\n" gives {"a", "b"} and "a\n\nb" gives
  // {"a", "", "b"}. A final break adds no empty line, and text left after the last break becomes a
  // line of its own.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  SetStrings(lines);
}

void TStrings::SetStrings(const std::vector<std::string>& strings) {
  BeginUpdate();
  // If Clear or Add throws, for example on a dupError duplicate, the catch still ends the update
  // before the exception is rethrown, so the update count stays balanced.
  try {
    Clear();
    for (const std::string& s : strings) Add(s);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TStrings::BeginUpdate() {
  // Only the step from 0 to 1 calls SetUpdateState; nested calls just count up.
  if (FUpdateCount++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate() {
  // An EndUpdate with no matching BeginUpdate is ignored; only the step from 1 to 0 ends the
  // update.
  if (FUpdateCount > 0 && --FUpdateCount == 0) SetUpdateState(false);
}

void StringsProperties(TPropertyList<TStrings>& list) {
  // Exposes the list as a property named "Strings", read through ToVector and written through
  // SetStrings.
  list.StringList("Strings", &TStrings::ToVector, &TStrings::SetStrings);
}

const TClassInfo& TStringList::StaticClass() {
  static const TClassInfo info("TStringList", &TStrings::StaticClass());
  return info;
}

int TStringList::Compare(const std::string& a, const std::string& b) const {
  // Case-sensitive order is std::string::compare, which orders by bytes; its result is folded to
  // -1, 0 or 1 to match CompareText.
  if (FCaseSensitive) return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
  return CompareText(a, b);
}

const std::string& TStringList::Get(int index) const {
  if (index < 0 || index >= Count()) IndexError(index);
  return FItems[static_cast<std::size_t>(index)];
}

void TStringList::Put(int index, const std::string& s) {
  // Positional edits are refused on a sorted list, because they could break the order; Add is the
  // way in.
  if (FSorted) throw EStringListError("Operation not allowed on sorted list");
  if (index < 0 || index >= Count()) IndexError(index);
  FItems[static_cast<std::size_t>(index)] = s;
  Changed();
}

void TStringList::Insert(int index, const std::string& s) {
  if (FSorted) throw EStringListError("Operation not allowed on sorted list");
  // An index equal to Count is allowed here, and it appends.
  if (index < 0 || index > Count()) IndexError(index);
  FItems.insert(FItems.begin() + index, s);
  Changed();
}

void TStringList::Delete(int index) {
  if (index < 0 || index >= Count()) IndexError(index);
  FItems.erase(FItems.begin() + index);
  Changed();
}

void TStringList::Clear() {
  // Clearing an empty list fires no change.
  if (FItems.empty()) return;
  FItems.clear();
  Changed();
}

int TStringList::Add(const std::string& s) {
  if (!FSorted) {
    FItems.push_back(s);
    Changed();
    return Count() - 1;
  }
  int index = 0;
  // Find sets index to the insertion point even when it finds no match, which the insert below
  // relies on.
  if (Find(s, index)) {
    // dupIgnore returns the index of the existing equal string and leaves the list unchanged.
    if (FDuplicates == dupIgnore) return index;
    if (FDuplicates == dupError) throw EStringListError("String list does not allow duplicates");
    // Accepted duplicates go after their equals, in the order they came.
    while (index < Count() && Compare(FItems[static_cast<std::size_t>(index)], s) == 0) ++index;
  }
  FItems.insert(FItems.begin() + index, s);
  Changed();
  return index;
}

bool TStringList::Find(const std::string& s, int& index) const {
  // The first of equal strings, so that IndexOf agrees with an unsorted search.
  const auto it = std::lower_bound(
      FItems.begin(), FItems.end(), s,
      [this](const std::string& a, const std::string& b) { return Compare(a, b) < 0; });
  index = static_cast<int>(it - FItems.begin());
  // A match is reported only if the string at the insertion point compares equal; a found index is
  // always the first of its equals.
  return it != FItems.end() && Compare(*it, s) == 0;
}

int TStringList::IndexOf(const std::string& s) const {
  if (!FSorted) return TStrings::IndexOf(s);
  int index = 0;
  return Find(s, index) ? index : -1;
}

void TStringList::Sort() {
  // The stable sort keeps equal strings in their current order, such as "a" and "A" under
  // case-insensitive comparison.
  std::stable_sort(
      FItems.begin(), FItems.end(),
      [this](const std::string& a, const std::string& b) { return Compare(a, b) < 0; });
  Changed();
}

void TStringList::SetSorted(bool value) {
  if (value == FSorted) return;
  // The list is sorted before the flag is set; turning sorting off leaves the current order as it
  // is.
  if (value) Sort();
  FSorted = value;
}

void TStringList::SetCaseSensitive(bool value) {
  if (value == FCaseSensitive) return;
  FCaseSensitive = value;
  // A new comparison rule means a new order, so a sorted list is sorted again.
  if (FSorted) Sort();
}

void TStringList::Changed() {
  // Inside an update the change is only recorded, and SetUpdateState reports it at the end.
  if (Updating()) {
    FChangedWhileUpdating = true;
    return;
  }
  if (OnChange) OnChange(this);
}

void TStringList::SetUpdateState(bool updating) {
  if (updating) {
    // Starting an update clears the flag, and ending one fires OnChange once, and only if
    // something changed in between.
    FChangedWhileUpdating = false;
  } else if (FChangedWhileUpdating) {
    FChangedWhileUpdating = false;
    if (OnChange) OnChange(this);
  }
}

}  // namespace tk
