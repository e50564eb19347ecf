// The project: everything a game is made of (pictures and wallpapers with their difficulty
// settings, sounds and their event slots, skins with buttons and clock areas, the menu tree,
// banners, the splash picture, the start, exit and win scripts, the About picture, title, icon
// and the board options), and its stream.
//
// Stream layout (little-endian): u16 0xDEAD, u16 reserved, u32 H, a header block of H bytes made
// of records {u16 tag, u32 size, payload} (7864 preview, closed by {7865, 0}), then one zlib
// stream to the end: the body. The inflated body is the short string "PZZ" (length byte 3), then
// tagged records in a fixed order, closed by {7850, 0}. A stream that does not start with 0xDEAD
// is an old-style project: all of it is the compressed body.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "classlib/Bitmap.h"
#include "classlib/Icon.h"
#include "classlib/Persistent.h"
#include "data/Banners.h"
#include "data/ProjectData.h"
#include "data/ScriptAction.h"
#include "data/SoundFormats.h"
#include "data/Splash.h"

namespace mosaro {

class ByteReader;
class ByteWriter;
class TClipboard;
class TStream;

class TMosaroProject2 : public TComponent {
public:
    static constexpr uint16_t kStreamMagic = 0xDEAD;
    static constexpr int kSoundSlotCount = 10;
    // Menu trees nest no deeper than this.
    static constexpr int kMaxMenuDepth = 32;

    explicit TMosaroProject2(TComponent* owner = nullptr);
    ~TMosaroProject2() override;
    std::string ClassName() const override { return "TMosaroProject2"; }

    // ---- the stream ----
    // Reads a project stream from the stream's position to its end. The lists are emptied first;
    // single values the stream does not hold keep their values. EExecDataError "Invalid data."
    // for a body that is not a project body, EZDecompressionError for a broken zlib stream,
    // EReadError for a stream that ends inside a record.
    void LoadFromStream(TStream& stream);
    void LoadFromBytes(std::span<const uint8_t> bytes);
    void LoadFromFile(const std::filesystem::path& fileName);
    // Makes the preview (and the stored layouts asked for), then writes the stream.
    void SaveToStream(TStream& stream);
    std::vector<uint8_t> SaveToBytes();

    // The inflated body alone, as read and written inside the stream.
    void ReadBody(ByteReader& in);
    std::vector<uint8_t> WriteBody() const;

    // ---- elements ----
    // Frees the elements of every list and empties the banners and their slots; the sound
    // formats, the splash, the three scripts and all single values stay.
    void ClearProject();

    // A new picture ID of the kind (0 puzzle picture: 1..65535; 1 wallpaper: non-zero with low 16
    // bits zero) that no picture has; 0 for another kind.
    uint32_t NewPictureID(int kind) const;
    // Appends a picture of the kind (with a new ID when ID is 0) and its setting.
    TBMPData& AddPicture(int kind, uint32_t id = 0);
    // The position of the picture with this ID in Pictures, or -1.
    int IndexOfPicture(uint32_t pictureID) const;
    TPictureSetting* FindPictureSetting(uint32_t pictureID);
    std::vector<uint32_t>* FindPieceShapes(uint32_t pictureID);
    // The number of pictures whose ID is below 65536.
    uint32_t GetPictureCount() const;

    TSkinRec& NewSkin();
    TSkinButton& NewSkinButton();
    TSkinButtonAction& NewSkinButtonAction();
    // Reseeds the random generator from the clock, then draws an ID no menu item has.
    uint32_t NewMenuID() const;
    TMenuExRec& AddMenuItem(const std::string& name, const std::string& caption, TMenuTree& list, uint8_t level,
                            int32_t actionCode, uint32_t parentID, uint8_t visible);

    // Replaces the whole project with the one in Bytes: it is read into a fresh project first, so
    // that a stream that does not load leaves this project as it was (the error is raised).
    void ReplaceFromBytes(std::span<const uint8_t> bytes);

    // With another project: a copy made through the project stream. The destination starts from
    // a new project's defaults, and is changed only when the whole stream loaded. With a
    // clipboard: PasteFromClipboard (and AssignTo a clipboard: CopyToClipboard).
    void Assign(const TPersistent& source) override;

    // Puts the project stream on the clipboard as the only data, in the "VandrelokPRJX" format
    // (EExecDataError "Unable to copy data to clipboard" when it cannot).
    void CopyToClipboard(TClipboard& clipboard) const;
    // Only when the clipboard holds that format: replaces this project with the one there, as
    // ReplaceFromBytes does (the clipboard is closed again before the bytes are read). Returns
    // whether it held one.
    bool PasteFromClipboard(const TClipboard& clipboard);
    // The number of the "VandrelokPRJX" format.
    static unsigned ClipboardFormat();

    // ---- fields ----
    std::vector<TBMPData> Pictures;
    std::vector<TWaveData> Sounds;
    std::vector<TSoundEventSlot> SoundSlots;
    std::vector<TPictureSetting> PictureSettings;
    std::vector<TPictureLayout> PictureLayouts;
    uint32_t LayoutPiecesX = 0;
    uint32_t LayoutPiecesY = 0;
    std::vector<uint8_t> LayoutData;
    uint32_t LayoutExtra = 0;
    uint8_t PieceScale = 4;
    uint8_t Magnet = 7;
    uint32_t OutlineColor = 0;
    uint8_t PieceOutline = 0;
    uint32_t PieceOptionsExtra = 0;
    std::vector<TMenuRec> TextPairs;
    TMenuTree MenuTree;
    uint8_t PictureMode = 0;
    uint32_t PictureModeExtra = 0;
    uint8_t TimeTrialMode = 0;
    uint32_t TimeLimit = 0;
    uint32_t TimeTrialExtra = 0;
    uint32_t PreviewCols = 0;
    uint32_t PreviewRows = 0;
    TBitmap Preview;
    uint32_t PreviewExtra = 0;
    uint32_t WallpaperCount = 0;
    uint32_t PictureCount = 0;
    int32_t MinPieces = 0;
    int32_t MaxPieces = 0;
    uint32_t StoreLayout = 0;
    uint32_t RangeExtra = 0;
    uint16_t SkinLook = 0;
    std::vector<uint8_t> SkinBitmap;
    uint32_t SkinExtra = 0;
    std::vector<TSkinButton> SkinButtons;
    std::vector<TSkinRec> Skins;
    TPlayRect PlayRect;
    uint32_t PlayRectExtra = 0;
    std::vector<uint8_t> AboutPicture;
    uint32_t AboutExtra = 0;
    uint32_t BackgroundStyle = 0;
    uint32_t BackgroundExtra = 0;
    std::string Title = "Vandrelok Mosaro";
    uint32_t TitleExtra = 0;
    TIcon Icon;
    uint32_t IconExtra = 0;
    uint8_t SoundOn = 1;
    uint8_t FormPosition = 4;
    uint32_t SoundOnExtra = 0;
    std::vector<TWallpaperSetting> WallpaperSettings;
    std::vector<TComponentPtr<TActionGroup>> ActionGroups;
    int32_t WallpaperIndex = 0;
    int32_t SkinIndex = 0;
    int32_t CurrentSkin = 0;
    std::vector<TPieceShapeList> PieceShapes;
    uint8_t UseFixedShapes = 1;
    uint8_t NoPieceRotation = 0;
    uint8_t NoPieceShadow = 0;
    uint8_t FlatPiece = 0;
    TBanners Banners;
    TBannerContainerManager BannerContainers;
    TSoundIDFormatAssoc SoundFormats;
    TSplash Splash;
    std::vector<TClockArea> ClockAreas;
    TCustomHighscoreEntryDlg HighscoreEntry;
    std::vector<TSkinButtonAction> SkinButtonActions;
    TActionItem StartScript;
    TActionItem ExitScript;
    TActionItem WinScript;

protected:
    void AssignTo(TPersistent& dest) const override;

private:
    void ResetSoundSlots();
    void ReadHeader(ByteReader& header);
    void ReadRecord(uint16_t tag, uint32_t size, ByteReader& in, bool& selectionRead);
    void CountPicturesAndSelect(bool selectionRead);
    // Every single value, the scripts, the sound formats, the splash, the preview and the icon back
    // to a new project's; the lists emptied and the default menu and slots made.
    void ResetToDefaults();
    void AddDefaultMenu();
    void RunFixups();
};

// Frees Project unless it is nil.
void FreeProject(TMosaroProject2* project);

}  // namespace mosaro
