// TStringList: the list operations, sorting and duplicates, its text as lines, change
// notifications, and a string list stored as "Items.Strings" through the text and binary forms.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tk/core/ClassInfo.h"
#include "tk/core/Component.h"
#include "tk/core/FormBinary.h"
#include "tk/core/FormReader.h"
#include "tk/core/FormText.h"
#include "tk/core/FormWriter.h"
#include "tk/core/Stream.h"
#include "tk/core/Strings.h"

namespace {

using namespace tk;
using Lines = std::vector<std::string>;

// Add returns the index the string was stored at.
TEST(StringList, AddInsertDeleteAndIndexes) {
  TStringList list;
  EXPECT_EQ(list.Add("one"), 0);
  EXPECT_EQ(list.Add("three"), 1);
  list.Insert(1, "two");
  // Index 3 equals Count here, so Insert appends; one past Count throws, as the next test shows.
  list.Insert(3, "four");  // at Count: appends
  EXPECT_EQ(list.ToVector(), (Lines{"one", "two", "three", "four"}));
  EXPECT_EQ(list.IndexOf("THREE"), 2);  // without regard to case
  EXPECT_EQ(list.IndexOf("five"), -1);
  // Trace: Delete(0) gives two, three, four; Put(0, "2") gives 2, three, four; Move(2, 0) lifts
  // four to the front.
  list.Delete(0);
  list.Put(0, "2");
  list.Move(2, 0);
  EXPECT_EQ(list.ToVector(), (Lines{"four", "2", "three"}));
  // Exchange(0, 2) swaps four and three, giving three, 2, four.
  list.Exchange(0, 2);
  EXPECT_EQ(list[0], "three");
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST(StringList, IndexOutOfBoundsThrowsWithTheIndex) {
  TStringList list;
  list.Add("a");
  struct Case {
    const char* Name;
    std::function<void()> Op;
    const char* Message;
  };
  // Every index is just outside the one-element list, and each message carries the index it was
  // given.
  const std::vector<Case> cases{
      {"get -1", [&] { (void)list.Get(-1); }, "List index out of bounds (-1)"},
      {"get 1", [&] { (void)list[1]; }, "List index out of bounds (1)"},
      {"insert 2", [&] { list.Insert(2, "x"); }, "List index out of bounds (2)"},
      {"delete 1", [&] { list.Delete(1); }, "List index out of bounds (1)"},
      {"put 5", [&] { list.Put(5, "x"); }, "List index out of bounds (5)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    try {
      c.Op();
      ADD_FAILURE() << "no exception";
    } catch (const EStringListError& e) {
      EXPECT_STREQ(e.what(), c.Message);
    }
  }
  // No failed operation changed the list.
  EXPECT_EQ(list.ToVector(), (Lines{"a"}));
}

struct SortedCase {
  const char* Name;
  TDuplicates Duplicates;
  bool CaseSensitive;
  Lines Expected;
  bool Throws;
};

// "b" "A" "c" "a" added to a sorted list: the order, and what becomes of the second "a".
TEST(StringList, SortedAddKeepsOrderAndHonoursDuplicates) {
  // With case ignored, "a" duplicates "A": dupIgnore drops it, dupAccept keeps it next to "A", and
  // dupError throws and keeps three. With case sensitivity on, the two differ, and "A" sorts
  // before "a", so both stay with no duplicate rule involved.
  const std::vector<SortedCase> cases{
      {"ignore", dupIgnore, false, {"A", "b", "c"}, false},
      {"accept", dupAccept, false, {"A", "a", "b", "c"}, false},
      {"error", dupError, false, {"A", "b", "c"}, true},
      {"case-sensitive", dupIgnore, true, {"A", "a", "b", "c"}, false},
  };
  for (const SortedCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TStringList list;
    // Sorting is turned on before any Add, so each string goes to its sorted place.
    list.SetSorted(true);
    list.SetDuplicates(c.Duplicates);
    list.SetCaseSensitive(c.CaseSensitive);
    bool threw = false;
    for (const char* s : {"b", "A", "c", "a"}) {
      try {
        list.Add(s);
      } catch (const EStringListError& e) {
        threw = true;
        EXPECT_STREQ(e.what(), "String list does not allow duplicates");
      }
    }
    EXPECT_EQ(threw, c.Throws);
    EXPECT_EQ(list.ToVector(), c.Expected);
  }
}

TEST(StringList, SortedListRefusesPositionalWritesAndSortsWhenTurnedOn) {
  TStringList list;
  // The lines are stored unsorted; turning Sorted on afterwards sorts the strings already there.
  list.SetText("pear\napple\nfig\n");
  list.SetSorted(true);
  EXPECT_EQ(list.ToVector(), (Lines{"apple", "fig", "pear"}));
  EXPECT_EQ(list.IndexOf("PEAR"), 2);
  // A sorted list refuses writes at a chosen position, since they could break the order.
  EXPECT_THROW(list.Insert(0, "zz"), EStringListError);
  EXPECT_THROW(list.Put(0, "zz"), EStringListError);
  int at = -1;
  // On a miss, Find returns false and sets the index to the insertion point: "grape" goes after
  // "fig", at 2.
  EXPECT_FALSE(list.Find("grape", at));
  EXPECT_EQ(at, 2);
}

struct TextCase {
  const char* Name;
  std::string Text;
  Lines Expected;
};

TEST(StringList, TextSplitsAtEveryLineBreakKind) {
  // A final break does not start another line, so "\n\nx\n\n" is four lines: two empty, "x", and
  // one empty ended by the last break.
  const std::vector<TextCase> cases{
      {"empty", "", {}},
      {"no break", "one", {"one"}},
      {"trailing LF", "one\n", {"one"}},
      {"CR LF", "one\r\ntwo\r\n", {"one", "two"}},
      {"lone CR", "one\rtwo", {"one", "two"}},
      {"empty lines", "\n\nx\n\n", {"", "", "x", ""}},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TStringList list;
    list.SetText(c.Text);
    EXPECT_EQ(list.ToVector(), c.Expected);
  }
  TStringList list;
  list.SetStrings({"a", "", "b"});
  // Text ends every line with LF, the last one too, and an empty string gives an empty line.
  EXPECT_EQ(list.Text(), "a\n\nb\n");
}

TEST(StringList, OnChangeFiresOncePerChangeAndOncePerUpdateBracket) {
  TStringList list;
  int changes = 0;
  // The handler is given the list itself as the sender.
  list.OnChange = [&](TObject* sender) {
    EXPECT_EQ(sender, &list);
    ++changes;
  };
  list.Add("a");
  list.Insert(0, "b");
  list.Delete(0);
  EXPECT_EQ(changes, 3);
  // SetText replaces the three remaining lines as one change, so it reports once.
  list.SetText("x\ny\nz");  // one bracket
  EXPECT_EQ(changes, 4);
  list.BeginUpdate();
  list.Add("1");
  list.Add("2");
  EXPECT_EQ(changes, 4);
  list.EndUpdate();
  EXPECT_EQ(changes, 5);
  list.BeginUpdate();
  // A bracket with no change inside reports nothing.
  list.EndUpdate();  // nothing changed: nothing reported
  EXPECT_EQ(changes, 5);
  list.Clear();
  // Clearing a list that is already empty is no change and fires nothing, so the count stays at
  // six.
  list.Clear();  // already empty
  EXPECT_EQ(changes, 6);
}

// A component that publishes a string list as the controls do.
class TItemsHolder : public TComponent {
 public:
  explicit TItemsHolder(TComponent* owner) : TComponent(owner) {}
  static const TClassInfo& StaticClass() {
    // The class info is built once, on first use. It holds the class name, its parent class, a
    // factory that makes an instance for a given owner, and the published properties.
    static const TClassInfo info(
        "TItemsHolder", &TComponent::StaticClass(),
        [](TComponent* owner) { return new TItemsHolder(owner); },
        TPropertyList<TItemsHolder>()
            .Object<TStrings>("Items", &TItemsHolder::Items, StringsProperties)
            .Take());
    return info;
  }
  const TClassInfo& ClassType() const override { return StaticClass(); }
  TStrings& Items() { return FItems; }

 private:
  // The holder owns the list, and Items hands out a reference to it.
  TStringList FItems;
};

TEST(StringListForm, ItemsTravelAsItemsStringsThroughTextAndBinaryForms) {
  TClassRegistry classes;
  classes.Register(TItemsHolder::StaticClass());
  TItemsHolder source(nullptr);
  source.SetName("Holder");
  // The strings include an empty one, an apostrophe and a two-byte UTF-8 character, so quoting and
  // encoding must survive both forms.
  source.Items().SetStrings({"mm", "", "it's", "\xC2\xB5m"});
  const std::string text = WriteTextForm(DescribeComponent(source));
  EXPECT_NE(text.find("Items.Strings = (\n"), std::string::npos) << text;
  // The text form doubles the apostrophe inside the quoted string.
  EXPECT_NE(text.find("'it''s'"), std::string::npos) << text;

  TItemsHolder fromText(nullptr);
  ReadComponent(ReadTextForm(text), fromText, classes);
  EXPECT_EQ(fromText.Items().ToVector(), source.Items().ToVector());

  TMemoryStream binary;
  WriteComponent(binary, source);
  // The binary write leaves the position at the end, so it is reset before reading.
  binary.SetPosition(0);
  TItemsHolder fromBinary(nullptr);
  // A string put there beforehand must not survive the read: reading replaces the list instead of
  // appending to it.
  fromBinary.Items().Add("replaced");
  ReadComponent(binary, fromBinary, classes);
  EXPECT_EQ(fromBinary.Items().ToVector(), source.Items().ToVector());
}

TEST(StringListForm, EmptyListIsNotStoredAndNonStringItemsAreInvalid) {
  TItemsHolder empty(nullptr);
  empty.SetName("Holder");
  // An empty list writes no Items.Strings property at all.
  EXPECT_EQ(WriteTextForm(DescribeComponent(empty)).find("Items.Strings"), std::string::npos);

  TClassRegistry classes;
  TItemsHolder target(nullptr);
  try {
    // The second item is an integer. It is refused as an invalid value, and the error names the
    // path Holder.Items.Strings.
    ReadComponent(ReadTextForm("object Holder: TItemsHolder\n  Items.Strings = (\n    'a'\n"
                               "    12)\nend\n"),
                  target, classes);
    ADD_FAILURE() << "no exception";
  } catch (const EReadError& e) {
    EXPECT_NE(std::string(e.what()).find("Holder.Items.Strings: Invalid property value"),
              std::string::npos)
        << e.what();
  }
  // A single string where a list is expected is refused as well.
  EXPECT_THROW(
      ReadComponent(ReadTextForm("object Holder: TItemsHolder\n  Items.Strings = 'a'\nend\n"),
                    target, classes),
      EReadError);
}

}  // namespace
