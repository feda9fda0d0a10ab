// The spin edit under the user's hands: arrow steps, the arrow keys, typing with a unit, and the
// clamp when the focus leaves.

#include <string>
#include <vector>

#include "SpinEditFixture.h"

using namespace kelo;
using kelo::testing::SpinEditFixture;
namespace tt = tk::testing;

namespace {

using SpinEditInput = SpinEditFixture;

struct StepCase {
  double minValue;
  double maxValue;
  int precision;
  double increment;
  double start;
  TUDBtnType button;
  const char* text;
  int onChangeCalls;
};

// Guards against steps that test the bounds at the wrong moment or overshoot them.
TEST_F(SpinEditInput, StepValueNearTheBounds) {
  const std::vector<StepCase> cases = {
      {0, 100, 2, 1, 98, btNext, "100.00", 4},   {0, 100, 2, 1, 97.5, btNext, "98.50", 2},
      {0, 100, 2, 1, 100, btNext, "100.00", 1},  {0, 100, 2, 1, 50, btNext, "51.00", 2},
      {0, 100, 2, 1, 2, btPrev, "1.00", 2},      {0, 100, 2, 1, 1, btPrev, "0.00", 2},
      {0, 100, 2, 1, 1.5, btPrev, "0.50", 2},    {0, 100, 2, 1, 0, btPrev, "0.00", 0},
      {0, 100, 0, 0.4, 0, btNext, "0", 1},       {0, 100, 0, 0.4, 1, btPrev, "1", 1},
      {-10, 10, 1, 2.5, -9, btPrev, "-10.0", 2},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.start << (c.button == btNext ? " up" : " down") << " inc " << c.increment);
    Setup(c.minValue, c.maxValue, c.precision, c.start);
    edit->SetIncrement(c.increment);
    edit->StepValue(nullptr, c.button);
    EXPECT_EQ(edit->Text(), c.text);
    EXPECT_EQ(changes, c.onChangeCalls);
  }
}

// Guards against a step that accumulates below the shown digits instead of reading the text.
TEST_F(SpinEditInput, IncrementBelowTheShownDigitsNeverMovesUp) {
  Setup(0, 100, 0, 0);
  edit->SetIncrement(0.4);
  for (int i = 0; i < 3; ++i) edit->StepValue(edit, btNext);
  EXPECT_EQ(edit->Text(), "0");
  EXPECT_EQ(edit->Value(), 0);
}

// Guards against a step that leaves the focus elsewhere, keeps a partial selection, selects
// against AutoSelect, or never asks for the arrows to be re-centred.
TEST_F(SpinEditInput, StepFocusesSelectsAllAndPostsARecenter) {
  Setup(0, 100, 2, 5, "mm");
  other->SetFocus();
  edit->StepValue(other, btNext);
  EXPECT_TRUE(edit->Focused());
  EXPECT_EQ(edit->Text(), "6.00 mm");

  tt::ProcessMessages();
  edit->Recenters = 0;
  edit->SetSelStart(2);
  edit->StepValue(edit, btNext);
  EXPECT_EQ(edit->Text(), "7.00 mm");
  EXPECT_TRUE(WholeTextSelected());
  EXPECT_EQ(edit->Recenters, 0);  // posted, not sent
  tt::ProcessMessages();
  EXPECT_EQ(edit->Recenters, 1);

  edit->SetAutoSelect(false);
  edit->StepValue(edit, btPrev);
  EXPECT_EQ(edit->Text(), "6.00 mm");
  EXPECT_EQ(edit->SelLength(), 0);
}

struct KeyCase {
  std::uint16_t key;
  double start;
  const char* text;
};

// Guards against arrow keys that move the caret instead of stepping like the arrows.
TEST_F(SpinEditInput, ArrowKeysStepSelectAllAndPostARecenter) {
  const std::vector<KeyCase> cases = {
      {tk::VK_UP, 5, "6.00"},   {tk::VK_DOWN, 5, "4.00"},    {tk::VK_UP, 98, "100.00"},
      {tk::VK_DOWN, 1, "0.00"}, {tk::VK_UP, 99.5, "100.00"},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.key << " from " << c.start);
    Setup(0, 100, 2, c.start);
    edit->SetFocus();
    edit->SetSelStart(1);
    tt::ProcessMessages();
    edit->Recenters = 0;
    tt::KeyPress(c.key);
    EXPECT_EQ(edit->Text(), c.text);
    EXPECT_TRUE(WholeTextSelected());
    tt::ProcessMessages();
    EXPECT_EQ(edit->Recenters, 1);
  }
}

struct TypingCase {
  const char* typed;
  double minValue;
  const char* text;
  int selStart;
};

// Guards against re-formatting while typing that moves the caret, leaves extra decimals, lets a
// value past the range stand, or rewrites a number part that does not yet end in a digit.
TEST_F(SpinEditInput, TypingWithAUnitReformatsAndKeepsTheCaret) {
  const std::vector<TypingCase> cases = {
      {"5", 0, "5.00 mm", 1}, {"53", 0, "53.00 mm", 2},    {"150", 0, "100.00 mm", 3},
      {"-", 0, "-", 1},       {"-5", -100, "-5.00 mm", 2}, {"-5", 0, "0.00 mm", 2},
  };
  for (const TypingCase& c : cases) {
    SCOPED_TRACE(c.typed);
    Setup(c.minValue, 100, 2, 42, "mm");
    TypeOverAll(c.typed);
    EXPECT_EQ(edit->Text(), c.text);
    EXPECT_EQ(edit->SelStart(), c.selStart);
    EXPECT_EQ(edit->SelLength(), 0);
  }
}

// Guards against a decimal beyond Precision surviving the re-formatting.
TEST_F(SpinEditInput, DecimalTypedBeyondPrecisionIsRemoved) {
  Setup(0, 100, 2, 5.25, "mm");
  edit->SetFocus();
  edit->SetSelStart(4);
  tt::TypeText("3");
  EXPECT_EQ(edit->Text(), "5.25 mm");
  EXPECT_EQ(edit->SelStart(), 5);
}

// Guards against a lone '-' being read as a failure and replaced by MinValue.
TEST_F(SpinEditInput, LoneMinusReadsZeroAndStays) {
  Setup(-100, 100, 2, 42, "mm");
  TypeOverAll("-");
  changes = 0;
  EXPECT_EQ(edit->Value(), 0);
  EXPECT_EQ(edit->Text(), "-");
  EXPECT_EQ(changes, 0);
}

// Guards against re-formatting typed text when there is no unit.
TEST_F(SpinEditInput, TypingWithoutAUnitKeepsTheTypedText) {
  Setup(0, 100, 2, 42);
  TypeOverAll("12,5");
  EXPECT_EQ(edit->Text(), "12,5");
  EXPECT_EQ(edit->Value(), 12.5);
  EXPECT_EQ(changes, 4);  // one per typed character
}

struct MultiByteCase {
  const char* unit;
  int precision;
  const char* start;  // typed over the whole text first
  int caret;          // where the caret goes next
  const char* typed;  // nullptr: Backspace instead
  const char* text;
  double value;
  int changes;  // for the second step and the read of Value after it
};

// Guards against a typed character of several bytes read as several characters: "1µ" turned
// into two separators, the fallback to MinValue and a second OnChange.
TEST_F(SpinEditInput, TypedMultiByteCharactersAreOneCharacter) {
  const MultiByteCase cases[] = {
      {"", 2, "1", 1, "µ", "1µ", 1, 1},
      {"", 2, "1", 0, "°", "°1", 0.1, 1},
      {"mm", 0, "7", 1, "°", "7° mm", 7, 1},
      // The number part " " of " €" reads as 0, as " x" would with unit "x".
      {"€", 0, "5", 1, nullptr, " €", 0, 1},
      {"€", 1, "2", 1, "5", "25.0 €", 25, 1},
  };

  for (const MultiByteCase& c : cases) {
    SCOPED_TRACE(std::string(c.unit) + " / " + (c.typed ? c.typed : "Backspace"));
    Setup(0, 100, c.precision, 42, c.unit);
    TypeOverAll(c.start);
    edit->SetSelStart(c.caret);
    changes = 0;
    if (c.typed)
      tt::TypeText(c.typed);
    else
      tt::KeyPress(tk::VK_BACK);
    EXPECT_EQ(edit->Text(), c.text);
    EXPECT_EQ(edit->Value(), c.value);
    EXPECT_EQ(edit->Text(), c.text);
    EXPECT_EQ(changes, c.changes);
  }
}

struct ExitCase {
  double minValue;
  double maxValue;
  double start;
  const char* typed;  // nullptr: the text is emptied instead
  const char* before;
  const char* after;
};

// Guards against a typed value outside the range that outlives the focus.
TEST_F(SpinEditInput, LeavingTheControlClamps) {
  const std::vector<ExitCase> cases = {
      {0, 100, 42, "150", "150", "100.00"},    {0, 100, 42, "-5", "-5", "0.00"},
      {0, 100, 42, "50", "50", "50"},          {5, 5, 5, "7", "7", "7"},
      {10, 100, 42, nullptr, "0.00", "10.00"}, {10, 0, 0, "7", "7", "0.00"},
  };
  for (const ExitCase& c : cases) {
    SCOPED_TRACE(c.typed ? c.typed : "(emptied)");
    Setup(c.minValue, c.maxValue, 2, c.start);
    if (c.typed) {
      TypeOverAll(c.typed);
    } else {
      edit->SetFocus();
      edit->SelectAll();
      tt::KeyPress(tk::VK_BACK);
    }
    EXPECT_EQ(edit->Text(), c.before);
    Leave();
    EXPECT_FALSE(edit->Focused());
    EXPECT_EQ(edit->Text(), c.after);
  }
}

// Guards against equal bounds clamping a written value when the focus leaves.
TEST_F(SpinEditInput, EqualBoundsKeepAWrittenValueOnLeaving) {
  Setup(5, 5, 2, 5);
  edit->SetFocus();
  edit->SetValue(7);
  EXPECT_EQ(edit->Text(), "7.00");
  Leave();
  EXPECT_EQ(edit->Text(), "7.00");
  EXPECT_EQ(edit->Value(), 7);
}

}  // namespace
