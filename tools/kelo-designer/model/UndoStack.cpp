/*
 * Keeps snapshots and their selections in two parallel vectors indexed by FIndex. Recording cuts
 * both back to the current index before appending, which drops the redo states.
 */
#include "UndoStack.h"

namespace kelo::designer {

namespace {
constexpr std::size_t kNone = static_cast<std::size_t>(-1);
}

void TUndoStack::Reset(std::string state) {
  FStates.assign(1, std::move(state));
  FSelections.assign(1, {});
  FIndex = 0;
  FSaved = 0;
}

bool TUndoStack::Record(std::string state, std::vector<std::string> selection) {
  // Identical text means no change, so it neither clears redo nor marks the form modified.
  if (state == FStates[FIndex]) return false;
  FStates.resize(FIndex + 1);
  FSelections.resize(FIndex + 1);
  FSelections.push_back(std::move(selection));
  // A saved state on the discarded redo side can no longer be reached, so FSaved becomes kNone and
  // Modified stays true.
  if (FSaved != kNone && FSaved > FIndex) FSaved = kNone;
  FStates.push_back(std::move(state));
  ++FIndex;
  return true;
}

std::optional<std::string> TUndoStack::Undo() {
  if (!CanUndo()) return std::nullopt;
  return FStates[--FIndex];
}

std::optional<std::string> TUndoStack::Redo() {
  if (!CanRedo()) return std::nullopt;
  return FStates[++FIndex];
}

}  // namespace kelo::designer
