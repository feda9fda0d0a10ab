#pragma once
// The panels' shared set-up: a headless application that knows the toolkit's classes and the
// spin edit, and the demo's form read from its stored description into a plain TForm, as the
// designer opens it.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "kelo/KeloSpinEdit.h"
#include "tk/app/Application.h"
#include "tk/controls/Form.h"
#include "tk/core/FormReader.h"
#include "tk/core/FormText.h"
#include "tk/testing/Testing.h"

namespace panels_test {

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct DemoFormFixture : ::testing::Test {
  tk::testing::HeadlessApp app;
  tk::TForm* form = nullptr;

  DemoFormFixture() {
    tk::Application->Classes().Register(kelo::TKeloSpinEdit::StaticClass());
    tk::TFormNode node = tk::ReadTextForm(ReadFile(KELO_RESOURCES_DIR "/Unit1.form"));
    // The program's own form class is not known here; the designer reads it as a TForm.
    node.ClassName = "TForm";
    form = new tk::TForm(tk::Application);
    tk::ReadComponent(node, *form, tk::Application->Classes());
  }

  kelo::TKeloSpinEdit* Edit(const std::string& name) const {
    return dynamic_cast<kelo::TKeloSpinEdit*>(form->FindComponent(name));
  }
};

}  // namespace panels_test
