#pragma once
// What the real-display backends share: the first-frame trace (TK_TRACE_FIRST_FRAME) and the
// whole-number display scale (TK_SCALE).

namespace tk {

// Prints once, to stderr, how long after the process started its first frame was shown, when
// TK_TRACE_FIRST_FRAME is set.
class TFirstFrameTrace {
 public:
  TFirstFrameTrace();
  // Call when a frame has reached the screen; prints the first time only.
  void FrameShown();

 private:
  bool FPending = false;
};

// The whole-number factor by which every window is shown: TK_SCALE (1, 2 or 3) when set, else 2
// on screens of 192 dpi and more (`xftDpi`: the X resource Xft.dpi, 0 when unknown).
int ChooseScale(double xftDpi);

// Floor division, so that negative screen positions map to the logical pixel that holds them.
inline int ScaleDown(int v, int scale) {
  return v >= 0 ? v / scale : -((-v + scale - 1) / scale);
}

}  // namespace tk
