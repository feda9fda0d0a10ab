#pragma once
// What the stock control tests share: the classic colours, and a form written to its text
// description and read back through the application's class registry.

#include <string>
#include <vector>

#include "tk/app/Application.h"
#include "tk/controls/Form.h"
#include "tk/core/FormReader.h"
#include "tk/core/FormText.h"
#include "tk/core/FormWriter.h"
#include "tk/graphics/Color.h"

namespace stocktest {

inline const tk::TColor kFace = tk::ColorToRGB(tk::clBtnFace);
inline const tk::TColor kWhite = tk::ColorToRGB(tk::clBtnHighlight);
inline const tk::TColor kLight = tk::ColorToRGB(tk::cl3DLight);
inline const tk::TColor kShadow = tk::ColorToRGB(tk::clBtnShadow);
inline const tk::TColor kDark = tk::ColorToRGB(tk::cl3DDkShadow);
inline const tk::TColor kText = tk::ColorToRGB(tk::clBtnText);
inline const tk::TColor kWindow = tk::ColorToRGB(tk::clWindow);

// The names of the properties the writer stores for the form's first child.
inline std::vector<std::string> StoredNames(tk::TForm& form) {
  const tk::TFormNode node = tk::DescribeComponent(form);
  std::vector<std::string> names;
  if (node.Children.empty()) return names;
  for (const tk::TFormProperty& p : node.Children[0].Properties) names.push_back(p.Name);
  return names;
}

// The form's text description, read into a new form owned by the application.
inline tk::TForm* RoundTrip(tk::TForm& form) {
  const std::string text = tk::WriteTextForm(tk::DescribeComponent(form));
  auto* copy = new tk::TForm(tk::Application);
  tk::ReadComponent(tk::ReadTextForm(text), *copy, tk::Application->Classes());
  return copy;
}

}  // namespace stocktest
