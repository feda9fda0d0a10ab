#pragma once
/// \file
/// Window messages, virtual key codes and input state. Message numbers follow the classic desktop
/// numbering so that handlers are bound to the numbers the controls' descriptions give.

#include <cstdint>
#include <initializer_list>

#include "tk/core/Types.h"

namespace tk {

/// A message's first parameter: a number or flags.
using WPARAM = std::uintptr_t;
/// A message's second parameter: packed coordinates, a number or an address.
using LPARAM = std::intptr_t;
/// What a message handler answers.
using LRESULT = std::intptr_t;
using HWND = std::uint32_t;  ///< index into the window table; 0 is no window

/// A message as a window receives it: its number, two parameters and the answer its handler sets.
struct TMessage {
  std::uint32_t Msg = 0;  ///< the message number (WM_..., CM_..., ...)
  WPARAM WParam = 0;      ///< the first parameter
  LPARAM LParam = 0;      ///< the second parameter
  LRESULT Result = 0;     ///< the handler's answer
};

/// Mouse messages carry signed 16-bit client coordinates in LParam: x in the low word.
inline LPARAM MakeMouseLParam(int x, int y) {
  return static_cast<LPARAM>(static_cast<std::uint32_t>(static_cast<std::uint16_t>(x)) |
                             (static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16));
}
///@{
/// The signed client x or y of a mouse message.
inline std::int16_t MouseXPos(const TMessage& m) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(m.LParam & 0xFFFF));
}
inline std::int16_t MouseYPos(const TMessage& m) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>((m.LParam >> 16) & 0xFFFF));
}
///@}

enum : std::uint32_t {
  WM_SIZE = 0x0005,
  WM_SETFOCUS = 0x0007,
  WM_KILLFOCUS = 0x0008,
  WM_PAINT = 0x000F,
  WM_CLOSE = 0x0010,
  WM_ERASEBKGND = 0x0014,
  WM_NCPAINT = 0x0085,
  EM_SETSEL = 0x00B1,
  EM_SETRECTNP = 0x00B4,
  EM_UNDO = 0x00C7,
  WM_KEYDOWN = 0x0100,
  WM_KEYUP = 0x0101,
  WM_CHAR = 0x0102,
  WM_TIMER = 0x0113,
  WM_MOUSEMOVE = 0x0200,
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
  WM_LBUTTONDBLCLK = 0x0203,
  WM_RBUTTONDOWN = 0x0204,
  WM_RBUTTONUP = 0x0205,
  WM_RBUTTONDBLCLK = 0x0206,
  WM_MBUTTONDOWN = 0x0207,
  WM_MBUTTONUP = 0x0208,
  WM_MBUTTONDBLCLK = 0x0209,
  WM_MOUSEWHEEL = 0x020A,
  WM_MOUSEHWHEEL = 0x020E,
  WM_CAPTURECHANGED = 0x0215,
  WM_CUT = 0x0300,
  WM_COPY = 0x0301,
  WM_PASTE = 0x0302,
  WM_CLEAR = 0x0303,
  WM_UNDO = 0x0304,
  WM_USER = 0x0400,
  /// Toolkit messages. Property changes (colour, font, visibility, enabled, text, bounds) and the
  /// toolkit's own notifications to a form (focus moved, control removed) reach a control through
  /// its virtual hooks (TControl::ColorChanged, TWinControl::FocusedControlChanged and so on), not
  /// through messages: no pointer crosses a message parameter.
  CM_BASE = 0xB000,
  CM_MOUSEENTER = CM_BASE + 19,
  CM_MOUSELEAVE = CM_BASE + 20,
  CM_ENTER = CM_BASE + 26,
  CM_EXIT = CM_BASE + 27,
};

enum : std::uint16_t {
  VK_BACK = 0x08,
  VK_TAB = 0x09,
  VK_RETURN = 0x0D,
  VK_SHIFT = 0x10,
  VK_CONTROL = 0x11,
  VK_MENU = 0x12,
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_PRIOR = 0x21,
  VK_NEXT = 0x22,
  VK_END = 0x23,
  VK_HOME = 0x24,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_INSERT = 0x2D,
  VK_DELETE = 0x2E,
  VK_APPS = 0x5D,  ///< the Menu key
  VK_F1 = 0x70,
  VK_F4 = 0x73,
  VK_F10 = 0x79,
};

/// The modifier keys and mouse buttons held with an input event, and ssDouble for a double click.
enum TShiftStateFlag : std::uint8_t {
  ssShift = 1 << 0,
  ssAlt = 1 << 1,
  ssCtrl = 1 << 2,
  ssLeft = 1 << 3,
  ssRight = 1 << 4,
  ssMiddle = 1 << 5,
  ssDouble = 1 << 6,
};

/// A small set of shift flags: `{ssShift, ssCtrl}` or `ssShift | ssCtrl`.
class TShiftState {
 public:
  constexpr TShiftState() = default;
  ///@{
  /// A set from its bits or from a list of flags.
  constexpr TShiftState(std::uint8_t bits) : FBits(bits) {}
  constexpr TShiftState(std::initializer_list<TShiftStateFlag> flags) {
    for (auto f : flags) FBits |= f;
  }
  ///@}
  /// Whether `f` is in the set.
  constexpr bool Contains(TShiftStateFlag f) const { return (FBits & f) != 0; }
  /// The set as bits.
  constexpr std::uint8_t Bits() const { return FBits; }
  /// Sets are equal when they hold the same flags.
  friend constexpr bool operator==(TShiftState, TShiftState) = default;

 private:
  std::uint8_t FBits = 0;
};

///@{
/// Key and button flags that mouse messages carry in WParam.
inline constexpr WPARAM MK_LBUTTON = 0x01;
inline constexpr WPARAM MK_RBUTTON = 0x02;
inline constexpr WPARAM MK_SHIFT = 0x04;
inline constexpr WPARAM MK_CONTROL = 0x08;
inline constexpr WPARAM MK_MBUTTON = 0x10;
///@}

/// The MK_ flags of a mouse message for a shift state.
constexpr WPARAM ShiftToMouseKeys(TShiftState shift) {
  return (shift.Contains(ssLeft) ? MK_LBUTTON : 0) | (shift.Contains(ssRight) ? MK_RBUTTON : 0) |
         (shift.Contains(ssShift) ? MK_SHIFT : 0) | (shift.Contains(ssCtrl) ? MK_CONTROL : 0) |
         (shift.Contains(ssMiddle) ? MK_MBUTTON : 0);
}

/// The shift state of a mouse message's MK_ flags.
constexpr TShiftState MouseKeysToShift(WPARAM keys) {
  std::uint8_t bits = 0;
  if (keys & MK_LBUTTON) bits |= ssLeft;
  if (keys & MK_RBUTTON) bits |= ssRight;
  if (keys & MK_SHIFT) bits |= ssShift;
  if (keys & MK_CONTROL) bits |= ssCtrl;
  if (keys & MK_MBUTTON) bits |= ssMiddle;
  return TShiftState(bits);
}

/// A mouse button.
enum class TMouseButton { mbLeft, mbRight, mbMiddle };
using enum TMouseButton;

// Message parameters cracked once into small records, instead of casts at each use. Paint
// messages carry a TPaintStruct (tk/PaintStruct.h, CrackPaint). These crackers (and the
// handlers of the messages that carry an address, below) are the only places that turn a
// message parameter into a pointer.

/// WM_MOUSEMOVE and the button messages: the buttons and modifier keys held, and the pointer in
/// the receiver's client coordinates.
struct TWMMouse {
  TShiftState Keys;  ///< buttons and modifier keys held
  TPoint Pos;        ///< the pointer in client coordinates
};
/// The parameters of a mouse message.
inline TWMMouse CrackMouse(const TMessage& m) {
  return {MouseKeysToShift(m.WParam), {MouseXPos(m), MouseYPos(m)}};
}

/// WM_KEYDOWN and WM_KEYUP: the virtual key.
struct TWMKey {
  std::uint16_t Key;  ///< the virtual key code (VK_...)
};
/// The parameters of a key message.
inline TWMKey CrackKey(const TMessage& m) {
  return {static_cast<std::uint16_t>(m.WParam)};
}

/// WM_CHAR: the character, a Unicode code point.
struct TWMChar {
  char32_t Char;  ///< the code point
};
/// The parameters of WM_CHAR.
inline TWMChar CrackChar(const TMessage& m) {
  return {static_cast<char32_t>(m.WParam)};
}

/// WM_SIZE: the new client size.
struct TWMSize {
  int Width;   ///< the client width
  int Height;  ///< the client height
};
/// WM_SIZE's LParam for a client size.
inline LPARAM MakeSizeLParam(int width, int height) {
  return MakeMouseLParam(width, height);
}
/// The parameters of WM_SIZE.
inline TWMSize CrackSize(const TMessage& m) {
  return {MouseXPos(m), MouseYPos(m)};
}

/// TBM_GETTHUMBRECT, TBM_GETCHANNELRECT and EM_SETRECTNP: LParam is the address of a rectangle
/// that the receiver fills or reads. These messages stay messages because a caller may send them
/// by handle; inside the toolkit the receivers' typed methods are called instead.
inline LPARAM MakeRectLParam(TRect& rect) {
  return reinterpret_cast<LPARAM>(&rect);
}
/// The rectangle whose address a message carries.
inline TRect* CrackRect(const TMessage& m) {
  return reinterpret_cast<TRect*>(m.LParam);
}

}  // namespace tk
