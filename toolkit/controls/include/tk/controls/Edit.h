#pragma once
/// \file
/// TEdit: the single-line edit of forms, TCustomEdit with its properties published (Text,
/// MaxLength, PasswordChar, CharCase, HideSelection, ReadOnly, AutoSelect, AutoSize, OnChange).

#include <string>

#include "tk/controls/CustomEdit.h"

namespace tk {

class TEdit : public TCustomEdit {
 public:
  explicit TEdit(TComponent* owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  /// PasswordChar as forms store it: the character as text, empty for none.
  const std::string& PasswordCharText() const;
  void SetPasswordCharText(const std::string& text);

 private:
  // The text form of PasswordChar, remade on each read.
  mutable std::string FPasswordCharText;
};

}  // namespace tk
