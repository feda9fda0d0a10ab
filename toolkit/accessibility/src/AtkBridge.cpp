/*
 * Exports the toolkit's controls to ATK for the bridge module: each whole control or part of one
 * gets an AtkObject, made on first request and cached by its (control, part) pair, beside one root
 * object for the application. The constructor points ATK's util callbacks here, and Start makes
 * this bridge the one gRunning names, starts atk-bridge, hands the backend a GLib loop source and
 * becomes the window system's accessible sink. Changes then arrive through AccessibleChanged and
 * AccessibleGone, which compare what clients were last shown, kept in each object's shown record
 * and in FShownTopLevels, with the controls' present state and emit ATK signals for what differs.
 * The destructor undoes Start and marks every cached object defunct before releasing it.
 */
#include "AtkBridge.h"

#include <atk-bridge.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>

#include "AtkNode.h"
#include "tk/core/Utf8.h"
#include "tk/window/Control.h"
#include "tk/window/WinControl.h"

namespace tk {

namespace {

// ATK asks for the root through a callback without user data: the one running bridge answers.
TAtkBridge* gRunning = nullptr;

// Returns null while no bridge runs: before Start sets gRunning and after the destructor clears
// it.
AtkObject* UtilGetRoot() {
  return gRunning ? gRunning->Root() : nullptr;
}

const gchar* UtilGetToolkitName() {
  return "tk";
}

const gchar* UtilGetToolkitVersion() {
  return "1.0";
}

// Only a whole control (Part below zero) without an accessible parent and with a window-like or
// menu role counts; parts and nested controls never do.
bool IsTopLevelNode(TAccessibleNode node) {
  if (!node.Control || node.Part >= 0 || node.Control->AccessibleParent()) return false;
  const TAccessibleRole role = node.Control->AccessibleRole();
  return role == TAccessibleRole::Frame || role == TAccessibleRole::Window ||
         role == TAccessibleRole::Dialog || role == TAccessibleRole::Menu;
}

// The nearest ancestor that is shown: ancestors of role None hand their children on to theirs.
TControl* ShownParent(const TControl& control) {
  TControl* ancestor = control.AccessibleParent();
  while (ancestor && ancestor->AccessibleRole() == TAccessibleRole::None)
    ancestor = ancestor->AccessibleParent();
  return ancestor;
}

// Offsets sent to ATK count characters, not bytes, so text is decoded to code points first;
// utf8::Next advances i itself. "café" is five bytes but four characters.
std::u32string Characters(const std::string& s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) out.push_back(utf8::Next(s, i));
  return out;
}

std::string Utf8(std::u32string_view s) {
  std::string out;
  for (char32_t c : s) out += utf8::Encode(c);
  return out;
}

// The states whose changes are reported, with their values.
std::vector<std::pair<AtkStateType, bool>> TrackedStates(const TAccessibleStates& s) {
  return {
      {ATK_STATE_ENABLED, s.Enabled},   {ATK_STATE_SENSITIVE, s.Enabled},
      {ATK_STATE_VISIBLE, s.Visible},   {ATK_STATE_SHOWING, s.Showing},
      {ATK_STATE_CHECKED, s.Checked},   {ATK_STATE_INDETERMINATE, s.Indeterminate},
      {ATK_STATE_EXPANDED, s.Expanded}, {ATK_STATE_DEFAULT, s.Default},
      {ATK_STATE_PRESSED, s.Pressed},
  };
}

// One bit per tracked AtkStateType value, the form the shown record keeps; Enabled sets both the
// ENABLED and SENSITIVE bits.
std::uint64_t StateBits(const TAccessibleStates& s) {
  std::uint64_t bits = 0;
  for (const auto& [state, on] : TrackedStates(s))
    if (on) bits |= std::uint64_t{1} << unsigned(state);
  return bits;
}

}  // namespace

TAtkBridge::TAtkBridge(TAccessibilityHost& host) : FHost(host) {
  // Taking the class reference makes sure the util class exists before its slots are overwritten,
  // so every ATK request for the root or toolkit name comes here.
  AtkUtilClass* util = ATK_UTIL_CLASS(g_type_class_ref(ATK_TYPE_UTIL));
  util->get_root = UtilGetRoot;
  util->get_toolkit_name = UtilGetToolkitName;
  util->get_toolkit_version = UtilGetToolkitVersion;
  // A name the program already gave GLib is kept; only when none exists is the invocation name
  // used.
  if (!g_get_prgname()) g_set_prgname(program_invocation_short_name);
  // The root is the node with no control; Cached answers it for any node whose Control is null.
  FRoot = NewAtkNode(*this, {});
  FLoop = std::make_unique<TGlibLoopSource>();
}

bool TAtkBridge::Start() {
  // Only one bridge runs, since the ATK callbacks find it through gRunning. gRunning is set before
  // atk_bridge_adaptor_init; if that fails, FStarted stays false and the destructor still clears
  // gRunning.
  if (gRunning) return false;
  gRunning = this;
  if (atk_bridge_adaptor_init(nullptr, nullptr) != 0) return false;
  FStarted = true;
  // The windows shown now are the baseline that TopLevelsChanged later compares against.
  FShownTopLevels = RootChildren();
  FHost.Backend().SetLoopSource(FLoop.get());
  FHost.SetAccessibleSink(this);
  return true;
}

TAtkBridge::~TAtkBridge() {
  // Events stop first; the loop source is handed back only if the backend still holds ours, and
  // atk-bridge is cleaned up only if it started.
  FHost.SetAccessibleSink(nullptr);
  if (FHost.Backend().LoopSource() == FLoop.get()) FHost.Backend().SetLoopSource(nullptr);
  if (FStarted) atk_bridge_adaptor_cleanup();
  // Each object is marked defunct before its reference is dropped, so one still referenced
  // elsewhere no longer reaches its control.
  for (auto& [key, object] : FObjects) {
    SetAtkNodeDefunct(object);
    g_object_unref(object);
  }
  FObjects.clear();
  if (FRoot) g_object_unref(FRoot);
  if (gRunning == this) gRunning = nullptr;
}

// Never creates an object: an unseen node gives null, which lets event handlers skip controls no
// client has asked about.
AtkObject* TAtkBridge::Cached(TAccessibleNode node) const {
  if (!node.Control) return FRoot;
  auto it = FObjects.find({node.Control, node.Part});
  return it == FObjects.end() ? nullptr : it->second;
}

// Creates the object on first request and records what the client will read first: text, caret,
// selection, value and state bits for a whole control, only the selected bit for a part.
AtkObject* TAtkBridge::ObjectOf(TAccessibleNode node) {
  if (AtkObject* known = Cached(node)) return known;
  AtkObject* object = NewAtkNode(*this, node);
  FObjects.emplace(std::make_pair(node.Control, node.Part), object);
  // What clients read first is the state later changes are reported against.
  TAtkNodeShown& shown = AtkNodeShown(object);
  if (node.Part < 0) {
    if (node.Control->AccessibleHasText()) {
      shown.Text = node.Control->AccessibleText();
      node.Control->AccessibleSelection(shown.Caret, shown.SelStart, shown.SelEnd);
    }
    TAccessibleRange range;
    if (node.Control->AccessibleRange(range)) shown.Value = range.Value;
    TAccessibleStates s;
    node.Control->AccessibleStates(s);
    shown.States = StateBits(s);
  } else if (node.Control->AccessiblePartInfo(node.Part).Selected) {
    shown.States = std::uint64_t{1} << unsigned(ATK_STATE_SELECTED);
  }
  return object;
}

// Parts have no children; the root's children are the visible top-level windows.
std::vector<TAccessibleNode> TAtkBridge::ChildrenOf(TAccessibleNode node) const {
  std::vector<TAccessibleNode> out;
  if (!node.Control) return RootChildren();
  if (node.Part < 0) node.Control->AccessibleChildren(out);
  return out;
}

std::vector<TAccessibleNode> TAtkBridge::RootChildren() const {
  std::vector<TAccessibleNode> out;
  // The host's order of windows is kept, and the indices sent to clients are positions in this
  // list.
  for (TWinControl* window : FHost.TopLevelWindows())
    if (window->Visible() && IsTopLevelNode({window})) out.push_back({window});
  return out;
}

AtkObject* TAtkBridge::ParentOf(TAccessibleNode node) {
  if (!node.Control) return nullptr;
  // A control's parent is its nearest shown ancestor; a top-level window's is the application.
  TControl* ancestor = ShownParent(*node.Control);
  if (node.Part < 0) return ancestor ? ObjectOf({ancestor}) : FRoot;
  // A part belongs to its control, unless the control's own parent lists it (a spin edit shows
  // its up-down's arrows as its own).
  if (ancestor) {
    const auto siblings = ChildrenOf({ancestor});
    if (std::find(siblings.begin(), siblings.end(), node) != siblings.end())
      return ObjectOf({ancestor});
  }
  return ObjectOf({node.Control});
}

// Most events touch only objects a client has already seen; Focus alone creates one, since the
// focused object must be announced.
void TAtkBridge::AccessibleChanged(TControl& control, TAccessibleEvent event) {
  switch (event) {
    case TAccessibleEvent::Focus:
      FocusChanged(control);
      return;
    case TAccessibleEvent::ChildrenChanged:
      // A control without an accessible parent may have become or stopped being a top level, so
      // the root's children are compared again.
      if (IsTopLevelNode({&control}) || !control.AccessibleParent()) TopLevelsChanged();
      ChildrenChanged(control);
      return;
    case TAccessibleEvent::StateChanged:
      if (IsTopLevelNode({&control}) || !control.AccessibleParent()) TopLevelsChanged();
      // Shown or hidden, the control comes into or leaves its parent's children.
      if (TControl* parent = ShownParent(control)) ChildrenChanged(*parent);
      if (AtkObject* object = Cached({&control})) StatesChanged(object, control);
      return;
    case TAccessibleEvent::SelectionChanged:
      if (AtkObject* object = Cached({&control})) SelectionChanged(object, control);
      return;
    case TAccessibleEvent::NameChanged:
      if (AtkObject* object = Cached({&control}))
        g_object_notify(G_OBJECT(object), "accessible-name");
      return;
    case TAccessibleEvent::TextChanged:
      if (AtkObject* object = Cached({&control})) {
        TextChanged(object, control);
        ValueChanged(object, control);
      }
      return;
    case TAccessibleEvent::CaretMoved:
      if (AtkObject* object = Cached({&control})) CaretMoved(object, control);
      return;
    case TAccessibleEvent::ValueChanged:
      if (AtkObject* object = Cached({&control})) ValueChanged(object, control);
      return;
    // Activation is reported from FocusChanged, which follows the focused control's top-level
    // window.
    case TAccessibleEvent::WindowActivated:
      return;
  }
}

void TAtkBridge::StatesChanged(AtkObject* object, TControl& control) {
  TAccessibleStates s;
  control.AccessibleStates(s);
  TAtkNodeShown& shown = AtkNodeShown(object);
  // Enabled and shown are always told (clients rely on them); the others only when they change.
  for (const auto& [state, on] : TrackedStates(s)) {
    const bool always = state == ATK_STATE_ENABLED || state == ATK_STATE_SENSITIVE ||
                        state == ATK_STATE_VISIBLE || state == ATK_STATE_SHOWING;
    const auto bit = std::uint64_t{1} << unsigned(state);
    const bool was = (shown.States & bit) != 0;
    if (always || was != on) atk_object_notify_state_change(object, state, on);
    // The stored bit follows the control even when nothing was emitted, so the next comparison
    // starts from the present state.
    shown.States = on ? shown.States | bit : shown.States & ~bit;
  }
}

void TAtkBridge::ChildrenChanged(TControl& control) {
  AtkObject* object = Cached({&control});
  if (!object) return;
  TAtkNodeShown& shown = AtkNodeShown(object);
  // Nobody has seen the children yet: there is nothing to correct.
  if (!shown.ChildrenKnown) return;
  // Removals are reported at their positions in the old list, additions at their positions in the
  // new one. Old [a, b, c] and new [a, c, d] give remove b at 1, then add d at 2.
  const std::vector<TAccessibleNode> before = shown.Children;
  const std::vector<TAccessibleNode> now = ChildrenOf({&control});
  shown.Children = now;
  for (size_t i = 0; i < before.size(); ++i) {
    if (std::find(now.begin(), now.end(), before[i]) != now.end()) continue;
    // A child never seen by a client has no object, so its removal is not announced.
    if (AtkObject* child = Cached(before[i]))
      g_signal_emit_by_name(object, "children-changed::remove", gint(i), child);
  }
  for (size_t i = 0; i < now.size(); ++i) {
    if (std::find(before.begin(), before.end(), now[i]) != before.end()) continue;
    g_signal_emit_by_name(object, "children-changed::add", gint(i), ObjectOf(now[i]));
  }
}

void TAtkBridge::SelectionChanged(AtkObject* object, TControl& control) {
  // The items are parts: each one a client has seen tells its own selected state.
  for (int i = 0; i < control.AccessiblePartCount(); ++i) {
    AtkObject* item = Cached({&control, i});
    if (!item) continue;
    const TAccessiblePart part = control.AccessiblePartInfo(i);
    TAtkNodeShown& shown = AtkNodeShown(item);
    const auto bit = std::uint64_t{1} << unsigned(ATK_STATE_SELECTED);
    if (((shown.States & bit) != 0) == part.Selected) continue;
    shown.States ^= bit;
    atk_object_notify_state_change(item, ATK_STATE_SELECTED, part.Selected);
  }
  g_signal_emit_by_name(object, "selection-changed");
}

void TAtkBridge::FocusChanged(TControl& control) {
  AtkObject* object = ObjectOf({&control});
  TControl* top = FHost.TopLevelParent(control);
  AtkObject* window = top && IsTopLevelNode({top}) ? ObjectOf({top}) : nullptr;
  // Deactivation of the old window comes before activation of the new one; a control outside any
  // top-level node leaves no window active.
  if (window != FActiveWindow) {
    if (FActiveWindow) {
      g_signal_emit_by_name(FActiveWindow, "deactivate");
      atk_object_notify_state_change(FActiveWindow, ATK_STATE_ACTIVE, FALSE);
    }
    FActiveWindow = window;
    if (window) {
      atk_object_notify_state_change(window, ATK_STATE_ACTIVE, TRUE);
      g_signal_emit_by_name(window, "activate");
    }
  }
  // Focus moving to the object already focused sends only the TRUE notice.
  if (FFocused && FFocused != object)
    atk_object_notify_state_change(FFocused, ATK_STATE_FOCUSED, FALSE);
  FFocused = object;
  atk_object_notify_state_change(object, ATK_STATE_FOCUSED, TRUE);
}

void TAtkBridge::TextChanged(AtkObject* object, TControl& control) {
  TAtkNodeShown& shown = AtkNodeShown(object);
  const std::u32string before = Characters(shown.Text);
  const std::string now = control.AccessibleText();
  const std::u32string after = Characters(now);
  shown.Text = now;
  // What changed is what lies between the common start and the common end.
  size_t head = 0;
  while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
  // The tail stops where the head ends, so the two never overlap: "aa" to "aaa" gives head 2, tail
  // 0, and "a" inserted at 2. "hello" to "help" gives head 3, tail 0, "lo" removed at 3 and "p"
  // inserted at 3.
  size_t tail = 0;
  while (tail < before.size() - head && tail < after.size() - head &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
    ++tail;
  const std::u32string removed = before.substr(head, before.size() - head - tail);
  const std::u32string inserted = after.substr(head, after.size() - head - tail);
  if (!removed.empty()) {
    const std::string text = Utf8(removed);
    g_signal_emit_by_name(object, "text-remove", gint(head), gint(removed.size()), text.c_str());
  }
  if (!inserted.empty()) {
    const std::string text = Utf8(inserted);
    g_signal_emit_by_name(object, "text-insert", gint(head), gint(inserted.size()), text.c_str());
  }
  // An edit usually moves the caret, so it is compared too, against the caret stored before this
  // change.
  CaretMoved(object, control);
}

void TAtkBridge::CaretMoved(AtkObject* object, TControl& control) {
  TAtkNodeShown& shown = AtkNodeShown(object);
  int caret = 0, start = 0, end = 0;
  control.AccessibleSelection(caret, start, end);
  // The caret and the selection are compared separately: a moved caret sends text-caret-moved, a
  // change to either selection end sends text-selection-changed.
  if (caret != shown.Caret) g_signal_emit_by_name(object, "text-caret-moved", gint(caret));
  const bool selectionMoved = start != shown.SelStart || end != shown.SelEnd;
  shown.Caret = caret;
  shown.SelStart = start;
  shown.SelEnd = end;
  if (selectionMoved) g_signal_emit_by_name(object, "text-selection-changed");
}

void TAtkBridge::ValueChanged(AtkObject* object, TControl& control) {
  TAccessibleRange range;
  // Controls without a range have no value to report, and an unchanged value sends nothing.
  if (!control.AccessibleRange(range)) return;
  TAtkNodeShown& shown = AtkNodeShown(object);
  if (range.Value == shown.Value) return;
  AtkPropertyValues values = {};
  values.property_name = "accessible-value";
  g_value_init(&values.old_value, G_TYPE_DOUBLE);
  g_value_set_double(&values.old_value, shown.Value);
  g_value_init(&values.new_value, G_TYPE_DOUBLE);
  g_value_set_double(&values.new_value, range.Value);
  shown.Value = range.Value;
  g_signal_emit_by_name(object, "property-change::accessible-value", &values);
  g_value_unset(&values.old_value);
  g_value_unset(&values.new_value);
  // value-changed goes only to objects implementing AtkValue, with the control's text when it has
  // any, else an empty string.
  if (ATK_IS_VALUE(object)) {
    const std::string text = control.AccessibleHasText() ? control.AccessibleText() : std::string();
    g_signal_emit_by_name(object, "value-changed", range.Value, text.c_str());
  }
}

// The same comparison as ChildrenChanged, made on the root against FShownTopLevels, which then
// becomes the new list.
void TAtkBridge::TopLevelsChanged() {
  const std::vector<TAccessibleNode> now = RootChildren();
  for (size_t i = 0; i < FShownTopLevels.size(); ++i) {
    const TAccessibleNode old = FShownTopLevels[i];
    if (std::find(now.begin(), now.end(), old) != now.end()) continue;
    if (AtkObject* object = Cached(old))
      g_signal_emit_by_name(FRoot, "children-changed::remove", gint(i), object);
  }
  for (size_t i = 0; i < now.size(); ++i) {
    if (std::find(FShownTopLevels.begin(), FShownTopLevels.end(), now[i]) != FShownTopLevels.end())
      continue;
    g_signal_emit_by_name(FRoot, "children-changed::add", gint(i), ObjectOf(now[i]));
  }
  FShownTopLevels = now;
}

void TAtkBridge::AccessibleGone(TControl& control) {
  // The parent still lists the control while it goes: tell the parent's watchers it left.
  if (TControl* parent = ShownParent(control))
    if (AtkObject* object = Cached({parent})) {
      TAtkNodeShown& shown = AtkNodeShown(object);
      auto& children = shown.Children;
      // i does not advance after an erase, since the next entry moves into place; each index sent
      // is the position in the list as it stands after earlier removals.
      for (size_t i = 0; i < children.size();) {
        if (children[i].Control != &control) {
          ++i;
          continue;
        }
        if (AtkObject* child = Cached(children[i]))
          g_signal_emit_by_name(object, "children-changed::remove", gint(i), child);
        children.erase(children.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
  // Drops every object of the control, whole and parts alike; focus and active window are cleared
  // so they never point to a released object, and a shown top level is also removed from the root.
  for (auto it = FObjects.begin(); it != FObjects.end();) {
    if (it->first.first != &control) {
      ++it;
      continue;
    }
    AtkObject* object = it->second;
    if (object == FFocused) FFocused = nullptr;
    if (object == FActiveWindow) FActiveWindow = nullptr;
    auto shown = std::find(FShownTopLevels.begin(), FShownTopLevels.end(),
                           TAccessibleNode{it->first.first, it->first.second});
    if (shown != FShownTopLevels.end()) {
      g_signal_emit_by_name(FRoot, "children-changed::remove",
                            gint(shown - FShownTopLevels.begin()), object);
      FShownTopLevels.erase(shown);
    }
    SetAtkNodeDefunct(object);
    g_object_unref(object);
    it = FObjects.erase(it);
  }
}

}  // namespace tk

// The module's entry point (AccessibilityHost.h).
extern "C" __attribute__((visibility("default"))) tk::TApplicationService* tk_start_atk_bridge(
    tk::TAccessibilityHost* host) {
  // If Start fails, the unique_ptr destroys the bridge and its destructor undoes what was done; on
  // success the caller owns it.
  auto bridge = std::make_unique<tk::TAtkBridge>(*host);
  if (!bridge->Start()) return nullptr;
  return bridge.release();
}
