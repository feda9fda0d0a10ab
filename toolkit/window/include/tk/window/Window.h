#pragma once
/// \file
/// The window system's public functions: window styles, messages addressed by handle, the queue,
/// focus and capture. Handles, not pointers, cross the queue: a message posted to a window that
/// is destroyed before it is handled is dropped.

#include <cstdint>
#include <vector>

#include "tk/core/Messages.h"
#include "tk/core/Types.h"
#include "tk/window/Accessible.h"

namespace tk {

class TWinControl;
class TControl;

enum : std::uint32_t {
  WS_OVERLAPPED = 0x00000000,
  WS_POPUP = 0x80000000,
  WS_CHILD = 0x40000000,
  WS_MINIMIZE = 0x20000000,
  WS_VISIBLE = 0x10000000,
  WS_DISABLED = 0x08000000,
  WS_CLIPSIBLINGS = 0x04000000,
  WS_CLIPCHILDREN = 0x02000000,
  WS_CAPTION = 0x00C00000,
  WS_BORDER = 0x00800000,
  WS_DLGFRAME = 0x00400000,
  WS_THICKFRAME = 0x00040000,
  WS_SYSMENU = 0x00080000,
  WS_TABSTOP = 0x00010000,
  WS_OVERLAPPEDWINDOW = 0x00CF0000,

  WS_EX_DLGMODALFRAME = 0x00000001,
  WS_EX_TOPMOST = 0x00000008,
  WS_EX_TOOLWINDOW = 0x00000080,
  WS_EX_WINDOWEDGE = 0x00000100,
  WS_EX_CLIENTEDGE = 0x00000200,
  WS_EX_STATICEDGE = 0x00020000,
  WS_EX_APPWINDOW = 0x00040000,
  WS_EX_PALETTEWINDOW = 0x00000188,
  WS_EX_NOACTIVATE = 0x08000000,
};

/// Delivers the message to the window's control at once and returns its answer; 0 when the window
/// does not exist.
LRESULT SendMessage(HWND window, std::uint32_t msg, WPARAM wParam = 0, LPARAM lParam = 0);
/// Queues the message; returns false when the window does not exist.
bool PostMessage(HWND window, std::uint32_t msg, WPARAM wParam = 0, LPARAM lParam = 0);
/// Whether the window exists.
bool IsWindow(HWND window);
/// The control of a window, or nullptr.
TWinControl* FindControl(HWND window);

/// The desktop window: the parent of every top-level window. Its client area is the screen.
HWND GetDesktopWindow();
/// Re-parents a window. A window whose new parent is the desktop becomes a top-level window placed
/// in screen coordinates, whatever its styles say.
HWND SetParent(HWND child, HWND newParent);
/// The window's parent (the desktop for a top-level window); 0 for none.
HWND GetParent(HWND window);
/// Raises a top-level window above the others of its group (stay-on-top or normal).
void BringWindowToTop(HWND window);

/// Tells the listening accessibility bridge, if any, that the control changed.
void NotifyAccessible(TControl& control, TAccessibleEvent event);

/// The window with the keyboard focus in the program; 0 for none.
HWND GetFocus();
/// The program's active top-level window (it has the display's keyboard); 0 when another
/// program has it.
HWND GetActiveWindow();
/// The shift keys held at the last key event.
TShiftState GetKeyboardShift();
/// The size of the backend's screen; empty without an application.
TSize GetScreenSize();
/// The control that holds the mouse capture, windowed or not.
TControl* GetCaptureControl();
/// Gives the mouse capture to `control` (nullptr releases it); the former holder gets CaptureLost.
void SetCaptureControl(TControl* control);

/// While set, keys go to this window instead of the focused one (an open menu takes the keyboard
/// without taking the focus); nullptr gives them back.
void SetKeyboardCapture(TWinControl* control);
/// The window that holds the keyboard capture, or nullptr.
TWinControl* GetKeyboardCapture();

/// The top-level windows, hidden ones too, stay-on-top ones last.
std::vector<TWinControl*> TopLevelWindows();

/// Pending paints of every window, done now.
void UpdateAllWindows();
/// One turn of the message loop, as the application's Run takes it: what is pending (input,
/// posted messages, timers, then paints), or else a wait of up to 250 ms for input and that. For
/// a loop inside a handler, such as a modal form's.
void HandleMessage();

/// Timers on the backend's monotonic clock (the headless backend's clock moves only when a test
/// advances it). Every `intervalMs` (at least 1) the window is posted WM_TIMER with WParam `id`;
/// a timer that falls behind posts one message, not a burst, and runs on from when it fired.
/// Setting an existing (window, id) pair restarts it with the new interval. Timers of a destroyed
/// window are dropped with it. SetTimer returns false when the window does not exist; KillTimer
/// returns whether such a timer was running (a WM_TIMER already posted is still delivered).
bool SetTimer(HWND window, std::uintptr_t id, unsigned intervalMs);
/// Stops the timer (see SetTimer).
bool KillTimer(HWND window, std::uintptr_t id);

}  // namespace tk
