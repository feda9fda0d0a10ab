#include "MenuItemAccessible.h"

#include "CaptionText.h"

namespace tk {

TAccessiblePart DescribeMenuItem(const TMenuItem& item) {
  TAccessiblePart part;
  if (item.IsLine()) {
    part.Role = TAccessibleRole::Separator;
    return part;
  }
  part.Role = TAccessibleRole::MenuItem;
  part.Name = ParseAccelerator(item.Caption()).Text;
  part.Action = "click";
  part.Enabled = item.Enabled();
  return part;
}

}  // namespace tk
