#pragma once
// Undo and redo as whole snapshots of the designed form in its text form. Every change records
// the state after it; undoing steps back to the state before. The stack also knows which state
// was saved last, so "unsaved changes" survives undoing back to it.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kelo::designer {

class TUndoStack {
 public:
  // Forgets everything; `state` is the current (and saved) one.
  void Reset(std::string state);
  // Records `state` after a change, with the names of the components selected then: the redo
  // states go. A state equal to the current one is no change and is not recorded. Returns
  // whether it was recorded.
  bool Record(std::string state, std::vector<std::string> selection = {});
  bool CanUndo() const { return FIndex > 0; }
  bool CanRedo() const { return FIndex + 1 < FStates.size(); }
  // The state to rebuild, or nothing when there is none.
  std::optional<std::string> Undo();
  std::optional<std::string> Redo();
  const std::string& Current() const { return FStates.at(FIndex); }
  // The selection recorded with the current state.
  const std::vector<std::string>& CurrentSelection() const { return FSelections.at(FIndex); }
  void MarkSaved() { FSaved = FIndex; }
  bool Modified() const { return FSaved != FIndex; }

 private:
  std::vector<std::string> FStates{std::string()};
  std::vector<std::vector<std::string>> FSelections{{}};
  std::size_t FIndex = 0;
  // The index of the saved state; npos once that state was dropped from the redo side.
  std::size_t FSaved = 0;
};

}  // namespace kelo::designer
