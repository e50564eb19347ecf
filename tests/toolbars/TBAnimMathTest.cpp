/*
 * Checks the pure helpers behind popup animation: progress from elapsed time, the slide offset for
 * a progress and set of directions, and the test that ends an animation once the cursor moves into
 * the popup. Progress rises from an initial value and becomes -1 once the animation is over or
 * given bad input; offsets shrink to zero as progress reaches 255.
 */
#include <gtest/gtest.h>

#include "toolbars/TBAnimMath.h"

namespace mosaro {
namespace {

TEST(TBAnimMath, Progress) {
    struct Case { int64_t elapsed; int duration, initial, expected; } cases[] = {
        {0, kTBSlideDuration, 0, 0},
        {75, kTBSlideDuration, 0, 127},
        {149, kTBSlideDuration, 0, 253},
        {150, kTBSlideDuration, 0, -1},
        {-1, kTBSlideDuration, 0, -1},
        {0, kTBFadeDuration, kTBFadeStartProgress, 40},
        {75, kTBFadeDuration, kTBFadeStartProgress, 149},
        {150, kTBFadeDuration, kTBFadeStartProgress, 40 + 218},  // past 254: over
        {0, 0, 0, -1},
    };
    for (auto c : cases) {
        // Any expected value above 254 is turned into -1 before comparing, so the fade row written
        // as 40 + 218 expects the animation to be over.
        const int expected = c.expected > 254 ? -1 : c.expected;
        EXPECT_EQ(AnimationProgress(c.elapsed, c.duration, c.initial), expected) << c.elapsed << " " << c.duration;
    }
}

TEST(TBAnimMath, Offsets) {
    struct Case { TTBAnimDirections dir; int progress; TPoint expected; } cases[] = {
        {tbadDown, 0, {0, -100}},
        {tbadDown, 255, {0, 0}},
        {tbadDown, 128, {0, -50}},
        {tbadUp, 0, {0, 100}},
        {tbadUp, 128, {0, 50}},
        {tbadRight, 0, {-200, 0}},
        {tbadLeft, 64, {150, 0}},
        {tbadRight | tbadDown, 128, {-100, -50}},
        {tbadLeft | tbadUp, 255, {0, 0}},
        {0, 10, {0, 0}},
    };
    // Width 200 and height 100: down at progress 0 is (0, -100), at 128 it is (0, -50) and at 255
    // (0, 0); left at 64 gives (150, 0); combined directions move on both axes, and no direction
    // gives no offset.
    for (auto c : cases) EXPECT_EQ(AnimationOffset(c.dir, 200, 100, c.progress), c.expected) << int(c.dir) << " " << c.progress;
}

TEST(TBAnimMath, CursorEnteringThePopupEndsIt) {
    const TRect client{100, 100, 200, 200};
    TPoint last{10, 10};
    // The cursor has not moved, so the answer is false.
    EXPECT_FALSE(AnimationCursorEntered(last, {10, 10}, client));
    EXPECT_FALSE(AnimationCursorEntered(last, {50, 50}, client));
    // A move outside the client rectangle is not an entry, but it updates the last position.
    EXPECT_EQ(last, (TPoint{50, 50}));
    EXPECT_TRUE(AnimationCursorEntered(last, {150, 150}, client));
    TPoint inside{150, 150};
    // The cursor is inside but has not moved from its last position, so the animation goes on.
    EXPECT_FALSE(AnimationCursorEntered(inside, {150, 150}, client));  // not moved: goes on
}

}  // namespace
}  // namespace mosaro
