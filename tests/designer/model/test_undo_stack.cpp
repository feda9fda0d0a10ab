// Undo and redo by snapshots: a new change drops the redo states, an unchanged state is not a
// step, and "modified" compares with the saved state however the user got there.

#include <gtest/gtest.h>

#include "UndoStack.h"

using kelo::designer::TUndoStack;

TEST(UndoStack, StepsBackAndForward) {
  TUndoStack s;
  s.Reset("a");
  EXPECT_FALSE(s.CanUndo());
  EXPECT_TRUE(s.Record("b"));
  EXPECT_TRUE(s.Record("c"));
  EXPECT_FALSE(s.Record("c"));  // no change, no step
  EXPECT_EQ(s.Undo(), "b");
  EXPECT_EQ(s.Undo(), "a");
  EXPECT_EQ(s.Undo(), std::nullopt);
  EXPECT_EQ(s.Redo(), "b");
  EXPECT_EQ(s.Current(), "b");
  // A change after undoing forgets what could be redone.
  EXPECT_TRUE(s.Record("d"));
  EXPECT_FALSE(s.CanRedo());
  EXPECT_EQ(s.Undo(), "b");
  EXPECT_EQ(s.Redo(), "d");
}

TEST(UndoStack, ModifiedFollowsTheSavedState) {
  TUndoStack s;
  s.Reset("a");
  EXPECT_FALSE(s.Modified());
  s.Record("b");
  EXPECT_TRUE(s.Modified());
  s.Undo();
  EXPECT_FALSE(s.Modified());  // back at what is on disk
  s.Redo();
  s.MarkSaved();
  EXPECT_FALSE(s.Modified());
  s.Undo();
  EXPECT_TRUE(s.Modified());
  // The saved state is dropped from the redo side: nothing equals the file any more.
  s.Record("c");
  EXPECT_TRUE(s.Modified());
  s.Undo();
  EXPECT_TRUE(s.Modified());
}
