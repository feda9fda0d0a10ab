// New components are named after their class without the T, with the lowest free number,
// compared without regard to case as component names are.

#include <gtest/gtest.h>

#include "ComponentNames.h"
#include "tk/core/Component.h"

using namespace kelo::designer;

TEST(ComponentNames, LowestFreeNumber) {
  tk::TComponent root(nullptr);
  root.SetName("Form1");
  auto* a = new tk::TComponent(&root);
  a->SetName("KeloSpinEdit1");
  auto* b = new tk::TComponent(&root);
  b->SetName("keloSPINedit3");
  struct Case {
    const char* className;
    const char* name;
  };
  for (const Case& c : {Case{"TKeloSpinEdit", "KeloSpinEdit2"}, Case{"TLabel", "Label1"},
                        Case{"TForm", "Form2"}, Case{"Widget", "Widget1"}})
    EXPECT_EQ(UniqueName(root, c.className), c.name) << c.className;
  EXPECT_EQ(UniqueName(root, "TKeloSpinEdit", {"KELOSPINEDIT2"}), "KeloSpinEdit4");
  // A freed component frees its name.
  delete a;
  EXPECT_EQ(UniqueName(root, "TKeloSpinEdit"), "KeloSpinEdit1");
}
