// Class information: checked casts along the inheritance, and the published properties in storage
// order with their stored rules.

#include <gtest/gtest.h>

#include "tk/controls/Panel.h"
#include "tk/core/ClassInfo.h"
#include "tk/core/Component.h"

using namespace tk;

namespace {

// Guards against a checked cast that lets a wrong class through.
TEST(ClassInfo, CheckedCastAndInheritance) {
  TComponent owner(nullptr);
  TObject* panel = new TPanel(&owner);
  EXPECT_EQ(panel->ClassName(), "TPanel");
  EXPECT_TRUE(panel->InheritsFrom(TComponent::StaticClass()));
  EXPECT_NE(As<TPanel>(panel), nullptr);
  EXPECT_EQ(As<TPanel>(nullptr), nullptr);
  TObject* plain = &owner;
  try {
    As<TPanel>(plain);
    FAIL() << "no exception";
  } catch (const EInvalidCast& e) {
    EXPECT_STREQ(e.what(), "Invalid class typecast");
  }
}

// Guards against a property list out of declaration order or with the wrong stored rules.
TEST(ClassInfo, PublishedPropertiesInStorageOrderWithStoredRules) {
  TClassRegistry registry;
  registry.Register(TPanel::StaticClass());
  const TClassInfo* cls = registry.Find("TPanel");
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(registry.Find("TNoSuchClass"), nullptr);

  std::vector<std::string> names;
  for (const TPropInfo* p : cls->Properties()) names.push_back(p->Name);
  const std::vector<std::string> head{"Name", "Tag", "Left", "Top", "Width", "Height"};
  ASSERT_GE(names.size(), head.size());
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 6), head);
  EXPECT_EQ(names.back(), "BorderWidth");

  TComponent owner(nullptr);
  TComponent* made = cls->Factory()(&owner);
  auto& panel = static_cast<TPanel&>(*made);
  const TPropInfo* bevel = cls->FindProperty("BevelOuter");
  const TPropInfo* border = cls->FindProperty("BorderWidth");
  ASSERT_TRUE(bevel && border);
  EXPECT_FALSE(bevel->IsStored(panel));  // equal to its declared default
  bevel->Set(panel, TPropValue(std::int64_t{bvNone}));
  EXPECT_EQ(panel.BevelOuter(), bvNone);
  EXPECT_TRUE(bevel->IsStored(panel));
  EXPECT_TRUE(cls->FindProperty("Left")->IsStored(panel));   // always written
  EXPECT_FALSE(cls->FindProperty("Name")->IsStored(panel));  // empty string
  EXPECT_EQ(made->Owner(), &owner);
}

}  // namespace
