// The spin edit as a whole: the children it builds and in which order, the defaults of a fresh
// control and the order in which it frees its children.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SpinEditFixture.h"
#include "kelo/KeloSpinEdit.h"
#include "tk/app/Application.h"
#include "tk/controls/Form.h"
#include "tk/controls/Panel.h"
#include "tk/controls/SpeedButton.h"
#include "tk/controls/TrackBar.h"
#include "tk/controls/UpDown.h"
#include "tk/testing/Testing.h"

using namespace kelo;
namespace tt = tk::testing;

namespace {

std::vector<std::string> ClassNames(const tk::TComponent& owner) {
  std::vector<std::string> names;
  for (int i = 0; i < owner.ComponentCount(); ++i)
    names.push_back(owner.Components(i)->ClassType().Name());
  return names;
}

using kelo::testing::Composition;

// Guards against children made in another order, owned by the wrong component or parented in
// the wrong window: the owners' lists keep the order of creation.
TEST_F(Composition, ChildrenAreBuiltInOrderWithTheirOwnersAndParents) {
  EXPECT_EQ(ClassNames(*edit), (std::vector<std::string>{"TPanel", "TKeloAGauge", "TPopupForm"}));
  tk::TPanel* panel = edit->ButtonPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(ClassNames(*panel), (std::vector<std::string>{"TUpDown", "TSpeedButton"}));
  EXPECT_EQ(panel->Parent(), edit);
  EXPECT_EQ(panel->BevelOuter(), tk::bvNone);
  EXPECT_EQ(panel->Color(), tk::clBtnFace);
  EXPECT_EQ(edit->Gauge()->Parent(), edit);
  // The panel is made before the gauge, so it comes first among the edit's controls.
  ASSERT_EQ(edit->ControlCount(), 2);
  EXPECT_EQ(edit->Controls(0), panel);
  EXPECT_EQ(edit->Controls(1), edit->Gauge());

  tk::TUpDown* arrows = edit->UpDown();
  EXPECT_EQ(arrows->Owner(), panel);
  EXPECT_EQ(arrows->Parent(), panel);
  EXPECT_EQ(edit->DropButton()->Owner(), panel);
  EXPECT_EQ(edit->DropButton()->Parent(), panel);
  ASSERT_EQ(panel->ControlCount(), 2);
  EXPECT_EQ(panel->Controls(0), arrows);

  TPopupForm* popup = edit->Popup();
  EXPECT_EQ(popup->Parent(), nullptr);
  EXPECT_EQ(popup->FormStyle(), tk::fsStayOnTop);
  ASSERT_EQ(ClassNames(*popup), (std::vector<std::string>{"TPanel"}));
  auto* popupPanel = static_cast<tk::TPanel*>(popup->Components(0));
  EXPECT_EQ(popupPanel->Parent(), popup);
  EXPECT_EQ(ClassNames(*popupPanel), (std::vector<std::string>{"TTrackBar"}));
  EXPECT_EQ(edit->TrackBar()->Owner(), popupPanel);
  EXPECT_EQ(edit->TrackBar()->Parent(), popupPanel);
}

// Guards against settings lost or applied out of order on the arrows and the drop button.
TEST_F(Composition, ArrowsAndDropButtonKeepTheirConstructionSettings) {
  tk::TUpDown* arrows = edit->UpDown();
  EXPECT_EQ(arrows->Left(), 1);
  EXPECT_EQ(arrows->Top(), 1);
  EXPECT_EQ(arrows->Width(), 13);
  EXPECT_EQ(arrows->Height(), 17);  // the control's layout at 25 high has not run yet
  EXPECT_TRUE(arrows->Visible());
  EXPECT_TRUE(arrows->Wrap());
  EXPECT_EQ(arrows->Min(), 0);
  EXPECT_EQ(arrows->Max(), 100);
  EXPECT_EQ(arrows->Position(), 1);
  EXPECT_EQ(arrows->Increment(), 1);
  EXPECT_TRUE(static_cast<bool>(arrows->OnClick()));

  tk::TSpeedButton* drop = edit->DropButton();
  EXPECT_EQ(drop->Left(), 15);
  EXPECT_EQ(drop->Top(), 1);
  EXPECT_EQ(drop->Width(), 13);
  EXPECT_TRUE(drop->Visible());
  EXPECT_EQ(drop->NumGlyphs(), 1);
  EXPECT_EQ(drop->Glyph().Width(), 9);  // "DropDown", loaded by ApplyOrientation
  EXPECT_TRUE(static_cast<bool>(drop->OnMouseDown()));
  EXPECT_TRUE(static_cast<bool>(drop->OnMouseUp()));
  EXPECT_TRUE(static_cast<bool>(drop->OnMouseMove()));
}

// Guards against a fresh control that differs from its documented defaults.
TEST_F(Composition, FreshControlHasTheDefaults) {
  EXPECT_EQ(edit->Text(), "0.00");
  EXPECT_EQ(edit->MinValue(), 0);
  EXPECT_EQ(edit->MaxValue(), 100);
  EXPECT_EQ(edit->Increment(), 1);
  EXPECT_EQ(edit->Precision(), 2);
  EXPECT_EQ(edit->GuageHeight(), 5);
  EXPECT_EQ(edit->TrackBarWidth(), 150);
  EXPECT_TRUE(edit->TrackBarEnabled());
  EXPECT_EQ(edit->TrackBarOrientation(), tk::trHorizontal);
  EXPECT_FALSE(edit->EditorEnabled());
  EXPECT_EQ(edit->GuageBeginColor(), tk::clHighlight);
  EXPECT_EQ(edit->GuageEndColor(), tk::TColor{255});
  EXPECT_EQ(edit->GaugeMinValue(), 0);
  EXPECT_EQ(edit->GaugeMaxValue(), 0);
  EXPECT_EQ(edit->ValueUnit(), "");
  EXPECT_EQ(edit->Cursor(), tk::crArrow);
  EXPECT_EQ(edit->PopupThickness(), 35);
  EXPECT_EQ(edit->UpDown()->Position(), 1);
  EXPECT_EQ(edit->Popup()->Width(), 150);
  EXPECT_EQ(edit->Popup()->Height(), 35);
}

// Watches components and records them in the order they are freed.
class TFreeWatcher : public tk::TComponent {
 public:
  using tk::TComponent::TComponent;
  std::vector<const tk::TComponent*> Freed;

 protected:
  void Notification(tk::TComponent* component, tk::TOperation operation) override {
    if (operation == tk::TOperation::opRemove) Freed.push_back(component);
    tk::TComponent::Notification(component, operation);
  }
};

// Guards against a child freed twice or after its owner, or left behind: the track bar goes
// before the popup, the arrows and the drop button before their panel, each exactly once. (A
// window frees what it owns before its watchers hear of its own end, so the popup's panel is
// reported just before the popup.)
TEST_F(Composition, DestructorFreesEveryChildOnceInOrder) {
  TFreeWatcher watcher(nullptr);
  tk::TComponent* popupPanel = edit->Popup()->Components(0);
  const std::vector<const tk::TComponent*> order{edit->TrackBar(),   popupPanel,     edit->Popup(),
                                                 edit->DropButton(), edit->UpDown(), edit->Gauge(),
                                                 edit->ButtonPanel()};
  for (const tk::TComponent* child : order)
    const_cast<tk::TComponent*>(child)->FreeNotification(&watcher);
  delete edit;
  EXPECT_EQ(watcher.Freed, order);
  EXPECT_EQ(form->ComponentCount(), 0);
}

// Guards against the owner freeing the control with its popup shown and its window created.
TEST_F(Composition, FormFreesAShownSpinEdit) {
  form->Show();
  tt::ProcessMessages();
  EXPECT_TRUE(edit->HandleAllocated());
  delete form;
  form = nullptr;
  tt::ProcessMessages();
}

}  // namespace
