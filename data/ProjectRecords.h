// The records of the project body: their tags and what the body's reader and writer share.
// Every record is {u16 tag, u32 S, payload}; the body holds them in a fixed order, closed by
// {7850, 0}. Banners (7888) and banner slots (7889) are read and written by their own classes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace mosaro {

enum : uint16_t {
    kTagEnd = 7850,
    kTagPicture = 7856,
    kTagSound = 7857,
    kTagSoundSlot = 7858,
    kTagLayout = 7859,
    kTagPieceOptions = 7860,
    kTagTextPairs = 7861,
    kTagPictureMode = 7862,
    kTagTimeTrial = 7863,
    kTagRange = 7866,
    kTagPictureSetting = 7867,
    kTagPictureLayout = 7868,
    kTagSingleSkin = 7870,
    kTagSkinButton = 7871,
    kTagPlayRect = 7873,
    kTagAbout = 7874,
    kTagBackground = 7875,
    kTagSkin = 7876,
    kTagTitle = 7877,
    kTagIcon = 7878,
    kTagSoundOn = 7879,
    kTagWallpaperSetting = 7880,
    kTagActionGroup = 7881,
    kTagOldMenuTree = 7882,
    kTagClockArea = 7883,
    kTagSelection = 7884,
    kTagPieceShapes = 7885,
    kTagUseFixedShapes = 7886,
    kTagBoardOptions = 7887,
    kTagMenuTree = 7890,
    kTagSoundFormats = 7891,
    kTagSplash = 7892,
    kTagSkinButtonAction = 7893,
    kTagStartScript = 7894,
    kTagExitScript = 7895,
    kTagWinScript = 7896,
    kTagHighscoreEntry = 7897,
};

// The tags the body's readers are looked up among. A record with any other tag (one a later
// writer added, or one of the header) is passed over by its size like an unknown tag inside it.
inline constexpr uint16_t kFirstRecordTag = 7850;
inline constexpr uint16_t kLastRecordTag = 7999;

// The body opens with the short string "PZZ" (a length byte 3, then the letters).
inline constexpr char kBodyMagic[] = "\x03PZZ";
inline constexpr std::size_t kBodyMagicSize = 4;

}  // namespace mosaro
