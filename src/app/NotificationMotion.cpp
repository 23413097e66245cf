/*
 * Maps notice numbers to kinds and captions, works out the background gradient column by column,
 * and steps the notification's rise and sink. RiseTick and SinkTick share one step counter. Rising
 * raises it, so the steps grow. Sinking lowers it again, so the sink starts at the speed the rise
 * reached and then slows.
 */
#include "app/NotificationMotion.h"

namespace qorvane::app {
namespace {

Rgb RightEdgeColour(NoticeKind kind) {
  switch (kind) {
    case NoticeKind::Error:
      return {240, 128, 128};
    case NoticeKind::Warning:
      return {224, 240, 128};
    case NoticeKind::Information:
      break;
  }
  return {128, 224, 240};
}

// Linear interpolation with integer division, which truncates toward zero: Channel(240, 128, 100,
// 200) = 240 + 100*(-112)/200 = 240 - 56 = 184.
int Channel(int left, int right, int x, int width) {
  return left + x * (right - left) / width;
}

}  // namespace

NoticeKind NoticeKindOf(int number) {
  if (number == 0) {
    return NoticeKind::Error;
  }
  return number == 2 ? NoticeKind::Warning : NoticeKind::Information;
}

const char* NoticeCaption(NoticeKind kind) {
  switch (kind) {
    case NoticeKind::Error:
      return "错误";
    case NoticeKind::Warning:
      return "警告";
    case NoticeKind::Information:
      break;
  }
  return "提示";
}

Rgb NoticeGradientAt(NoticeKind kind, int x, int width) {
  // A width of zero or less would divide by zero in Channel, so such a bitmap is plain white.
  if (width <= 0) {
    return kWhite;
  }
  const Rgb right = RightEdgeColour(kind);
  return {Channel(kWhite.red, right.red, x, width), Channel(kWhite.green, right.green, x, width),
          Channel(kWhite.blue, right.blue, x, width)};
}

NoticeSlide::Move NoticeSlide::RiseTick(int top, int height, int workBottom) {
  ++n_;
  const int step = Step(n_);
  // The window's bottom already stands at or above the work area's bottom, so it does not move and
  // is reported done.
  if (top + height <= workBottom) {
    return {top, true};
  }
  // While more than one step remains, it moves up by the step (n 1 gives 1, n 11 gives 4);
  // otherwise the last move sets the window's bottom exactly on workBottom.
  if (workBottom < top + height + step) {
    return {top - step, false};
  }
  return {workBottom - height, false};
}

NoticeSlide::Move NoticeSlide::SinkTick(int top, int workBottom) {
  if (n_ > 0) {
    --n_;
  }
  const int moved = top + Step(n_);
  // Done once the top reaches the work area's bottom, where the window is wholly below it.
  return {moved, moved >= workBottom};
}

}  // namespace qorvane::app
