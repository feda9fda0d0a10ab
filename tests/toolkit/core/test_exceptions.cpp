// The exception report: without OnException a handler's exception is written to stderr.

#include <gtest/gtest.h>

#include <string>

#include "WindowFixtures.h"
#include "tk/controls/CustomEdit.h"
#include "tk/core/Exceptions.h"
#include "tk/testing/Testing.h"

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

}  // namespace
