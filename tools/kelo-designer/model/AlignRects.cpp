/*
 * Moves or resizes every rectangle after the first so it matches the first. The first is copied as
 * the reference before the loop and is never written back changed. Each other rectangle keeps its
 * own size unless SameWidth or SameHeight replaces one dimension.
 */
#include "AlignRects.h"

namespace kelo::designer {

std::vector<tk::TRect> AlignRects(std::vector<tk::TRect> rects, TAlignCommand command) {
  if (rects.size() < 2) return rects;
  const tk::TRect ref = rects.front();
  for (size_t i = 1; i < rects.size(); ++i) {
    tk::TRect& r = rects[i];
    const int w = r.Width();
    const int h = r.Height();
    int left = r.Left;
    int top = r.Top;
    int width = w;
    int height = h;
    switch (command) {
      case TAlignCommand::Lefts:
        left = ref.Left;
        break;
      case TAlignCommand::Rights:
        left = ref.Right - w;
        break;
      case TAlignCommand::Tops:
        top = ref.Top;
        break;
      case TAlignCommand::Bottoms:
        top = ref.Bottom - h;
        break;
      case TAlignCommand::HorizontalCentres:
        // Integer division truncates: a reference at Left 10 with width 100 and a rectangle of
        // width 31 give 10 + 69 / 2 = 44.
        left = ref.Left + (ref.Width() - w) / 2;
        break;
      case TAlignCommand::VerticalCentres:
        top = ref.Top + (ref.Height() - h) / 2;
        break;
      case TAlignCommand::SameWidth:
        width = ref.Width();
        break;
      case TAlignCommand::SameHeight:
        height = ref.Height();
        break;
    }
    r = tk::Bounds(left, top, width, height);
  }
  return rects;
}

}  // namespace kelo::designer
