#pragma once
/// \file
/// TStrings: an ordered list of strings with the classic list operations and its text as lines;
/// TStringList keeps them in memory, optionally sorted, and tells OnChange after each change.
/// Controls publish their items as a TStrings; forms store them as the "Items.Strings" list.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tk/core/ClassInfo.h"
#include "tk/core/Exceptions.h"
#include "tk/core/Object.h"

namespace tk {

/// A list operation that the list cannot do: an index out of range, an insert into a sorted
/// list, a duplicate that Duplicates forbids.
class EStringListError : public Exception {
 public:
  using Exception::Exception;
};

/// What a sorted list does with a string it holds already: ignore it, accept it, or throw.
enum TDuplicates : std::uint8_t { dupIgnore, dupAccept, dupError };

/// A list of strings: the interface that list controls expose (Items) and that form descriptions
/// store as Items.Strings.
class TStrings : public TObject {
 public:
  /// The class information of TStrings: its name and parent class for the class
  /// registry, and the properties it publishes to form descriptions.
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  /// How many strings the list holds.
  virtual int Count() const = 0;
  /// Throws EStringListError "List index out of bounds (i)" outside 0..Count-1.
  virtual const std::string& Get(int index) const = 0;
  /// Replaces the string at `index`.
  virtual void Put(int index, const std::string& s) = 0;
  /// index may be Count (appends).
  virtual void Insert(int index, const std::string& s) = 0;
  /// Removes the string at `index`.
  virtual void Delete(int index) = 0;
  /// Removes every string.
  virtual void Clear() = 0;
  /// Appends (a sorted list: inserts in order); returns where the string went.
  virtual int Add(const std::string& s);
  /// The first index of `s` (without regard to ASCII case unless the list says otherwise), or -1.
  virtual int IndexOf(const std::string& s) const;
  /// Moves a string to another index.
  void Move(int from, int to);
  /// Swaps two strings.
  void Exchange(int a, int b);

  ///@{
  /// The string at `index`, as Get.
  const std::string& operator[](int index) const { return Get(index); }
  const std::string& Strings(int index) const { return Get(index); }
  ///@}

  ///@{
  /// Every string followed by a line break ("\n"). SetText splits at CR, LF or CR LF; a break at
  /// the very end makes no empty last line.
  std::string Text() const;
  void SetText(const std::string& text);
  ///@}
  /// One string per line break, as above; CommaText-like forms are not needed here.
  std::vector<std::string> ToVector() const;
  /// Replaces the whole list.
  void SetStrings(const std::vector<std::string>& strings);
  /// Makes this list a copy of `source`.
  void Assign(const TStrings& source) { SetStrings(source.ToVector()); }

  /// Changes between BeginUpdate and the matching EndUpdate report one change at the end.
  void BeginUpdate();
  ///@{
  /// Ends an update bracket; Updating says whether one is open.
  void EndUpdate();
  bool Updating() const { return FUpdateCount > 0; }
  ///@}

 protected:
  /// Called with the update count's transitions; TStringList reports its change here.
  virtual void SetUpdateState(bool updating) { (void)updating; }
  /// Whether IndexOf and sorting tell upper and lower case apart; the base does not.
  virtual bool CaseSensitiveCompare() const { return false; }
  /// Throws EStringListError for `index`.
  [[noreturn]] static void IndexError(int index);

 private:
  int FUpdateCount = 0;
};

/// The string list that keeps its strings itself, optionally sorted, and reports changes.
class TStringList : public TStrings {
 public:
  TStringList() = default;

  /// The class information of TStringList: its name and parent class for the class
  /// registry, and the properties it publishes to form descriptions.
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  /// How many strings the list holds.
  int Count() const override { return static_cast<int>(FItems.size()); }
  const std::string& Get(int index) const override;
  /// Throws EStringListError on a sorted list, as the order would break.
  void Put(int index, const std::string& s) override;
  void Insert(int index, const std::string& s) override;
  void Delete(int index) override;
  void Clear() override;
  /// Sorted: dupIgnore drops a duplicate (returns the existing index), dupError throws
  /// "String list does not allow duplicates", dupAccept keeps both.
  int Add(const std::string& s) override;
  int IndexOf(const std::string& s) const override;
  /// Sorted lists only: the index of `s`, or where it would go; returns whether it is there.
  bool Find(const std::string& s, int& index) const;
  /// Sorts the strings (without regard to ASCII case unless CaseSensitive).
  void Sort();

  ///@{
  /// Whether the list keeps itself sorted (default false); setting it true sorts it.
  bool Sorted() const { return FSorted; }
  void SetSorted(bool value);
  ///@}
  ///@{
  /// What Add does with a duplicate in a sorted list (default dupIgnore).
  TDuplicates Duplicates() const { return FDuplicates; }
  void SetDuplicates(TDuplicates value) { FDuplicates = value; }
  ///@}
  ///@{
  /// Whether comparisons tell upper and lower case apart (default false); a sorted list sorts
  /// again.
  bool CaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool value);
  ///@}

  /// After every change (once per BeginUpdate..EndUpdate bracket).
  std::function<void(TObject* Sender)> OnChange;

 protected:
  void SetUpdateState(bool updating) override;
  bool CaseSensitiveCompare() const override { return FCaseSensitive; }

 private:
  int Compare(const std::string& a, const std::string& b) const;
  void Changed();

  std::vector<std::string> FItems;
  bool FSorted = false;
  TDuplicates FDuplicates = dupIgnore;
  bool FCaseSensitive = false;
  bool FChangedWhileUpdating = false;
};

/// The published form of a string list, for a class's property list:
///   .Object<TStrings>("Items", &TListBox::Items, StringsProperties)
/// stores the items as the classic "Items.Strings" list (left out when empty).
void StringsProperties(TPropertyList<TStrings>& list);

/// Whether two strings are equal / how they order without regard to ASCII case.
int CompareText(const std::string& a, const std::string& b);

}  // namespace tk
