// The component model: ownership, names, class information and published properties.

#include <gtest/gtest.h>

#include "tk/controls/Panel.h"
#include "tk/core/ClassInfo.h"
#include "tk/core/Component.h"

using namespace tk;

namespace {

// Counts how many instances are alive, so that double frees and leaks show as wrong counts.
struct TCounted : TComponent {
  static inline int Alive = 0;
  explicit TCounted(TComponent* owner) : TComponent(owner) { ++Alive; }
  ~TCounted() override { --Alive; }
};

// Guards against owners that leak, free twice, or keep freed components in their list.
TEST(Ownership, OwnerFreesWhatItOwnsAndFreeingLeavesTheOwnersList) {
  TCounted::Alive = 0;
  auto* root = new TCounted(nullptr);
  auto* a = new TCounted(root);
  auto* b = new TCounted(root);
  new TCounted(a);
  EXPECT_EQ(TCounted::Alive, 4);
  ASSERT_EQ(root->ComponentCount(), 2);
  EXPECT_EQ(root->Components(0), a);

  b->Free();
  EXPECT_EQ(root->ComponentCount(), 1);
  EXPECT_EQ(root->Components(0), a);
  EXPECT_EQ(TCounted::Alive, 3);

  delete root;
  EXPECT_EQ(TCounted::Alive, 0);
}

// Guards against two components of one owner answering to the same name.
TEST(Ownership, NamesAreUniquePerOwnerAndValidated) {
  TComponent owner(nullptr);
  auto* a = new TComponent(&owner);
  auto* b = new TComponent(&owner);
  a->SetName("Edit1");
  EXPECT_THROW(b->SetName("edit1"), EComponentError);
  EXPECT_THROW(b->SetName("1Edit"), EComponentError);
  b->SetName("Edit2");
  EXPECT_EQ(owner.FindComponent("EDIT2"), b);
  EXPECT_EQ(owner.FindComponent(""), nullptr);
}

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
