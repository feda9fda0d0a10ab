#include "RubberBand.h"

namespace kelo::designer {

void TRubberBand::Paint() {
  // Only the frame: what lies inside stays visible.
  tk::TCanvas& c = Canvas();
  c.Pen().SetColor(tk::clBlack);
  c.Pen().SetStyle(tk::psDot);
  c.Brush().SetStyle(tk::bsClear);
  c.Rectangle(ClientRect());
}

}  // namespace kelo::designer
