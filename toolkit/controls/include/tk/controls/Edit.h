#pragma once
/// \file
/// TEdit: the single-line edit of forms, TCustomEdit with its properties published (Text,
/// MaxLength, PasswordChar, CharCase, HideSelection, ReadOnly, AutoSelect, AutoSize, OnChange).

#include <string>

#include "tk/controls/CustomEdit.h"

namespace tk {

/// The edit of forms: TCustomEdit with its properties published (see the file description above).
class TEdit : public TCustomEdit {
 public:
  /// Creates it owned by `owner`, which frees it with itself (nullptr: the caller frees it).
  explicit TEdit(TComponent* owner);

  /// The class information of TEdit: its name and parent class for the class
  /// registry, and the properties it publishes to form descriptions.
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  ///@{
  /// PasswordChar as forms store it: the character as text, empty for none.
  const std::string& PasswordCharText() const;
  void SetPasswordCharText(const std::string& text);
  ///@}

 private:
  // The text form of PasswordChar, remade on each read.
  mutable std::string FPasswordCharText;
};

}  // namespace tk
