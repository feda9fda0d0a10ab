#include "MenuItemAccessible.h"

#include "CaptionText.h"

namespace tk {

TAccessiblePart DescribeMenuItem(const TMenuItem& item) {
  TAccessiblePart part;
  if (item.IsLine()) {
    part.Role = TAccessibleRole::Separator;
    return part;
  }
  // An item shows a check mark only while checked, so only a radio item is known to be
  // checkable when it is not.
  const bool checkable = item.Checked() || item.RadioItem();
  part.Role = checkable ? TAccessibleRole::CheckMenuItem : TAccessibleRole::MenuItem;
  part.Checkable = checkable;
  part.Checked = item.Checked();
  part.Name = ParseAccelerator(item.Caption()).Text;
  part.Action = "click";
  part.Enabled = item.Enabled();
  return part;
}

}  // namespace tk
