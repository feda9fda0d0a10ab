// The component list: the form and its components as an indented tree in stored order, chosen
// by click or arrow keys, following the designer's selection and freed components.

#include <gtest/gtest.h>

#include "ComponentTree.h"
#include "PanelsFixture.h"
#include "tk/controls/Panel.h"
#include "tk/core/Messages.h"

namespace {

namespace tt = tk::testing;
using kelo::designer::TComponentTree;

struct TreeFixture : panels_test::DemoFormFixture {
  tk::TForm* host = new tk::TForm(tk::Application);
  TComponentTree* tree = new TComponentTree(host);
  std::vector<std::vector<tk::TComponent*>> chosen;

  TreeFixture() {
    host->SetBounds(500, 40, 240, 300);
    tree->SetBounds(0, 0, 220, 280);
    tree->SetParent(host);
    tree->OnSelect = [this](std::vector<tk::TComponent*> s) { chosen.push_back(std::move(s)); };
    host->Show();
    tree->SetRoot(form);
    tt::ProcessMessages();
  }

  std::vector<std::pair<std::string, int>> Listed() const {
    std::vector<std::pair<std::string, int>> items;
    for (const auto& item : tree->Items())
      items.emplace_back(TComponentTree::ItemText(*item.Component), item.Depth);
    return items;
  }
};

// Guards against components missing, out of stored order, or not under their parent.
TEST_F(TreeFixture, ListsTheFormAndItsComponentsUnderTheirParents) {
  auto* panel = new tk::TPanel(form);
  panel->SetName("Panel1");
  panel->SetParent(form);
  Edit("KeloSpinEdit3")->SetParent(panel);
  tree->SetRoot(form);
  const std::vector<std::pair<std::string, int>> expected = {{"Form1: TForm", 0},
                                                             {"KeloSpinEdit1: TKeloSpinEdit", 1},
                                                             {"KeloSpinEdit2: TKeloSpinEdit", 1},
                                                             {"Panel1: TPanel", 1},
                                                             {"KeloSpinEdit3: TKeloSpinEdit", 2}};
  EXPECT_EQ(Listed(), expected);
}

// Guards against a click or key that selects another item than the one under it or next to it.
TEST_F(TreeFixture, ClickAndArrowsSelect) {
  const tk::TPoint p = tt::ScreenPoint(*tree, 40, 2 * TComponentTree::kRowHeight + 5);
  tt::Click(p.X, p.Y);
  tt::ProcessMessages();
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0], std::vector<tk::TComponent*>{Edit("KeloSpinEdit2")});
  tt::KeyPress(tk::VK_DOWN);
  tt::KeyPress(tk::VK_UP);
  tt::KeyPress(tk::VK_UP);
  tt::KeyPress(tk::VK_UP);
  ASSERT_EQ(chosen.size(), 5u);
  EXPECT_EQ(chosen[1][0], Edit("KeloSpinEdit3"));
  EXPECT_EQ(chosen[2][0], Edit("KeloSpinEdit2"));
  EXPECT_EQ(chosen[3][0], Edit("KeloSpinEdit1"));
  EXPECT_EQ(chosen[4][0], form);
  EXPECT_EQ(tree->ItemIndex(), 0);
}

// Guards against the tree not following the designer, or keeping a freed component.
TEST_F(TreeFixture, FollowsSelectionAndFreedComponents) {
  tree->SetSelection({Edit("KeloSpinEdit3")});
  EXPECT_EQ(tree->ItemIndex(), 3);
  EXPECT_TRUE(chosen.empty());
  delete Edit("KeloSpinEdit3");
  EXPECT_EQ(tree->Items().size(), 3u);
  EXPECT_EQ(tree->ItemIndex(), -1);
  tt::ProcessMessages();
  tree->SetRoot(nullptr);
  EXPECT_TRUE(tree->Items().empty());
}

}  // namespace
