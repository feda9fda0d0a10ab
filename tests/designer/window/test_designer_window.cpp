// The designer's window on the headless backend: the designed form stays above it, so that the
// click after a palette pick reaches the form even where the two windows overlap.

#include <gtest/gtest.h>

#include "DesignerWindow.h"
#include "kelo/KeloSpinEdit.h"
#include "tk/app/Application.h"
#include "tk/testing/Testing.h"

using namespace kelo::designer;
namespace tt = tk::testing;

namespace {

struct DesignerWindow : ::testing::Test {
  tt::HeadlessApp app;
  tk::TClassRegistry classes;
  TDesignerWindow* window = nullptr;

  void SetUp() override {
    tk::RegisterStockClasses(classes);
    classes.Register(kelo::TKeloSpinEdit::StaticClass());
    window = new TDesignerWindow(tk::Application, classes);
    window->Show();
    window->ShowDesignedForm();
    tt::ProcessMessages();
  }
  void TearDown() override { delete window; }

  void PickSpinEdit() {
    TComponentPalette& palette = *window->Palette();
    for (int i = 0; i < static_cast<int>(palette.Pages().size()); ++i)
      if (palette.Pages()[static_cast<std::size_t>(i)].Name == "Kelo") palette.SetPageIndex(i);
    ASSERT_EQ(palette.Buttons().size(), 2u);
    const tk::TPoint p = tt::ScreenPoint(*palette.Buttons()[1], 5, 5);
    tt::Click(p.X, p.Y);
    tt::ProcessMessages();
    ASSERT_EQ(window->Designer().Placing(), &kelo::TKeloSpinEdit::StaticClass());
  }
};

TEST_F(DesignerWindow, PaletteClickKeepsTheDesignedFormOnTop) {
  tk::TForm* form = window->Designer().DesignedForm();
  // The new form (at 200, 120) lies over the designer's window (at 0, 0, 1000 x 720).
  ASSERT_TRUE(form->BoundsRect().Left < window->BoundsRect().Right);
  PickSpinEdit();
  const tk::TPoint p = tt::ScreenPoint(*form, 16, 16);
  tt::Click(p.X, p.Y);
  tt::ProcessMessages();
  ASSERT_EQ(window->Designer().Selection().size(), 1u);
  auto* placed = dynamic_cast<kelo::TKeloSpinEdit*>(window->Designer().Selection()[0]);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->Name(), "KeloSpinEdit1");
  EXPECT_EQ(placed->Left(), 16);
  EXPECT_EQ(placed->Top(), 16);
  // The component tree lists the new control under the form.
  const auto& items = window->Tree()->Items();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1].Component, placed);
}

TEST_F(DesignerWindow, ActivatingTheDesignerKeepsTheDesignedFormOnTop) {
  tk::TForm* form = window->Designer().DesignedForm();
  // A click on the form activates it; a click into the inspector activates the designer again.
  tk::TPoint p = tt::ScreenPoint(*form, 100, 100);
  tt::Click(p.X, p.Y);
  tt::ProcessMessages();
  p = tt::ScreenPoint(*window->Inspector(), 20, 5);
  tt::Click(p.X, p.Y);
  tt::ProcessMessages();
  // The form's empty area still takes the click: it selects the form.
  window->Designer().SetSelection({});
  p = tt::ScreenPoint(*form, 100, 100);
  tt::Click(p.X, p.Y);
  tt::ProcessMessages();
  ASSERT_EQ(window->Designer().Selection().size(), 1u);
  EXPECT_EQ(window->Designer().Selection()[0], form);
}

}  // namespace
