#pragma once

// The sliding notification without its window: its kinds, the background gradient and the
// steps in which it rises from the bottom of the work area and sinks away again.

#include <string>

#include "app/Rgb.h"

namespace qorvane::app {

enum class NoticeKind { Error, Warning, Information };

// 0 error, 2 warning, any other number information.
NoticeKind NoticeKindOf(int number);
const char* NoticeCaption(NoticeKind kind);

inline constexpr int kNoticeTextWidth = 200;
inline constexpr int kNoticeStepMs = 15;
inline constexpr int kNoticeDefaultSeconds = 5;
inline constexpr Rgb kNoticeFrameColour{119, 119, 119};
inline constexpr const char* kNewFeaturesLink = "点击查看新功能提示";

// The background's colour in column x of a bitmap width columns wide: from white at the left
// edge to the kind's colour at the right, each channel by integer division.
Rgb NoticeGradientAt(NoticeKind kind, int x, int width);

// The rise and fall of one notification: a step counter shared by both, which grows the steps
// while rising and shrinks them while sinking.
class NoticeSlide {
 public:
  struct Move {
    int top = 0;
    bool done = false;  // rising: it stands on the bottom; sinking: it is out of sight
  };
  // One rising tick of a window with that top and height over the work area's bottom.
  Move RiseTick(int top, int height, int workBottom);
  Move SinkTick(int top, int workBottom);

 private:
  static int Step(int n) { return n * 3 / 11 + 1; }

  int n_ = 0;
};

}  // namespace qorvane::app
