// The skinned look's rules and sizes, apart from any window: which skin-button commands run on
// the press, whether a skin's play rectangle can be used, a button's pictures from their stored
// pixels, and a clock area's side.
#pragma once

#include <cstdint>
#include <vector>

namespace mosaro {

class TPicture;
struct TPlayRect;

// The look codes of the project.
inline constexpr uint16_t kSkinnedLook = 19;
inline constexpr uint16_t kFullScreenLook = 49;
// A clock area larger than this on either side is cut to it.
inline constexpr int32_t kMaxClockSide = 4096;

// Whether a skin button with command Code runs it when pressed (the commands that start a game or
// change the skin); the others run on the button's click.
bool RunsOnPress(int32_t Code);

// Whether the play area can take a skin's play rectangle: not empty, and no larger than a picture
// may be. Otherwise the play area stays as it is.
bool PlayRectFits(const TPlayRect& Rect);

// A button picture from its stored raw 32-bit pixels, row by row. Only as many pixels as are
// stored are copied; the rest stay zero. No pixels give no picture.
void ButtonPicture(const std::vector<uint8_t>& Pixels, uint32_t Width, uint32_t Height, TPicture& Picture);

// A clock area's side as stored, kept within 0..kMaxClockSide.
int32_t ClockSide(int32_t Stored);

}  // namespace mosaro
