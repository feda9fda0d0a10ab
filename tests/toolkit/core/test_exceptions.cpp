// The exception report: without OnException a handler's exception is written to stderr, as the one
// line "Exception: <message>".

#include <gtest/gtest.h>

#include <string>

#include "WindowFixtures.h"
#include "tk/controls/CustomEdit.h"
#include "tk/controls/Form.h"
#include "tk/core/Exceptions.h"
#include "tk/testing/Testing.h"
#include "tk/window/Window.h"

using namespace tk;
namespace tt = tk::testing;

namespace {

using ToolkitRobustness = tt::RobustnessFixture;

// Guards against a default exception report that says nothing: without OnException the
// message goes to stderr.
TEST_F(ToolkitRobustness, DefaultExceptionReportGoesToStderr) {
  Application->SetOnException({});
  a->SetOnMouseDown([](TObject*, TMouseButton, TShiftState, int, int) {
    throw EConvertError("'x' is not a number");
  });
  ::testing::internal::CaptureStderr();
  ClickAt(*a);
  const std::string out = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(out.find("'x' is not a number"), std::string::npos) << out;
}

// A form whose handler of WM_USER throws what its test asks for.
class TThrowingForm : public TForm {
 public:
  using TForm::TForm;
  bool ThrowUnknown = false;

  void Dispatch(TMessage& m) override {
    if (m.Msg == WM_USER) {
      if (ThrowUnknown) throw 42;
      throw EComponentError("boom");
    }
    TForm::Dispatch(m);
  }
};

// Guards against a handler's exception that leaves the message loop, or that is reported in
// another form than the one line "Exception: <message>" when the program set no OnException.
TEST(ExceptionReport, WithoutOnExceptionIsOneLineOnStderr) {
  tt::HeadlessApp app;
  auto* form = new TThrowingForm(Application);
  for (const bool unknown : {false, true}) {
    form->ThrowUnknown = unknown;
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(PostMessage(form->Handle(), WM_USER));
    tt::ProcessMessages();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              unknown ? "Exception: Unknown exception\n" : "Exception: boom\n");
  }
}

}  // namespace
