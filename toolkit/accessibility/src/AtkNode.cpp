/*
 * Gives each node of the accessible tree its ATK object, a GObject subclass whose instances hold
 * the bridge, the control, a part index, a defunct flag and heap-held strings and shown state.
 * Every ATK callback reaches the control through ControlOf, so once SetAtkNodeDefunct marks an
 * object its calls answer empty, zero or defunct. NewAtkNode picks the object's GType from the
 * interfaces the node offers (InterfacesOf, then TypeFor), registering each combination on first
 * use and always adding AtkComponent. Client calls that run control code go through Guarded, and
 * ChildNodes records the children it hands out in the node's shown state.
 */
#include "AtkNode.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "AtkBridge.h"
#include "tk/app/Application.h"
#include "tk/core/Utf8.h"
#include "tk/window/Control.h"
#include "tk/window/WinControl.h"

namespace {

// Instance layout. The AtkObject must stay the first member, because Node reinterprets any GObject
// pointer of this type as a TkAtkNode. The strings and shown state are pointers because GObject
// zero-fills instance memory and runs no C++ constructors; tk_atk_node_init allocates them and
// NodeFinalize deletes them.
struct TkAtkNode {
  AtkObject Parent;
  tk::TAtkBridge* Bridge;
  tk::TControl* Control;
  // -1 stands for the whole control; 0 or more is the index passed to the control's AccessiblePart
  // calls.
  int Part;
  // Set once the control went. Control keeps its old value, but ControlOf and AtkNodeOf stop
  // handing it out.
  bool Defunct;
  // Kept for the const strings ATK hands out, and for change reports.
  std::string* Name;
  std::string* Description;
  tk::TAtkNodeShown* Shown;
};

struct TkAtkNodeClass {
  AtkObjectClass ParentClass;
};

// One bit per optional interface; the combined value also names the GType, e.g. kValue|kText = 3
// gives "TkAtkNode3".
enum TInterfaceBits : unsigned { kValue = 1, kText = 2, kAction = 4, kWindow = 8, kSelection = 16 };

// Works for the interface pointers ATK passes too (AtkText*, AtkValue* and so on), since they
// point at the same instance.
TkAtkNode* Node(gpointer object) {
  return reinterpret_cast<TkAtkNode*>(object);
}

// The control behind a live object, or null (the application, or a control that went).
tk::TControl* ControlOf(gpointer object) {
  TkAtkNode* n = Node(object);
  // Null both for the application object, whose Control is null, and for a defunct one.
  return n->Defunct ? nullptr : n->Control;
}

// Runs control code from a call of a client: an exception must not cross GLib's C frames, so it
// is reported as the message loop reports a handler's.
template <class F, class R>
R Guarded(gpointer object, F f, R fallback) {
  // R is taken from the fallback, so f's result must convert to it; after the host has handled the
  // exception the client gets the fallback.
  try {
    return f();
  } catch (...) {
    Node(object)->Bridge->Host().HandleException();
    return fallback;
  }
}

AtkRole RoleOf(tk::TAccessibleRole role) {
  using R = tk::TAccessibleRole;
  // None, Filler and any role not listed fall through to ATK_ROLE_FILLER.
  switch (role) {
    case R::Application:
      return ATK_ROLE_APPLICATION;
    case R::Frame:
      return ATK_ROLE_FRAME;
    case R::Window:
      return ATK_ROLE_WINDOW;
    case R::Panel:
      return ATK_ROLE_PANEL;
    case R::Text:
      return ATK_ROLE_ENTRY;
    case R::PasswordText:
      return ATK_ROLE_PASSWORD_TEXT;
    case R::SpinButton:
      return ATK_ROLE_SPIN_BUTTON;
    case R::PushButton:
      return ATK_ROLE_PUSH_BUTTON;
    case R::ToggleButton:
      return ATK_ROLE_TOGGLE_BUTTON;
    case R::Slider:
      return ATK_ROLE_SLIDER;
    case R::ProgressBar:
      return ATK_ROLE_PROGRESS_BAR;
    case R::Menu:
      return ATK_ROLE_MENU;
    case R::MenuItem:
      return ATK_ROLE_MENU_ITEM;
    case R::Label:
      return ATK_ROLE_LABEL;
    case R::CheckBox:
      return ATK_ROLE_CHECK_BOX;
    case R::RadioButton:
      return ATK_ROLE_RADIO_BUTTON;
    case R::ScrollBar:
      return ATK_ROLE_SCROLL_BAR;
    case R::List:
      return ATK_ROLE_LIST;
    case R::ListItem:
      return ATK_ROLE_LIST_ITEM;
    case R::ComboBox:
      return ATK_ROLE_COMBO_BOX;
    case R::CheckMenuItem:
      return ATK_ROLE_CHECK_MENU_ITEM;
    case R::Separator:
      return ATK_ROLE_SEPARATOR;
    case R::Dialog:
      return ATK_ROLE_DIALOG;
    case R::MenuBar:
      return ATK_ROLE_MENU_BAR;
    case R::None:
    case R::Filler:
      break;
  }
  return ATK_ROLE_FILLER;
}

// ---- AtkObject ---------------------------------------------------------------------------

G_DEFINE_TYPE(TkAtkNode, tk_atk_node, ATK_TYPE_OBJECT)

const gchar* NodeGetName(AtkObject* object) {
  // The application's name is its title, or GLib's program name when the title is empty. A
  // control's is its part's name or the host's label for it. A defunct object keeps whatever it
  // last returned. The pointer stays valid until the next call, since it points into n->Name.
  TkAtkNode* n = Node(object);
  tk::TControl* c = ControlOf(object);
  if (!n->Control) {
    const std::string& title = n->Bridge->Host().App().Title();
    *n->Name = !title.empty() ? title : g_get_prgname();
  } else if (c) {
    *n->Name = n->Part >= 0 ? c->AccessiblePartInfo(n->Part).Name : n->Bridge->Host().Label(*c);
  }
  return n->Name->c_str();
}

const gchar* NodeGetDescription(AtkObject* object) {
  TkAtkNode* n = Node(object);
  // Only whole controls are asked; parts keep an empty description and a defunct object keeps its
  // last one.
  if (tk::TControl* c = ControlOf(object); c && n->Part < 0)
    *n->Description = c->AccessibleDescription();
  return n->Description->c_str();
}

AtkObject* NodeGetParent(AtkObject* object) {
  TkAtkNode* n = Node(object);
  // The application and defunct objects report no parent.
  if (!n->Control || n->Defunct) return nullptr;
  return n->Bridge->ParentOf({n->Control, n->Part});
}

// The root's list comes from the bridge and is not recorded; a defunct node has none. Any other
// node stores what it hands out in Shown and sets ChildrenKnown, so that later change reports
// compare with what clients were given.
std::vector<tk::TAccessibleNode> ChildNodes(TkAtkNode* n) {
  if (!n->Control) return n->Bridge->RootChildren();
  if (n->Defunct) return {};
  auto children = n->Bridge->ChildrenOf({n->Control, n->Part});
  n->Shown->Children = children;
  n->Shown->ChildrenKnown = true;
  return children;
}

gint NodeGetNChildren(AtkObject* object) {
  return static_cast<gint>(ChildNodes(Node(object)).size());
}

// ATK's ref_child returns a new reference, while ObjectOf lends one, hence the g_object_ref; an
// index outside the list gives null.
AtkObject* NodeRefChild(AtkObject* object, gint index) {
  const auto children = ChildNodes(Node(object));
  if (index < 0 || static_cast<size_t>(index) >= children.size()) return nullptr;
  AtkObject* child = Node(object)->Bridge->ObjectOf(children[static_cast<size_t>(index)]);
  return child ? ATK_OBJECT(g_object_ref(child)) : nullptr;
}

// Finds this node among its parent's children by a linear search; ChildNodes on the parent also
// refreshes that parent's recorded children. Returns -1 for the application, a defunct object, no
// parent or a node no longer listed.
gint NodeGetIndexInParent(AtkObject* object) {
  TkAtkNode* n = Node(object);
  if (!n->Control || n->Defunct) return -1;
  AtkObject* parent = n->Bridge->ParentOf({n->Control, n->Part});
  if (!parent) return -1;
  const auto siblings = ChildNodes(Node(parent));
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i] == tk::TAccessibleNode{n->Control, n->Part}) return static_cast<gint>(i);
  return -1;
}

AtkRole NodeGetRole(AtkObject* object) {
  TkAtkNode* n = Node(object);
  // The application answers without a control; a defunct object answers ATK_ROLE_INVALID.
  if (!n->Control) return ATK_ROLE_APPLICATION;
  tk::TControl* c = ControlOf(object);
  if (!c) return ATK_ROLE_INVALID;
  return RoleOf(n->Part >= 0 ? c->AccessiblePartInfo(n->Part).Role : c->AccessibleRole());
}

// The caller owns the returned set. The application gets an empty set, a defunct object only
// DEFUNCT.
AtkStateSet* NodeRefStateSet(AtkObject* object) {
  AtkStateSet* set = atk_state_set_new();
  TkAtkNode* n = Node(object);
  if (!n->Control) return set;
  tk::TControl* c = ControlOf(object);
  if (!c) {
    atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
    return set;
  }
  const auto add = [set](bool on, AtkStateType state) {
    if (on) atk_state_set_add_state(set, state);
  };
  tk::TAccessibleStates s;
  c->AccessibleStates(s);
  // A part takes visibility, showing, activity and orientation from its control, is enabled only
  // when both are, and takes pressed and checked from itself; focus, editing, expansion, default
  // and indeterminate are cleared so the control's own values do not leak into it.
  if (n->Part >= 0) {
    const tk::TAccessiblePart part = c->AccessiblePartInfo(n->Part);
    s.Enabled = s.Enabled && part.Enabled;
    s.Pressed = part.Pressed;
    s.Checkable = part.Checkable;
    s.Checked = part.Checked;
    s.Focusable = s.Focused = s.Editable = false;
    s.Expandable = s.Expanded = s.Default = s.Indeterminate = false;
    add(part.Selectable, ATK_STATE_SELECTABLE);
    add(part.Selected, ATK_STATE_SELECTED);
  }
  add(s.Enabled, ATK_STATE_ENABLED);
  add(s.Enabled, ATK_STATE_SENSITIVE);
  add(s.Focusable, ATK_STATE_FOCUSABLE);
  add(s.Focused, ATK_STATE_FOCUSED);
  add(s.Visible, ATK_STATE_VISIBLE);
  add(s.Showing, ATK_STATE_SHOWING);
  add(s.Active, ATK_STATE_ACTIVE);
  add(s.Horizontal, ATK_STATE_HORIZONTAL);
  add(s.Vertical, ATK_STATE_VERTICAL);
  add(s.Pressed, ATK_STATE_PRESSED);
  add(s.Checked, ATK_STATE_CHECKED);
  add(s.Checkable, ATK_STATE_CHECKABLE);
  add(s.Indeterminate, ATK_STATE_INDETERMINATE);
  add(s.Default, ATK_STATE_DEFAULT);
  add(s.Expandable, ATK_STATE_EXPANDABLE);
  add(s.Expanded, ATK_STATE_EXPANDED);
  // Text states only for whole controls with text, which are always reported as single-line.
  if (n->Part < 0 && c->AccessibleHasText()) {
    add(s.Editable, ATK_STATE_EDITABLE);
    add(!s.Editable, ATK_STATE_READ_ONLY);
    atk_state_set_add_state(set, ATK_STATE_SINGLE_LINE);
  }
  return set;
}

// A label and the control it names (its FocusControl) point at each other.
AtkRelationSet* NodeRefRelationSet(AtkObject* object) {
  AtkRelationSet* set = atk_relation_set_new();
  TkAtkNode* n = Node(object);
  tk::TControl* c = ControlOf(object);
  // Parts and defunct objects get an empty relation set.
  if (!c || n->Part >= 0) return set;
  const auto relate = [&](tk::TControl* other, AtkRelationType type) {
    if (!other) return;
    AtkObject* target = n->Bridge->ObjectOf({other});
    atk_relation_set_add_relation_by_type(set, type, target);
  };
  relate(c->AccessibleLabelFor(), ATK_RELATION_LABEL_FOR);
  relate(n->Bridge->Host().LabelledBy(*c), ATK_RELATION_LABELLED_BY);
  return set;
}

AtkAttributeSet* NodeGetAttributes(AtkObject* object) {
  // Only the application carries an attribute; the list and its strings are newly allocated for
  // the caller to free.
  if (Node(object)->Control) return nullptr;
  auto* attribute = static_cast<AtkAttribute*>(g_malloc(sizeof(AtkAttribute)));
  attribute->name = g_strdup("toolkit");
  attribute->value = g_strdup("tk");
  return g_slist_append(nullptr, attribute);
}

void NodeFinalize(GObject* object) {
  TkAtkNode* n = Node(object);
  delete n->Name;
  delete n->Description;
  delete n->Shown;
  // Chains up after deleting the C++ members, so the base class finalizes last.
  G_OBJECT_CLASS(tk_atk_node_parent_class)->finalize(object);
}

// Fills the AtkObject virtuals shared by every per-combination subtype, which registers no
// class_init of its own.
void tk_atk_node_class_init(TkAtkNodeClass* klass) {
  G_OBJECT_CLASS(klass)->finalize = NodeFinalize;
  AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
  atk->get_name = NodeGetName;
  atk->get_description = NodeGetDescription;
  atk->get_parent = NodeGetParent;
  atk->get_n_children = NodeGetNChildren;
  atk->ref_child = NodeRefChild;
  atk->get_index_in_parent = NodeGetIndexInParent;
  atk->get_role = NodeGetRole;
  atk->ref_state_set = NodeRefStateSet;
  atk->get_attributes = NodeGetAttributes;
  atk->ref_relation_set = NodeRefRelationSet;
}

// Runs inside g_object_new, before NewAtkNode sets the bridge, control and part.
void tk_atk_node_init(TkAtkNode* n) {
  n->Bridge = nullptr;
  n->Control = nullptr;
  n->Part = -1;
  n->Defunct = false;
  n->Name = new std::string;
  n->Description = new std::string;
  n->Shown = new tk::TAtkNodeShown;
}

// ---- AtkComponent ------------------------------------------------------------------------

// A control's outer rectangle on the screen, or that of one of its parts.
tk::TRect ScreenRect(tk::TAccessibilityHost& host, tk::TControl& c, int part) {
  // A part's rectangle is in its control's client coordinates, while a control's Left/Top are in
  // its parent's client coordinates, so each is converted through the matching control. A control
  // with no parent keeps its Left/Top as they are. E.g. a control at (10,20) in a parent whose
  // client origin is at screen (100,200) gives (110,220).
  if (part >= 0) {
    const tk::TRect r = c.AccessiblePartRect(part);
    const tk::TPoint p = host.ClientToScreen(c, {r.Left, r.Top});
    return tk::Bounds(p.X, p.Y, r.Width(), r.Height());
  }
  tk::TPoint p{c.Left(), c.Top()};
  if (c.Parent()) p = host.ClientToScreen(*c.Parent(), p);
  return tk::Bounds(p.X, p.Y, c.Width(), c.Height());
}

// All four outputs are zeroed first, so a defunct object reports an empty rectangle.
void ComponentGetExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
                         AtkCoordType coords) {
  *x = *y = *width = *height = 0;
  tk::TControl* c = ControlOf(component);
  if (!c) return;
  tk::TAccessibilityHost& host = Node(component)->Bridge->Host();
  const int part = Node(component)->Part;
  tk::TRect r = ScreenRect(host, *c, part);
  if (coords != ATK_XY_SCREEN) {
    // Parent coordinates are relative to the control for a part and to the control's parent
    // otherwise; window coordinates are relative to the top-level. E.g. a part at screen (130,240)
    // of a control at (110,220) gives parent coordinates (20,20). The offset is skipped when the
    // origin is the whole control itself.
    tk::TControl* origin = coords == ATK_XY_PARENT && part >= 0 ? c
                           : coords == ATK_XY_PARENT            ? c->Parent()
                                                                : host.TopLevelParent(*c);
    if (origin && (origin != c || part >= 0)) {
      const tk::TRect o = ScreenRect(host, *origin, -1);
      r = tk::Bounds(r.Left - o.Left, r.Top - o.Top, r.Width(), r.Height());
    }
  }
  *x = r.Left;
  *y = r.Top;
  *width = r.Width();
  *height = r.Height();
}

gboolean ComponentGrabFocus(AtkComponent* component) {
  tk::TControl* c = ControlOf(component);
  // Only a whole control that is a TWinControl and can take focus accepts; parts, other controls
  // and defunct objects answer FALSE.
  tk::TWinControl* w = c && Node(component)->Part < 0 ? c->AsWinControl() : nullptr;
  if (!w || !w->CanFocus()) return FALSE;
  return Guarded(
      component,
      [w] {
        w->SetFocus();
        return TRUE;
      },
      FALSE);
}

// GObject calls each interface init once per registered type, when the type's class is first made.
void ComponentInit(gpointer g, gpointer) {
  auto* iface = static_cast<AtkComponentIface*>(g);
  iface->get_extents = ComponentGetExtents;
  iface->grab_focus = ComponentGrabFocus;
}

// ---- AtkValue ----------------------------------------------------------------------------

bool RangeOf(gpointer object, tk::TAccessibleRange& range) {
  // On false the range keeps its default-constructed values, which the getters below then report.
  tk::TControl* c = ControlOf(object);
  return c && c->AccessibleRange(range);
}

void ValueGetValueAndText(AtkValue* value, gdouble* current, gchar** text) {
  tk::TAccessibleRange range;
  RangeOf(value, range);
  if (current) *current = range.Value;
  if (text) {
    tk::TControl* c = ControlOf(value);
    *text = c && c->AccessibleHasText() ? g_strdup(c->AccessibleText().c_str()) : nullptr;
  }
}

AtkRange* ValueGetRange(AtkValue* value) {
  tk::TAccessibleRange range;
  // Null when the node has no range; otherwise a new AtkRange with no description.
  if (!RangeOf(value, range)) return nullptr;
  return atk_range_new(range.Min, range.Max, nullptr);
}

gdouble ValueGetIncrement(AtkValue* value) {
  tk::TAccessibleRange range;
  RangeOf(value, range);
  return range.Step;
}

bool SetValue(gpointer object, double v) {
  tk::TControl* c = ControlOf(object);
  // Disabled and defunct controls refuse; otherwise the control's own answer is returned.
  if (!c || !c->Enabled()) return false;
  return Guarded(
      object, [c, v] { return c->SetAccessibleValue(v); }, false);
}

void ValueSetValue(AtkValue* value, gdouble v) {
  SetValue(value, v);
}

// The older calls, which some clients and bridges still use.
void SetDouble(GValue* out, double v) {
  // The GValue passed in must be unset, since it is initialized here.
  g_value_init(out, G_TYPE_DOUBLE);
  g_value_set_double(out, v);
}

void ValueGetCurrent(AtkValue* value, GValue* out) {
  tk::TAccessibleRange range;
  RangeOf(value, range);
  SetDouble(out, range.Value);
}

void ValueGetMinimum(AtkValue* value, GValue* out) {
  tk::TAccessibleRange range;
  RangeOf(value, range);
  SetDouble(out, range.Min);
}

void ValueGetMaximum(AtkValue* value, GValue* out) {
  tk::TAccessibleRange range;
  RangeOf(value, range);
  SetDouble(out, range.Max);
}

void ValueGetMinimumIncrement(AtkValue* value, GValue* out) {
  tk::TAccessibleRange range;
  RangeOf(value, range);
  SetDouble(out, range.Step);
}

gboolean ValueSetCurrent(AtkValue* value, const GValue* in) {
  GValue d = G_VALUE_INIT;
  g_value_init(&d, G_TYPE_DOUBLE);
  // Any type GLib can transform to double is taken, e.g. an int 5 becomes 5.0; types with no
  // transform return FALSE.
  if (!g_value_transform(in, &d)) return FALSE;
  return SetValue(value, g_value_get_double(&d)) ? TRUE : FALSE;
}

void ValueInit(gpointer g, gpointer) {
  auto* iface = static_cast<AtkValueIface*>(g);
  iface->get_value_and_text = ValueGetValueAndText;
  iface->get_range = ValueGetRange;
  iface->get_increment = ValueGetIncrement;
  iface->set_value = ValueSetValue;
  iface->get_current_value = ValueGetCurrent;
  iface->get_minimum_value = ValueGetMinimum;
  iface->get_maximum_value = ValueGetMaximum;
  iface->get_minimum_increment = ValueGetMinimumIncrement;
  iface->set_current_value = ValueSetCurrent;
}

// ---- AtkText, AtkEditableText ------------------------------------------------------------

std::string TextOf(gpointer object) {
  tk::TControl* c = ControlOf(object);
  // A defunct object reads as empty text.
  return c ? c->AccessibleText() : std::string();
}

gchar* TextGetText(AtkText* text, gint start, gint end) {
  const std::string s = TextOf(text);
  // Offsets are in characters, not bytes. An end below 0 or past the text means the end, and start
  // is clamped into [0, end]. E.g. "héllo" with start 1 and end 3 gives bytes 1 to 4, "él",
  // because é takes two bytes.
  const int length = tk::utf8::Length(s);
  if (end < 0 || end > length) end = length;
  start = std::clamp(start, 0, end);
  const int from = tk::utf8::ByteOffset(s, start);
  const int to = tk::utf8::ByteOffset(s, end);
  return g_strndup(s.data() + from, static_cast<gsize>(to - from));
}

gint TextGetCharacterCount(AtkText* text) {
  return tk::utf8::Length(TextOf(text));
}

gunichar TextGetCharacterAtOffset(AtkText* text, gint offset) {
  const std::string s = TextOf(text);
  // An offset outside the text returns 0.
  if (offset < 0 || offset >= tk::utf8::Length(s)) return 0;
  std::size_t i = static_cast<std::size_t>(tk::utf8::ByteOffset(s, offset));
  return tk::utf8::Next(s, i);
}

void SelectionOf(gpointer object, int& caret, int& start, int& end) {
  // Zeros for a defunct object, so caret and selection read as offset 0.
  caret = start = end = 0;
  if (tk::TControl* c = ControlOf(object)) c->AccessibleSelection(caret, start, end);
}

gint TextGetCaretOffset(AtkText* text) {
  int caret, start, end;
  SelectionOf(text, caret, start, end);
  return caret;
}

gboolean Select(gpointer object, int start, int end) {
  tk::TControl* c = ControlOf(object);
  if (!c) return FALSE;
  return Guarded(
      object, [=] { return c->SetAccessibleSelection(start, end) ? TRUE : FALSE; }, FALSE);
}

gboolean TextSetCaretOffset(AtkText* text, gint offset) {
  return Select(text, offset, offset);
}

gint TextGetNSelections(AtkText* text) {
  int caret, start, end;
  SelectionOf(text, caret, start, end);
  // At most one selection; an empty range (start equal to end) counts as none.
  return start != end ? 1 : 0;
}

gchar* TextGetSelection(AtkText* text, gint index, gint* start, gint* end) {
  int caret;
  // start and end are always written, even when null is returned for an index other than 0 or an
  // empty selection.
  SelectionOf(text, caret, *start, *end);
  if (index != 0 || *start == *end) return nullptr;
  return TextGetText(text, *start, *end);
}

gboolean TextAddSelection(AtkText* text, gint start, gint end) {
  return Select(text, start, end);
}

gboolean TextRemoveSelection(AtkText* text, gint index) {
  if (index != 0) return FALSE;
  // Removing the selection collapses it to the caret.
  return Select(text, TextGetCaretOffset(text), TextGetCaretOffset(text));
}

gboolean TextSetSelection(AtkText* text, gint index, gint start, gint end) {
  return index == 0 ? Select(text, start, end) : FALSE;
}

void TextInit(gpointer g, gpointer) {
  auto* iface = static_cast<AtkTextIface*>(g);
  iface->get_text = TextGetText;
  iface->get_character_count = TextGetCharacterCount;
  iface->get_character_at_offset = TextGetCharacterAtOffset;
  iface->get_caret_offset = TextGetCaretOffset;
  iface->set_caret_offset = TextSetCaretOffset;
  iface->get_n_selections = TextGetNSelections;
  iface->get_selection = TextGetSelection;
  iface->add_selection = TextAddSelection;
  iface->remove_selection = TextRemoveSelection;
  iface->set_selection = TextSetSelection;
}

void EditableInsertText(AtkEditableText* text, const gchar* string, gint length, gint* position) {
  tk::TControl* c = ControlOf(text);
  if (!c || !string) return;
  // A negative length means a NUL-terminated string; a given length counts bytes.
  const std::string insert =
      length < 0 ? std::string(string) : std::string(string, static_cast<size_t>(length));
  // A null position inserts at 0. On success the position moves past the inserted characters, e.g.
  // inserting "ab" at 2 leaves 4.
  const int at = position ? *position : 0;
  if (Guarded(
          text, [&] { return c->AccessibleInsertText(at, insert); }, false) &&
      position)
    *position = at + tk::utf8::Length(insert);
}

void EditableDeleteText(AtkEditableText* text, gint start, gint end) {
  tk::TControl* c = ControlOf(text);
  if (!c) return;
  // A negative end deletes to the end of the text.
  if (end < 0) end = tk::utf8::Length(c->AccessibleText());
  Guarded(
      text, [&] { return c->AccessibleDeleteText(start, end); }, false);
}

void EditableSetTextContents(AtkEditableText* text, const gchar* string) {
  tk::TControl* c = ControlOf(text);
  if (!c || !string) return;
  // The whole text replaced by typing over it, selected.
  const int length = tk::utf8::Length(c->AccessibleText());
  Guarded(
      text,
      [&] {
        c->SetAccessibleSelection(0, length);
        return c->AccessibleInsertText(0, string);
      },
      false);
}

void EditableInit(gpointer g, gpointer) {
  auto* iface = static_cast<AtkEditableTextIface*>(g);
  iface->insert_text = EditableInsertText;
  iface->delete_text = EditableDeleteText;
  iface->set_text_contents = EditableSetTextContents;
}

// ---- AtkAction ---------------------------------------------------------------------------

gint ActionGetNActions(AtkAction* action) {
  TkAtkNode* n = Node(action);
  tk::TControl* c = ControlOf(action);
  if (!c) return 0;
  // A part has one action when its action name is not empty, otherwise none.
  if (n->Part >= 0) return c->AccessiblePartInfo(n->Part).Action.empty() ? 0 : 1;
  return c->AccessibleActionCount();
}

const gchar* ActionGetName(AtkAction* action, gint index) {
  TkAtkNode* n = Node(action);
  tk::TControl* c = ControlOf(action);
  if (!c || index < 0 || index >= ActionGetNActions(action)) return nullptr;
  // Interned: ATK hands the string out without a copy.
  const std::string name =
      n->Part >= 0 ? c->AccessiblePartInfo(n->Part).Action : c->AccessibleActionName(index);
  // An interned string lives for the rest of the process, so the pointer outlives the local copy.
  return g_intern_string(name.c_str());
}

gboolean ActionDoAction(AtkAction* action, gint index) {
  TkAtkNode* n = Node(action);
  tk::TControl* c = ControlOf(action);
  if (!c || index < 0 || index >= ActionGetNActions(action)) return FALSE;
  const int part = n->Part;
  return Guarded(
      action,
      [=] {
        // A part runs its single action and ignores the index, which the check above limits to 0.
        return (part >= 0 ? c->DoAccessiblePartAction(part) : c->DoAccessibleAction(index)) ? TRUE
                                                                                            : FALSE;
      },
      FALSE);
}

void ActionInit(gpointer g, gpointer) {
  auto* iface = static_cast<AtkActionIface*>(g);
  iface->get_n_actions = ActionGetNActions;
  iface->get_name = ActionGetName;
  iface->do_action = ActionDoAction;
}

// ---- AtkSelection: a list's items, which are its parts -------------------------------------

// The selectable children of a list and whether each is selected.
std::vector<std::pair<tk::TAccessibleNode, bool>> SelectableChildren(gpointer object) {
  // Only children that are parts of this same control count; other controls shown under the list
  // are skipped.
  std::vector<std::pair<tk::TAccessibleNode, bool>> out;
  tk::TControl* c = ControlOf(object);
  if (!c) return out;
  for (const tk::TAccessibleNode& child : ChildNodes(Node(object))) {
    if (child.Control != c || child.Part < 0) continue;
    const tk::TAccessiblePart part = c->AccessiblePartInfo(child.Part);
    if (part.Selectable) out.emplace_back(child, part.Selected);
  }
  return out;
}

AtkObject* SelectionRefSelection(AtkSelection* selection, gint index) {
  int n = 0;
  for (const auto& [child, selected] : SelectableChildren(selection)) {
    // The index counts only selected items, e.g. with items 1 and 4 selected, index 1 refers to
    // item 4.
    if (!selected || n++ != index) continue;
    AtkObject* object = Node(selection)->Bridge->ObjectOf(child);
    return object ? ATK_OBJECT(g_object_ref(object)) : nullptr;
  }
  return nullptr;
}

gint SelectionGetSelectionCount(AtkSelection* selection) {
  gint n = 0;
  for (const auto& item : SelectableChildren(selection)) n += item.second ? 1 : 0;
  return n;
}

gboolean SelectionIsChildSelected(AtkSelection* selection, gint index) {
  // Here the index counts all children, unlike in ref_selection.
  const auto children = ChildNodes(Node(selection));
  if (index < 0 || static_cast<size_t>(index) >= children.size()) return FALSE;
  const tk::TAccessibleNode child = children[static_cast<size_t>(index)];
  tk::TControl* c = ControlOf(selection);
  if (!c || child.Control != c || child.Part < 0) return FALSE;
  return c->AccessiblePartInfo(child.Part).Selected ? TRUE : FALSE;
}

// Selecting a child is the user's click on it: it becomes the one selected item.
gboolean SelectionAddSelection(AtkSelection* selection, gint index) {
  const auto children = ChildNodes(Node(selection));
  if (index < 0 || static_cast<size_t>(index) >= children.size()) return FALSE;
  const tk::TAccessibleNode child = children[static_cast<size_t>(index)];
  tk::TControl* c = ControlOf(selection);
  // Only a part of this list can be selected; it goes through the part's action, and the control's
  // answer is returned.
  if (!c || child.Control != c || child.Part < 0) return FALSE;
  return Guarded(
      selection, [&] { return c->DoAccessiblePartAction(child.Part) ? TRUE : FALSE; }, FALSE);
}

void SelectionInit(gpointer g, gpointer) {
  auto* iface = static_cast<AtkSelectionIface*>(g);
  iface->ref_selection = SelectionRefSelection;
  iface->get_selection_count = SelectionGetSelectionCount;
  iface->is_child_selected = SelectionIsChildSelected;
  iface->add_selection = SelectionAddSelection;
}

// ---- the type per set of interfaces -------------------------------------------------------

unsigned InterfacesOf(tk::TAccessibleNode node) {
  // The application offers no optional interface and a part at most an action, though both still
  // get AtkComponent in TypeFor.
  if (!node.Control) return 0;
  tk::TControl& c = *node.Control;
  if (node.Part >= 0)
    return c.AccessiblePartInfo(node.Part).Action.empty() ? 0u : unsigned(kAction);
  unsigned bits = 0;
  tk::TAccessibleRange range;
  if (c.AccessibleRange(range)) bits |= kValue;
  if (c.AccessibleHasText()) bits |= kText;
  if (c.AccessibleActionCount() > 0) bits |= kAction;
  const tk::TAccessibleRole role = c.AccessibleRole();
  // Lists get AtkSelection; frames, windows and dialogs get AtkWindow.
  if (role == tk::TAccessibleRole::List) bits |= kSelection;
  if (role == tk::TAccessibleRole::Frame || role == tk::TAccessibleRole::Window ||
      role == tk::TAccessibleRole::Dialog)
    bits |= kWindow;
  return bits;
}

// GObject's type registry keeps each combination's type; it is found again by its name.
GType TypeFor(unsigned bits) {
  // g_type_from_name returns 0 for a name not yet registered, which falls through to registration;
  // the largest value, 31, fits easily in 32 bytes.
  char name[32];
  std::snprintf(name, sizeof name, "TkAtkNode%u", bits);
  if (const GType known = g_type_from_name(name)) return known;
  GTypeQuery query;
  g_type_query(tk_atk_node_get_type(), &query);
  // The sizes are copied from the base type and no init functions are set, so the subtype adds no
  // fields and the base's class and instance init do all the work.
  GTypeInfo info{};
  info.class_size = static_cast<guint16>(query.class_size);
  info.instance_size = static_cast<guint16>(query.instance_size);
  const GType type = g_type_register_static(tk_atk_node_get_type(), name, &info, GTypeFlags(0));
  const auto add = [type](GType iface, GInterfaceInitFunc init) {
    GInterfaceInfo i{init, nullptr, nullptr};
    g_type_add_interface_static(type, iface, &i);
  };
  add(ATK_TYPE_COMPONENT, ComponentInit);
  if (bits & kValue) add(ATK_TYPE_VALUE, ValueInit);
  if (bits & kText) {
    add(ATK_TYPE_TEXT, TextInit);
    add(ATK_TYPE_EDITABLE_TEXT, EditableInit);
  }
  if (bits & kAction) add(ATK_TYPE_ACTION, ActionInit);
  // The init fills nothing; the interface only marks the object as a window.
  if (bits & kWindow) add(ATK_TYPE_WINDOW, [](gpointer, gpointer) {});
  if (bits & kSelection) add(ATK_TYPE_SELECTION, SelectionInit);
  return type;
}

}  // namespace

namespace tk {

AtkObject* NewAtkNode(TAtkBridge& bridge, TAccessibleNode node) {
  // The interface set is chosen once, from what the node offers at creation. The caller owns the
  // returned reference.
  auto* object = ATK_OBJECT(g_object_new(TypeFor(InterfacesOf(node)), nullptr));
  TkAtkNode* n = Node(object);
  n->Bridge = &bridge;
  n->Control = node.Control;
  n->Part = node.Part;
  // Runs after the fields are set.
  atk_object_initialize(object, nullptr);
  return object;
}

TAccessibleNode AtkNodeOf(AtkObject* object) {
  TkAtkNode* n = Node(object);
  // The part index is kept after the control went; only Control turns null.
  return {n->Defunct ? nullptr : n->Control, n->Part};
}

void SetAtkNodeDefunct(AtkObject* object) {
  Node(object)->Defunct = true;
  // The flag is set before the signal, so clients that query on the signal already see the object
  // as defunct.
  atk_object_notify_state_change(object, ATK_STATE_DEFUNCT, TRUE);
}

TAtkNodeShown& AtkNodeShown(AtkObject* object) {
  // The shown state lives as long as the object and is freed with it in NodeFinalize.
  return *Node(object)->Shown;
}

}  // namespace tk
