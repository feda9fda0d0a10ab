/*
 * Registers TEdit's stored properties on top of TCustomEdit's. It also converts PasswordChar
 * between its stored text and the character the edit masks with, where an empty text means no
 * mask.
 */
#include "tk/controls/Edit.h"

#include "tk/core/ClassInfo.h"
#include "tk/core/IdentMaps.h"
#include "tk/core/Utf8.h"

namespace tk {

const TClassInfo& TEdit::StaticClass() {
  using T = TEdit;
  // The factory lambda builds a TEdit for a given owner. The static_casts pick one overload of
  // each accessor pair.
  static const TClassInfo info(
      "TEdit", &TCustomEdit::StaticClass(), [](TComponent* owner) { return new TEdit(owner); },
      TPropertyList<T>()
          // The edit's I-beam is its own default, as the classic edit's comes with its window
          // class: a default edit does not store it.
          .Integer("Cursor", static_cast<TCursor (T::*)() const>(&T::Cursor),
                   static_cast<void (T::*)(TCursor)>(&T::SetCursor), crIBeam)
          .Idents(CursorToIdent, IdentToCursor)
          .Enum("CharCase", static_cast<TEditCharCase (T::*)() const>(&T::CharCase),
                static_cast<void (T::*)(TEditCharCase)>(&T::SetCharCase),
                {"ecNormal", "ecUpperCase", "ecLowerCase"}, ecNormal)
          .Boolean("HideSelection", &T::HideSelection, &T::SetHideSelection, true)
          .Integer("MaxLength", static_cast<int (T::*)() const>(&T::MaxLength),
                   static_cast<void (T::*)(int)>(&T::SetMaxLength), 0)
          .String("PasswordChar", &T::PasswordCharText, &T::SetPasswordCharText)
          .Boolean("TabStop", &T::TabStop, &T::SetTabStop, true)
          .String("Text", &T::Text, &T::SetText)
          .Take());
  return info;
}

TEdit::TEdit(TComponent* owner) : TCustomEdit(owner) {}

void TEdit::SetPasswordCharText(const std::string& text) {
  size_t i = 0;
  // Only the first UTF-8 character is read, so "ab" sets 'a'. An empty text gives 0, which shows
  // the text unmasked.
  const char32_t ch = text.empty() ? 0 : utf8::Next(text, i);
  SetPasswordChar(ch);
}

const std::string& TEdit::PasswordCharText() const {
  // Rebuilt into a member on each call so that a reference can be returned. It holds only until
  // the next call.
  FPasswordCharText = PasswordChar() == 0 ? std::string() : utf8::Encode(PasswordChar());
  return FPasswordCharText;
}

}  // namespace tk
