// The component palette: the registered classes on their pages, a glyph per class with a plain
// fallback, picking a class and dropping the pick.

#include <gtest/gtest.h>

#include "ComponentPalette.h"
#include "FormTestClasses.h"
#include "PalettePages.h"
#include "PanelsFixture.h"
#include "tk/controls/SpeedButton.h"
#include "tk/graphics/Bitmap.h"

namespace {

namespace tt = tk::testing;
using kelo::designer::TComponentPalette;

std::vector<std::pair<std::string, std::vector<std::string>>> Names(
    const std::vector<kelo::designer::TPalettePage>& pages) {
  std::vector<std::pair<std::string, std::vector<std::string>>> names;
  for (const auto& page : pages) {
    names.push_back({page.Name, {}});
    for (const tk::TClassInfo* cls : page.Classes) names.back().second.push_back(cls->Name());
  }
  return names;
}

// Guards against a class on the wrong page, a form or a menu item offered for placing, or a class
// left out.
TEST(PalettePages, GroupsTheRegisteredClassesByPage) {
  tk::TClassRegistry classes;
  tk::RegisterStockClasses(classes);
  classes.Register(kelo::TKeloSpinEdit::StaticClass());
  classes.Register(formtest::TTestEdit::StaticClass());
  const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
      {"Standard",
       {"TMainMenu", "TPopupMenu", "TLabel", "TEdit", "TButton", "TCheckBox", "TRadioButton",
        "TListBox", "TComboBox", "TScrollBar", "TGroupBox", "TRadioGroup", "TPanel"}},
      {"Additional", {"TTrackBar"}},
      {"Kelo", {"TKeloSpinEdit"}},
      {"Other", {"TTestEdit"}}};
  EXPECT_EQ(Names(kelo::designer::PalettePages(classes.List())), expected);
}

TEST(PalettePages, InitialsAndResourceNames) {
  const std::pair<const char*, const char*> initials[] = {
      {"TKeloSpinEdit", "KSE"}, {"TLabel", "L"}, {"TComboBox", "CB"}, {"TX", "X"}, {"Tfoo", "F"},
      {"TAbCdEfGh", "ACE"}};
  for (const auto& [name, text] : initials)
    EXPECT_EQ(kelo::designer::GlyphInitials(name), text) << name;
  EXPECT_EQ(kelo::designer::GlyphResourceName("TKeloSpinEdit"), "TKELOSPINEDIT");
}

using PaletteFixture = panels_test::DemoFormFixture;

// Guards against a button that picks another class than it shows, an arrow that does not drop
// the pick, or ClearPick leaving a class button down.
TEST_F(PaletteFixture, PicksAClassAndTheArrowDropsIt) {
  tk::TForm host(tk::Application);
  host.SetBounds(0, 0, 600, 60);
  auto* palette = new TComponentPalette(&host);
  palette->SetBounds(0, 0, 600, 36);
  palette->SetParent(&host);
  std::vector<const tk::TClassInfo*> picks;
  palette->OnPick = [&](const tk::TClassInfo* cls) { picks.push_back(cls); };
  host.Show();
  ASSERT_EQ(palette->Pages()[2].Name, "Kelo");
  palette->SetPageIndex(2);
  tt::ProcessMessages();
  ASSERT_EQ(palette->Buttons().size(), 2u);
  EXPECT_TRUE(palette->Buttons()[0]->Down());
  auto click = [&](tk::TSpeedButton* b) {
    const tk::TPoint p = tt::ScreenPoint(*b, 10, 10);
    tt::Click(p.X, p.Y);
    tt::ProcessMessages();
  };
  click(palette->Buttons()[1]);
  tt::SavePng(host, "designer_palette_kelo.png");
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(picks[0], &kelo::TKeloSpinEdit::StaticClass());
  EXPECT_EQ(palette->Picked(), picks[0]);
  EXPECT_TRUE(palette->Buttons()[1]->Down());
  click(palette->Buttons()[0]);
  ASSERT_EQ(picks.size(), 2u);
  EXPECT_EQ(picks[1], nullptr);
  click(palette->Buttons()[1]);
  palette->ClearPick();
  EXPECT_EQ(picks.size(), 3u);
  EXPECT_EQ(palette->Picked(), nullptr);
  EXPECT_TRUE(palette->Buttons()[0]->Down());
  EXPECT_FALSE(palette->Buttons()[1]->Down());
}

// Guards against the stored glyphs not found by their class names, or read at another size.
TEST_F(PaletteFixture, StoredGlyphsAreFoundByClassName) {
  for (const char* name :
       {"TKeloSpinEdit", "TLabel", "TEdit", "TButton", "TCheckBox", "TRadioButton", "TListBox",
        "TComboBox", "TScrollBar", "TGroupBox", "TPanel", "TPopupMenu", "TTrackBar", "TSpeedButton",
        "TUpDown", "TMainMenu", "TRadioGroup"}) {
    SCOPED_TRACE(name);
    const tk::TClassInfo* cls = tk::Application->Classes().Find(name);
    const tk::TClassInfo other(name, nullptr);
    tk::TBitmap glyph = kelo::designer::ClassGlyph(cls ? *cls : other);
    ASSERT_EQ(glyph.Width(), 24);
    ASSERT_EQ(glyph.Height(), 24);
    // The transparent corner of the classic palette bitmaps, olive; the fallback has none.
    EXPECT_EQ(glyph.Canvas().Pixels(0, 23), tk::TColor(tk::clOlive));
  }
}

// Guards against a class without a glyph resource left blank: the fallback is a framed white
// square with the initials in navy.
TEST_F(PaletteFixture, FallbackGlyphShowsInitials) {
  tk::TBitmap glyph = kelo::designer::ClassGlyph(formtest::TTestEdit::StaticClass());
  ASSERT_EQ(glyph.Width(), 24);
  ASSERT_EQ(glyph.Height(), 24);
  EXPECT_EQ(glyph.Canvas().Pixels(2, 2), tk::TColor(tk::clGray));
  EXPECT_EQ(glyph.Canvas().Pixels(3, 3), tk::TColor(tk::clWhite));
  int ink = 0;
  for (int y = 3; y < 21; ++y)
    for (int x = 3; x < 21; ++x) ink += glyph.Canvas().Pixels(x, y) != tk::TColor(tk::clWhite);
  EXPECT_GT(ink, 10);
}

}  // namespace
