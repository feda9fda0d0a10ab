// The component model: ownership and names.

#include <gtest/gtest.h>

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

}  // namespace
