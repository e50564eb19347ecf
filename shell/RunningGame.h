// TRunningGame: the game the main window plays and what it was started with. The window sets it
// up when a game starts (StartGame, CreateBoard), stops it (StopGame), and its win, loss, clock
// and file commands read it; nothing else changes it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "classlib/Bitmap.h"
#include "engine/SpriteDraw.h"

namespace mosaro {

struct TRunningGame {
    // The play area; none before the first game and after a game was cleared away.
    TComponentPtr<TSpriteDraw> Board;
    // Which picture is played: the IDs of the puzzle pictures in project order, the place in them
    // of the picture sequence, and the picture played (its position in the project's pictures and
    // its ID), as decoded for the cut.
    std::vector<uint32_t> PlayList;
    int SequencePos = 0;
    int PictureIndex = -1;
    uint32_t PictureID = 0;
    TBitmap CurrentPicture;
    // How it is played: the level of its range, the pieces' scale (the scale the pieces were cut
    // with), the snap distance, the time trial and the clock's start.
    uint8_t Level = 0;
    float Scale = 3.0f;
    float CutScale = 0.0f;
    uint8_t Magnet = 0;
    bool TimeTrial = false;
    int32_t StartTicks = 0;
    // The solvers' help so far (a game won with help makes no high score), whether the win was
    // reported, and 1 when the game was restored from a saved game of an old file version.
    int CheatCount = 0;
    bool WinHandled = false;
    uint16_t OldFormatFile = 0;
};

}  // namespace mosaro
