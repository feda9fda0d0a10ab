#pragma once
// The dotted frame of a rubber-band selection, or of a control being placed by dragging.

#include "tk/controls/GraphicControl.h"

namespace kelo::designer {

class TRubberBand : public tk::TGraphicControl {
 public:
  TRubberBand() : tk::TGraphicControl(nullptr) {}

 protected:
  void Paint() override;
};

}  // namespace kelo::designer
