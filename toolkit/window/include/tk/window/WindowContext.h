#pragma once
/// \file
/// The window system's state: the window table, the message queue, top-level surfaces and their
/// back buffers, focus, capture, pointer state and timers, on one backend. The application object
/// owns one; while it exists it is the current one, on which the functions of tk/Window.h act.
/// Controls do not ask for the current one: a control reaches the window system its top-level
/// window's handle was made in.

#include <functional>
#include <memory>

#include "tk/platform/Backend.h"
#include "tk/window/Accessible.h"

namespace tk {

class TObject;
class TWindowSystem;

/// The window system's state on one backend: the window tables, the message queue, timers,
/// painting and input routing. The application owns one; the free functions of tk/window/Window.h
/// act on the application's.
class TWindowContext {
 public:
  /// The backend must outlive the context.
  explicit TWindowContext(TBackend& backend);
  /// Drops every table entry; windows still alive lose their handles' meaning.
  ~TWindowContext();
  TWindowContext(const TWindowContext&) = delete;
  TWindowContext& operator=(const TWindowContext&) = delete;

  /// The backend the context runs on.
  TBackend& Backend() const;

  /// The parts of one turn of a message loop.
  /// Backend input, routed to the controls; waits up to `timeoutMs` when none is pending (0: do
  /// not wait; negative: until input, a posted message or the next timer).
  bool PumpEvents(int timeoutMs);
  /// Messages posted before this call, and WM_TIMER for the timers that are due.
  bool DeliverPosted();
  /// Whether posted messages wait.
  bool HasPosted() const;
  /// Pending paints of every top-level window, presented.
  void UpdateAll();
  /// What repaints put into the back buffers since the last present, presented (once per turn).
  void PresentAll();
  ///@{
  /// One turn of a message loop: input, posted messages and timers, then paints (presents only,
  /// while messages wait); returns whether anything was handled. HandleMessage takes a turn, and
  /// when nothing was pending and `mayWait`, waits up to 250 ms for input and takes another.
  bool ProcessPending();
  void HandleMessage(bool mayWait = true);
  ///@}
  /// Milliseconds until the next timer is due; negative when no timer runs.
  int MsUntilNextTimer() const;
  /// Reports an exception that a handler raised while messages were processed (called from a
  /// catch block); unset, the report goes to stderr.
  void SetExceptionHandler(std::function<void(TObject* sender)> handler);
  /// Told when the program as a whole becomes active (one of its windows has the display's
  /// keyboard) or inactive.
  void SetActivationHandler(std::function<void(bool active)> handler);
  /// Whether one of the program's windows has the display's keyboard.
  bool Active() const;
  /// The program is ending (the application frees its forms next): windows that go activate no
  /// others, and the activation handler is dropped.
  void ShutDown();
  /// The accessibility bridge to tell about changes (nullptr: none); it must outlive its setting.
  void SetAccessibleSink(TAccessibleSink* sink);

 private:
  std::unique_ptr<TWindowSystem> FSystem;
};

}  // namespace tk
