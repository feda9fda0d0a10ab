#pragma once
/// \file
/// The text form of a form description, as people read and edit it:
///
///   object Form1: TForm1
///     Left = 359
///     Caption = 'Form1'
///     Font.Style = []
///     object KeloSpinEdit1: TKeloSpinEdit
///       MaxValue = 100.000000000000000000
///     end
///   end
///
/// Values: integers (decimal, or hex after '$'), floats (a '.' or an exponent; a suffix s, c, d
/// or f marks a single, currency, date or double), strings ('text' with '' for a quote, \#nn
/// for a character by its code point, pieces joined by '+' across lines), identifiers (True,
/// False and nil are their own types), sets [a, b], lists ( ... ) and binary data {hex}.
/// `inherited` and `inline` in place of `object` set those flags; [n] after the class name is
/// the child position.

#include <string>
#include <string_view>

#include "tk/core/FormTree.h"

namespace tk {

/// Parses a text form. Errors throw EReadError naming the problem and the line and column.
TFormNode ReadTextForm(std::string_view text);
/// Writes the tree as text; ReadTextForm gives the same tree back for every tree that the binary
/// reader gives from what the form writer writes. Non-finite floats have no text form and throw
/// EStreamError.
std::string WriteTextForm(const TFormNode& root);

}  // namespace tk
