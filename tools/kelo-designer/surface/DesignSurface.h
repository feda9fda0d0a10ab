#pragma once
// The design surface: the designed form's input, as its designer hook receives it, turned into
// the model's commands. A press selects (Shift adds), a drag moves the selection on the 8-pixel
// grid (Alt frees it), a drag on the form's empty area draws a rubber band, and after a palette
// pick a click or drag places the new control. It also shows the grab handles and the band.

#include <memory>
#include <vector>

#include "Designer.h"
#include "GrabHandle.h"
#include "tk/window/DesignerHook.h"

namespace kelo::designer {

class TRubberBand;

class TDesignSurface : public tk::IDesignerHook {
 public:
  TDesignSurface() = default;
  ~TDesignSurface() override;
  TDesignSurface(const TDesignSurface&) = delete;
  TDesignSurface& operator=(const TDesignSurface&) = delete;

  // The model it drives; set once, before the form gets input.
  void SetDesigner(TDesigner* designer) { FDesigner = designer; }
  bool IsDesignMsg(tk::TControl* sender, tk::TMessage& message) override;

  // The selection or the bounds changed: the handles follow.
  void UpdateHandles();
  // The designed form is about to be replaced or was: drops what points into the old one.
  void FormReplaced();
  // A command failed (a paste of text that is not components): the caller shows it.
  std::function<void(const std::string&)> OnError;
  // A key on the designed form that is not a design command (Ctrl+S and the like), for the
  // window's own shortcuts.
  std::function<void(std::uint16_t key, tk::TShiftState shift)> OnOtherKey;

 private:
  enum class TMode { None, Move, Band, Place };
  void Press(tk::TControl* sender, tk::TPoint formPoint, tk::TShiftState shift);
  void Drag(tk::TPoint formPoint, bool done);
  void DropHandles();
  // The designed component that `control` is (a part of a spin edit is its spin edit).
  tk::TControl* DesignedControlOf(tk::TControl* control) const;
  tk::TPoint ToContainer(tk::TWinControl* container, tk::TPoint formPoint) const;
  void HandleDragged(tk::TControl* target, TGrabEdges edges, int dx, int dy, bool done);

  TDesigner* FDesigner = nullptr;
  TMode FMode = TMode::None;
  tk::TPoint FStart;  // form client coordinates
  bool FShift = false;
  bool FMoved = false;
  tk::TWinControl* FContainer = nullptr;
  // The moved controls and where they started.
  std::vector<std::pair<tk::TControl*, tk::TRect>> FMoving;
  bool FResizing = false;
  tk::TRect FResizeStart;
  std::vector<TGrabHandle*> FHandles;
  std::vector<tk::TControl*> FHandleTargets;
  TRubberBand* FBand = nullptr;
};

}  // namespace kelo::designer
