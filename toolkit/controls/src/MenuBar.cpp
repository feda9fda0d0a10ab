/*
 * Lays out a form's first-level menu items in a row, paints them, and drives the single menu
 * window they drop. Item positions are recomputed from caption widths on every call, so hit tests,
 * painting and accessibility always match the current items. The bar's state is FSelected (-1 for
 * none), FHot (the item under the pointer, used only for painting) and FKeyMode. MenuKey,
 * Accelerator, mouse presses and the TMenuHost hooks called by the open menu window all end in
 * DropDown or Leave.
 */
#include "MenuBar.h"

#include "CaptionText.h"
#include "MenuItemAccessible.h"
#include "tk/controls/Form.h"
#include "tk/core/ComponentTracker.h"
#include "tk/window/Window.h"

namespace tk {

// Created without an owner: the form deletes the bar itself when its menu changes or goes.
TMenuBar::TMenuBar(TForm& form, TMainMenu& menu) : TCustomControl(nullptr), FMenu(menu) {
  SetColor(clMenu);
  Font().SetColor(clMenuText);
  // The bar lies in the form's menu band, above its client area, and follows the form's width.
  SetBounds(0, -kBarHeight, form.ClientWidth(), kBarHeight);
  SetParent(&form);
  SetAnchors(akLeft | akTop | akRight);
}

// Deleting the drop window also deletes any submenu windows it opened.
TMenuBar::~TMenuBar() {
  delete FWindow;
}

int TMenuBar::Count() const {
  return FMenu.Items()->Count();
}

TMenuItem* TMenuBar::Item(int index) const {
  return FMenu.Items()->Items(index);
}

TRect TMenuBar::ItemRect(int index) const {
  int x = 0;
  for (int i = 0; i < Count(); ++i) {
    // Width is the caption's text width without its accelerator marker, plus 12: with captions 30
    // and 40 pixels wide, item 0 spans 0 to 42 and item 1 spans 42 to 94. An out-of-range index
    // gives an empty rectangle.
    const int w = Font().TextWidth(ParseAccelerator(Item(i)->Caption()).Text) + 2 * kItemPadding;
    if (i == index) return {x, 0, x + w, kBarHeight};
    x += w;
  }
  return {};
}

int TMenuBar::ItemAt(TPoint client) const {
  for (int i = 0; i < Count(); ++i)
    if (ItemRect(i).Contains(client)) return i;
  // Also -1 for the empty space right of the last item.
  return -1;
}

bool TMenuBar::Dropped() const {
  return FWindow && FWindow->Visible();
}

void TMenuBar::Select(int index) {
  if (index == FSelected) return;
  FSelected = index;
  Invalidate();
}

void TMenuBar::DropDown(int index, bool selectFirst) {
  // The previous drop window closes before the same window is reused for the new item.
  CloseDrop();
  Select(index);
  TMenuItem* item = Item(index);
  // A disabled item stays selected, and nothing drops.
  if (!item->Enabled()) return;
  if (item->Count() == 0) {
    // A first-level item without sub-items is a command of its own.
    Leave();
    item->Click();
    return;
  }
  FKeyMode = false;
  // One window serves every item; SetItems points it at the new one.
  if (!FWindow) FWindow = new TMenuWindow(item, this);
  FWindow->SetItems(item);
  const TRect r = ItemRect(index);
  const TPoint o = ClientOrigin();
  // Screen coordinates, just below the item.
  FWindow->Open({o.X + r.Left, o.Y + r.Bottom}, selectFirst);
  Invalidate();
}

void TMenuBar::CloseDrop() {
  if (Dropped()) FWindow->Close();
}

void TMenuBar::Leave() {
  CloseDrop();
  FKeyMode = false;
  if (GetKeyboardCapture() == this) SetKeyboardCapture(nullptr);
  FSelected = -1;
  Invalidate();
}

void TMenuBar::MenuKey() {
  if (FSelected >= 0) {
    // Pressed again while the menu is in use, it leaves. With no items, it does nothing.
    Leave();
  } else if (Count() > 0) {
    FKeyMode = true;
    Select(0);
    SetKeyboardCapture(this);
  }
}

bool TMenuBar::Accelerator(std::uint16_t key) {
  for (int i = 0; i < Count(); ++i)
    if (Item(i)->Enabled() && IsAccelerator(key, Item(i)->Caption())) {
      DropDown(i, true);
      return true;
    }
  return false;
}

void TMenuBar::MenuSideways(int direction) {
  const int n = Count();
  if (n == 0) return;
  // Wraps around: with 4 items, 3 plus 1 gives 0, and 0 minus 1 gives (0 - 1 + 4) % 4 = 3.
  const int next = (FSelected + direction + n) % n;
  if (Item(next)->Enabled() && Item(next)->Count() > 0) {
    DropDown(next, true);
    return;
  }
  // An item without a menu to drop is only selected.
  CloseDrop();
  Select(next);
  FKeyMode = true;
  SetKeyboardCapture(this);
}

bool TMenuBar::MenuPointerOutside(TPoint screen, bool press) {
  const TPoint o = ClientOrigin();
  // Converts the screen point to bar client coordinates before the hit test.
  const int index = ItemAt({screen.X - o.X, screen.Y - o.Y});
  if (index < 0) return false;
  if (press) {
    if (index == FSelected)
      Leave();
    else
      DropDown(index, false);
  } else if (index != FSelected && Item(index)->Enabled() && Item(index)->Count() > 0) {
    DropDown(index, false);
  }
  return true;
}

void TMenuBar::MenuClosed(bool escaped) {
  if (!escaped) {
    Leave();
    return;
  }
  // Escape keeps the item selected and returns the keyboard to the bar. Every other close leaves.
  FKeyMode = true;
  SetKeyboardCapture(this);
  Invalidate();
}

void TMenuBar::MouseLeave() {
  TCustomControl::MouseLeave();
  if (FHot < 0) return;
  FHot = -1;
  Invalidate();
}

void TMenuBar::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_MOUSEMOVE: {
      const int hot = ItemAt({MouseXPos(message), MouseYPos(message)});
      if (hot != FHot) {
        FHot = hot;
        Invalidate();
      }
      break;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      const int index = ItemAt({MouseXPos(message), MouseYPos(message)});
      if (index >= 0 && Item(index)->Enabled())
        DropDown(index, false);
      else if (FKeyMode)
        Leave();
      // Returns without the base class, so presses on the bar go no further.
      return;
    }
    case WM_KEYDOWN: {
      // Outside keyboard mode, keys are dropped here and never reach the base class.
      if (!FKeyMode || FSelected < 0) return;
      const std::uint16_t key = CrackKey(message).Key;
      const int n = Count();
      switch (key) {
        case VK_LEFT:
        case VK_RIGHT:
          // Left and Right only move the selection; unlike MenuSideways, they drop nothing.
          Select((FSelected + (key == VK_RIGHT ? 1 : -1) + n) % n);
          return;
        case VK_DOWN:
        case VK_UP:
        case VK_RETURN:
        case VK_SPACE:
          DropDown(FSelected, true);
          return;
        case VK_ESCAPE:
          Leave();
          return;
        default:
          // An unmatched key is ignored.
          Accelerator(key);
          return;
      }
    }
    default:
      break;
  }
  TCustomControl::Dispatch(message);
}

void TMenuBar::Paint() {
  TCanvas& canvas = Canvas();
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(clMenu);
  canvas.FillRect(ClientRect());
  canvas.Font().Assign(Font());
  // Used for vertical centring: with a text height of 13, the caption sits at (19 - 13) / 2 = 3.
  const int textHeight = canvas.TextHeight("Ag");
  const bool dropped = Dropped();
  for (int i = 0; i < Count(); ++i) {
    const TMenuItem* item = Item(i);
    const TRect r = ItemRect(i);
    int shift = 0;
    canvas.Brush().SetStyle(bsSolid);
    // Selected and dropped looks sunken; selected alone is filled with the highlight colour;
    // hovered is raised only when nothing is selected and the item is enabled.
    if (i == FSelected && dropped) {
      // Pressed in: shadow above and left, highlight below and right; the caption moves with it.
      canvas.Brush().SetColor(clBtnShadow);
      canvas.FillRect({r.Left, r.Top, r.Right, r.Top + 1});
      canvas.FillRect({r.Left, r.Top, r.Left + 1, r.Bottom});
      canvas.Brush().SetColor(clBtnHighlight);
      canvas.FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom});
      canvas.FillRect({r.Right - 1, r.Top, r.Right, r.Bottom});
      shift = 1;
    } else if (i == FSelected) {
      canvas.Brush().SetColor(clHighlight);
      canvas.FillRect(r);
    } else if (i == FHot && FSelected < 0 && item->Enabled()) {
      // Under the pointer: raised.
      canvas.Brush().SetColor(clBtnHighlight);
      canvas.FillRect({r.Left, r.Top, r.Right, r.Top + 1});
      canvas.FillRect({r.Left, r.Top, r.Left + 1, r.Bottom});
      canvas.Brush().SetColor(clBtnShadow);
      canvas.FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom});
      canvas.FillRect({r.Right - 1, r.Top, r.Right, r.Bottom});
    }
    const bool lit = i == FSelected && !dropped;
    canvas.Font().SetColor(lit && item->Enabled() ? clHighlightText : clMenuText);
    DrawCaption(canvas, r.Left + kItemPadding + shift, (kBarHeight - textHeight) / 2 + shift,
                item->Caption(), item->Enabled());
  }
}

TAccessiblePart TMenuBar::AccessiblePartInfo(int part) const {
  if (part < 0 || part >= Count()) return {};
  TAccessiblePart info = DescribeMenuItem(*Item(part));
  info.Selectable = true;
  info.Selected = part == FSelected;
  return info;
}

bool TMenuBar::DoAccessiblePartAction(int part) {
  if (part < 0 || part >= Count() || !Item(part)->Enabled()) return false;
  // Toggles: it closes the item's own open menu, otherwise it drops that item with its first entry
  // highlighted.
  if (Dropped() && FSelected == part)
    Leave();
  else
    DropDown(part, true);
  return true;
}

}  // namespace tk
