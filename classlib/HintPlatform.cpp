/*
 * Holds the installed hint platform and the headless one that records what it would show.
 * HintPlatform() gives the installed platform, or the headless one when none is set, and
 * SetHintPlatform swaps it and returns the previous one.
 */
#include "classlib/HintPlatform.h"

namespace mosaro {

namespace {
IHintPlatform* g_installed = nullptr;
}

// Example: a ten-character text measures 10 * 6 + 8 = 68 pixels wide; every text is 18 high.
TSize THeadlessHintPlatform::MeasureHint(const std::string& text) {
    // Six pixels a character on one line, and a border.
    return {static_cast<int32_t>(text.size()) * 6 + 8, 18};
}

void THeadlessHintPlatform::ShowHintWindow(const std::string& text, const TRect& bounds) {
    Shown = true;
    Text = text;
    Bounds = bounds;
    ++ShowCount;
}

THeadlessHintPlatform& HeadlessHintPlatform() {
    static THeadlessHintPlatform platform;
    return platform;
}

IHintPlatform& HintPlatform() { return g_installed ? *g_installed : HeadlessHintPlatform(); }

IHintPlatform* SetHintPlatform(IHintPlatform* platform) {
    IHintPlatform* previous = g_installed;
    g_installed = platform;
    return previous;
}

}  // namespace mosaro
