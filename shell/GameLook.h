// TGameLook: how the main window looks around the game: its skin (TSkinLook: window region,
// image buttons, clocks, the full-screen window), the pieces' outline colour and bevels, and
// the project's wallpaper picture behind the board. The window sets them when a game starts and
// when the player picks another skin.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/Bevel.h"
#include "shell/SkinLook.h"

namespace mosaro {

struct TGameLook {
    std::unique_ptr<TSkinLook> Skin;
    uint32_t OutlineColour = 0xFFFFFF;
    // The bevels of the pieces' edges, shared by the cut and the play area.
    TBevelPoly BevelPoly;
    // The position of the background picture in the project's pictures (outside them: none).
    int32_t WallpaperIndex = 0;
};

}  // namespace mosaro
