// What every command starts a game from: the picture and, for a restored game, what was kept of
// it. The main window's one start step (TfrmMain::PlayGame) takes it.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/PieceRecord.h"

namespace mosaro {

struct TGameStart {
    // The position of the picture in the project's picture list; none: the project's picture mode
    // picks it once the running game has stopped.
    std::optional<int> PictureIndex;
    // The pieces as a saved game (or the project's stored game) left them; none: a fresh cut.
    std::optional<TSavedLayout> Layout;
    // A saved game goes on from its clock and level, cut at the scale of its layout.
    struct TSavedState {
        uint32_t Ticks = 0;
        uint8_t Level = 0;
    };
    std::optional<TSavedState> Saved;

    // A fresh cut of the picture at that position.
    static TGameStart OfPicture(int pictureIndex) {
        TGameStart start;
        start.PictureIndex = pictureIndex;
        return start;
    }
};

}  // namespace mosaro
