// What TKeloSpinEdit shows to assistive technology.

#include "kelo/KeloSpinEdit.h"
#include "kelo/ValueText.h"
#include "tk/app/Application.h"
#include "tk/controls/SpeedButton.h"
#include "tk/controls/UpDown.h"

namespace kelo {

void TKeloSpinEdit::AccessibleChildren(std::vector<tk::TAccessibleNode>& out) const {
  // The arrows stand for themselves; the panel around them and the gauge are no nodes.
  if (FUpDown && FUpDown->Visible()) {
    out.push_back({FUpDown, 0});
    out.push_back({FUpDown, 1});
  }
  if (FDropButton && FDropButton->Visible()) out.push_back({FDropButton});
}

bool TKeloSpinEdit::AccessibleRange(tk::TAccessibleRange& range) const {
  // What Value() would return, without its repair of an empty or unreadable text: reading
  // must not write.
  const std::string& text = Text();
  double value = 0;
  if (!text.empty()) {
    const std::optional<double> parsed =
        kelo::ParseValueText(text, FValueUnit, tk::DecimalSeparator());
    value = parsed ? *parsed : FMinValue;
  }
  range = {value, FMinValue, FMaxValue, FIncrement};
  return true;
}

bool TKeloSpinEdit::SetAccessibleValue(double value) {
  SetValue(value);
  return true;
}

}  // namespace kelo
