#pragma once
/// \file
/// TLabel: text on its parent's surface, without a window. An "&" in the caption underlines the
/// next character, and Alt with that key gives the focus to FocusControl ("&&" shows one "&").
/// AutoSize makes the label as large as its text (as tall as its wrapped lines with WordWrap);
/// Alignment places each line across the width, Layout the text block down the height. A
/// Transparent label leaves its background to the parent's painting.

#include <string>
#include <vector>

#include "tk/controls/GraphicControl.h"

namespace tk {

/// Where each line of text goes across the width.
enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
/// Where the block of text goes down the height.
enum TTextLayout : std::uint8_t { tlTop, tlCenter, tlBottom };

/// Text on its parent's surface, without a window (see the file description above).
class TLabel : public TGraphicControl {
 public:
  /// Creates it owned by `owner`, which frees it with itself (nullptr: the caller frees it).
  explicit TLabel(TComponent* owner);

  /// The class information of TLabel: its name and parent class for the class
  /// registry, and the properties it publishes to form descriptions.
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  ///@{
  /// Where each line goes across the width (default taLeftJustify, stored when different).
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  ///@}
  ///@{
  /// Where the text goes down the height (default tlTop, stored when different).
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout value);
  ///@}
  ///@{
  /// Whether the label sizes itself to its text (default true, stored when false).
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool value);
  ///@}
  ///@{
  /// Whether lines break at spaces to fit the width (default false, stored when true).
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool value);
  ///@}
  ///@{
  /// Whether the parent's background shows through (default false, stored when true).
  bool Transparent() const;
  void SetTransparent(bool value);
  ///@}
  ///@{
  /// A reference, not owned: cleared when that control is freed.
  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* control);
  ///@}

  bool DialogKey(std::uint16_t key, TShiftState shift) override;
  /// Described to assistive technology as a label; it names its FocusControl.
  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::Label; }
  /// The control this label names: its FocusControl.
  TControl* AccessibleLabelFor() const override;

  /// The caption's lines as laid out in `width` pixels (split at line breaks, and at spaces with
  /// WordWrap), in the label's font.
  std::vector<std::string> Lines(int width) const;

 protected:
  std::string AccessibleDefaultName() const override;
  void Paint() override;
  void TextChanged() override;
  void FontChanged() override;
  void Notification(TComponent* component, TOperation operation) override;
  void Loaded() override;

 private:
  void AdjustBounds();

  TAlignment FAlignment = taLeftJustify;
  TTextLayout FLayout = tlTop;
  bool FAutoSize = true;
  bool FWordWrap = false;
  TWinControl* FFocusControl = nullptr;
};

}  // namespace tk
