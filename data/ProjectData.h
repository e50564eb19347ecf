// The elements a project is made of: pictures, sounds and their event slots, difficulty settings,
// stored cuts, skins with their buttons and clock areas, the menu tree and the score-entry page.
// Each is a plain record owned by the project's lists; byte blobs are held as byte vectors.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "classlib/Exceptions.h"
#include "data/ScriptAction.h"

namespace mosaro {

MOSARO_EXCEPTION(EExecDataError, Exception);

inline constexpr const char* kInvalidProjectData = "Invalid data.";
inline constexpr const char* kProjectInitError = "Error initializing object.";
inline constexpr const char* kProjectClipboardError = "Unable to copy data to clipboard";

// A puzzle picture (ID in 1..65535) or a wallpaper (non-zero ID with its low 16 bits zero).
struct TBMPData {
    uint32_t ID = 0;
    std::string Name;
    std::vector<uint8_t> Stream;  // the JPEG file
    uint32_t Extra = 0;
};

struct TWaveData {
    uint32_t ID = 0;
    std::string Name;             // the sound's source file name
    std::vector<uint8_t> Stream;  // the sound file
    uint32_t Extra = 0;
};

// The sounds played on one game event (slot IDs 0..9).
struct TSoundEventSlot {
    uint32_t SlotID = 0;
    std::vector<uint32_t> SoundIDs;
    uint32_t Extra = 0;
};

// The difficulty range of one puzzle picture.
struct TPictureSetting {
    uint32_t PictureID = 0;
    int32_t MinPieces = 0;
    int32_t MaxPieces = 0;
    uint8_t StoreLayout = 0;
    uint32_t Extra = 0;
};

// A stored cut of one picture: PiecesX x PiecesY piece records of 40 bytes, row by row.
struct TPictureLayout {
    uint32_t PictureID = 0;
    uint32_t PiecesX = 0;
    uint32_t PiecesY = 0;
    std::vector<uint8_t> Data;
    uint32_t Extra = 0;
};

struct TWallpaperSetting {
    uint32_t PictureID = 0;
    uint32_t BackgroundStyle = 0;
    uint32_t Kept = 0;
    uint32_t Extra = 0;
};

struct TPlayRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;
};

struct TSkinRec {
    uint32_t ID = 0;
    uint16_t Look = 0;
    std::vector<uint8_t> Bitmap;  // a BMP file
    uint32_t Kept = 0;
    std::vector<uint32_t> ButtonIDs;
    TPlayRect PlayRect;
    uint32_t Kept2 = 0;
    uint32_t Kept3 = 0;
};

// A skin button with its images as raw 32-bit pixels (Width x Height words each, or none).
struct TSkinButton {
    // The largest side a button image may have.
    static constexpr uint32_t kMaxSide = 16384;

    uint32_t ID = 0;
    int32_t Left = 0;
    int32_t Top = 0;
    std::vector<uint8_t> Normal;
    std::vector<uint8_t> Up;
    std::vector<uint8_t> Fourth;
    std::vector<uint8_t> Down;
    uint32_t Width = 0;
    uint32_t Height = 0;
    uint32_t ActionCode = 0;
    uint32_t Kept = 0;
};

struct TSkinButtonAction {
    uint32_t ID = 0;
    uint32_t ButtonID = 0;
    TComponentPtr<TScriptItem> Script = MakeComponent<TScriptItem>();
    uint32_t Kept = 0;
};

// The font of a clock area as stored: colour, face name, height and size (the size decides the
// drawn height), style bits 1 bold, 2 italic, 4 underline, 8 strike-out.
struct TClockFont {
    uint32_t Color = 0;
    std::string Name;
    int32_t Height = 0;
    int32_t Size = 0;
    uint8_t Style = 0;
};

struct TClockArea {
    uint32_t ID = 0;
    uint32_t SkinID = 0;
    std::vector<uint8_t> Data;  // kept with the area
    TClockFont Font;
    uint8_t Transparent = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Left = 0;
    int32_t Top = 0;
    uint32_t BackColor = 0;
    uint8_t Flag = 0;
};

// The fixed shapes of one puzzle picture: per piece, row by row, its four side-code bytes.
struct TPieceShapeList {
    uint32_t PictureID = 0;
    std::vector<uint32_t> Shapes;
};

// An item of the menu tree; its script's ID is the item's action code.
struct TMenuExRec {
    uint32_t ID = 0;
    uint32_t ParentID = 0;
    uint8_t Level = 0;
    std::string Name;
    std::string Caption;
    uint8_t Visible = 1;
    TComponentPtr<TScriptItem> Script = MakeComponent<TScriptItem>();
    std::vector<TMenuExRec> Children;
    uint32_t Kept = 0;
};
using TMenuTree = std::vector<TMenuExRec>;

// A pair of texts of older projects.
struct TMenuRec {
    std::string First;
    std::string Second;
    uint8_t Flag = 0;
    uint32_t Extra = 0;
};

struct TCustomHighscoreEntryDlg {
    uint8_t UseHtmlEntry = 0;
    uint8_t ShowTable = 0;
    std::string PageName;
    uint32_t Width = 0;
    uint32_t Height = 0;
};

}  // namespace mosaro
