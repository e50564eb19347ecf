// The arithmetic of the popup animation (a popup slides or fades in on a worker thread): the
// progress after some elapsed time, the slide offsets for a set of directions, and the rule that
// ends the animation early when the pointer moves into the popup.
#pragma once

#include <cstdint>

#include "classlib/Types.h"

namespace mosaro {

// Slide directions (a set).
enum TTBAnimDirection : uint8_t { tbadLeft = 1, tbadRight = 2, tbadDown = 4, tbadUp = 8 };
using TTBAnimDirections = uint8_t;

inline constexpr int kTBFadeDuration = 175;
inline constexpr int kTBSlideDuration = 150;
inline constexpr int kTBFadeStartProgress = 40;
inline constexpr int kTBAnimStepInterval = 10;

// Progress 0..254 after Elapsed milliseconds of an animation of Duration that started at
// Initial, or -1 when the animation is over (elapsed outside 0..Duration-1, or progress past 254).
int AnimationProgress(int64_t elapsed, int duration, int initial);

// Where the popup's image and visible region start at Progress (0..255) for the directions:
// down starts a full height above, up a full height below, right a full width to the left, left a
// full width to the right; both axes move when both are given.
TPoint AnimationOffset(TTBAnimDirections directions, int width, int height, int progress);

// The worker's pointer rule: when the cursor moved since Last and is now inside the popup's
// client rectangle (screen), the animation finishes at once; Last follows the cursor otherwise.
bool AnimationCursorEntered(TPoint& last, TPoint now, const TRect& clientRect);

}  // namespace mosaro
