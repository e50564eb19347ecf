/*
 * Loads, saves and copies the project. Loading runs LoadFromFile, then LoadFromStream, then
 * LoadFromBytes: the 0xDEAD header is walked for its preview record, the lists are cleared, the
 * body is inflated within a size bound, and ReadBody reads it. RunFixups then fills in what
 * streams without newer records lack. Saving first refreshes the preview and stored layouts
 * (ProjectCuts), writes the header with its sizes patched in afterwards, then appends the
 * compressed body. Assign, ReplaceFromBytes and the clipboard copy whole projects through this
 * stream. New IDs are drawn at random, and any ID already taken is rejected.
 */
#include "data/Project.h"

#include <algorithm>

#include "classlib/ByteReader.h"
#include "classlib/Clipboard.h"
#include "classlib/Random.h"
#include "classlib/Streams.h"
#include "data/ProjectCuts.h"
#include "data/RandomID.h"
#include "data/ZCompression.h"

namespace mosaro {

namespace {

// ReadHeader reads only the preview record and the closing record; a header record with any other
// tag is skipped by its size.
constexpr uint16_t kHeaderPreview = 7864;
constexpr uint16_t kHeaderEnd = 7865;

// What a body may inflate to. Its pictures and most sounds are compressed already, so a real
// body inflates to little more than its packed size; what does shrink well (skins' and buttons'
// bitmaps, stored cuts, plain sounds) fits in the floor or in the ratio. A body that would inflate
// beyond this is not a project's, and is refused before the memory is taken.
constexpr std::size_t kBodyFloor = std::size_t{32} << 20;
// Example: a 1 MiB packed body may inflate to 32 + 16 × 1 = 48 MiB.
constexpr std::size_t kBodyRatio = 16;

std::size_t MaxBodySize(std::size_t packed) {
    // Comparing against the quotient caps the bound at kZMaxDecompressedSize without ever forming
    // a product that could overflow size_t.
    return packed > (kZMaxDecompressedSize - kBodyFloor) / kBodyRatio ? kZMaxDecompressedSize
                                                                         : kBodyFloor + kBodyRatio * packed;
}

// The inflated body: measured first, so that a body past its bound costs no memory and a good
// one is inflated into a buffer of its exact size.
std::vector<uint8_t> InflateBody(std::span<const uint8_t> packed) {
    // Any zlib error other than the output limit passes through unchanged, for example the
    // decompression error for a broken stream.
    try {
        const std::size_t size = ZInflatedSize(packed, MaxBodySize(packed.size()));
        return ZDecompressBuffer(packed, size, size);
    } catch (const EZOutputLimitError&) {
        throw EExecDataError(kInvalidProjectData);
    }
}

// Wallpaper IDs have their low 16 bits clear and puzzle-picture IDs are below 65536. The ID 0
// passes both tests.
bool IsWallpaperID(uint32_t id) { return (id & 0xFFFF) == 0; }
bool IsPuzzlePictureID(uint32_t id) { return id < 65536; }

template <typename List>
bool IDTaken(const List& list, uint32_t id) {
    // Linear scan over the elements' ID fields, so each new ID costs one pass per draw.
    return std::any_of(list.begin(), list.end(), [id](const auto& e) { return e.ID == id; });
}

// A non-zero ID that no element of List has.
template <typename List>
uint32_t NewListID(const List& list) {
    // The predicate marks an ID as unusable, so 0 and every ID already in the list are refused.
    return NewRandomID([&list](uint32_t id) { return id == 0 || IDTaken(list, id); });
}

bool MenuIDTaken(const TMenuTree& list, uint32_t id) {
    // Depth-first search through every level of children, not only the top list.
    for (const TMenuExRec& item : list)
        if (item.ID == id || MenuIDTaken(item.Children, id)) return true;
    return false;
}

// Items that already have an ID keep both their ID and their ParentID. Only items with ID 0 get a
// new ID and are hung under parentID. Children always recurse with their item's final ID. Each new
// ID is set before the next draw, so the draws in one pass avoid each other too.
void AssignMenuIDs(TMosaroProject2& project, TMenuTree& list, uint32_t parentID) {
    for (TMenuExRec& item : list) {
        uint32_t id = item.ID;
        if (id == 0) {
            id = project.NewMenuID();
            item.ID = id;
            item.ParentID = parentID;
        }
        AssignMenuIDs(project, item.Children, id);
    }
}

}  // namespace

// Banners must be linked into the container manager before anything uses BannerContainers. Any
// std::exception raised while the slots or menu are built is reported as a project-initialisation
// error.
TMosaroProject2::TMosaroProject2(TComponent* owner) : TComponent(owner) {
    try {
        BannerContainers.Banners = &Banners;
        ResetSoundSlots();
        AddDefaultMenu();
    } catch (const std::exception&) {
        throw EExecDataError(kProjectInitError);
    }
}

TMosaroProject2::~TMosaroProject2() { ClearProject(); }

// Goes through FreeComponent, the same path OwnedComponents uses for its items.
void FreeProject(TMosaroProject2* project) { FreeComponent(project); }

void TMosaroProject2::ResetSoundSlots() {
    SoundSlots.clear();
    // Slots are numbered 0 to kSoundSlotCount − 1 (0..9), each starting with an empty second field
    // and 0.
    for (uint32_t id = 0; id < kSoundSlotCount; ++id) SoundSlots.push_back({id, {}, 0});
}

void TMosaroProject2::AddDefaultMenu() {
    // AddMenuItem returns a reference into MenuTree. The File ID is copied out before the next
    // push_back into MenuTree can move that item.
    TMenuExRec& file = AddMenuItem("&File", "&File", MenuTree, 0, 0, 0, 1);
    const uint32_t fileID = file.ID;
    AddMenuItem("E&xit", "E&xit", file.Children, 0, 3, fileID, 1);
    AddMenuItem("&Help", "&Help", MenuTree, 0, 0, 0, 1);
}

// The banner containers, which hold a pointer to Banners, are emptied before the banners
// themselves.
void TMosaroProject2::ClearProject() {
    Sounds.clear();
    Pictures.clear();
    SoundSlots.clear();
    TextPairs.clear();
    MenuTree.clear();
    PictureSettings.clear();
    PictureLayouts.clear();
    Skins.clear();
    SkinButtons.clear();
    SkinButtonActions.clear();
    WallpaperSettings.clear();
    ActionGroups.clear();
    PieceShapes.clear();
    ClockAreas.clear();
    BannerContainers.Clear();
    Banners.Clear();
}

void TMosaroProject2::ResetToDefaults() {
    // The throwaway project supplies the defaults that come from member initialisers (PieceScale
    // 4, Magnet 7, Title, Icon, SoundOn, FormPosition, UseFixedShapes). Every other field is set
    // to zero or emptied by hand below, so a new field needs a line here.
    const TMosaroProject2 fresh;
    ClearProject();
    LayoutPiecesX = LayoutPiecesY = 0;
    LayoutData.clear();
    LayoutExtra = 0;
    PieceScale = fresh.PieceScale;
    Magnet = fresh.Magnet;
    OutlineColor = 0;
    PieceOutline = 0;
    PieceOptionsExtra = 0;
    PictureMode = 0;
    PictureModeExtra = 0;
    TimeTrialMode = 0;
    TimeLimit = 0;
    TimeTrialExtra = 0;
    PreviewCols = PreviewRows = 0;
    Preview.SetSize(0, 0);
    PreviewExtra = 0;
    WallpaperCount = PictureCount = 0;
    MinPieces = MaxPieces = 0;
    StoreLayout = 0;
    RangeExtra = 0;
    SkinLook = 0;
    SkinBitmap.clear();
    SkinExtra = 0;
    PlayRect = {};
    PlayRectExtra = 0;
    AboutPicture.clear();
    AboutExtra = 0;
    BackgroundStyle = BackgroundExtra = 0;
    Title = fresh.Title;
    TitleExtra = 0;
    Icon.Assign(fresh.Icon);
    IconExtra = 0;
    SoundOn = fresh.SoundOn;
    FormPosition = fresh.FormPosition;
    SoundOnExtra = 0;
    WallpaperIndex = SkinIndex = CurrentSkin = 0;
    UseFixedShapes = fresh.UseFixedShapes;
    NoPieceRotation = NoPieceShadow = FlatPiece = 0;
    SoundFormats.Clear();
    Splash.Data().Clear();
    HighscoreEntry = {};
    // Each of the three scripts loses its scripts and its caption.
    for (TActionItem* script : {&StartScript, &ExitScript, &WinScript}) {
        script->ClearScripts();
        script->SetCaption("");
    }
    // ClearProject emptied the slots and the menu, so the defaults that a constructed project has
    // are rebuilt here.
    ResetSoundSlots();
    AddDefaultMenu();
}

// ---- identifiers and elements ----

uint32_t TMosaroProject2::NewPictureID(int kind) const {
    // Any kind other than 0 or 1 gets ID 0.
    if (kind != 0 && kind != 1) return 0;
    // Drawn directly in the kind's form: the same uniform choice as drawing until one fits.
    const auto draw = [kind] {
        // Kind 0 gives 1..65535. Kind 1 gives 1..32767 shifted up 16 bits; for example, a draw of
        // 5 gives 0x50000 (327680). That ID has its low bits clear and is at least 65536, so it
        // counts as a wallpaper and never as a puzzle picture.
        return kind == 0 ? static_cast<uint32_t>(1 + Random(65535)) : static_cast<uint32_t>(1 + Random(32767)) << 16;
    };
    return DrawUnusedID(draw, [this](uint32_t id) { return IDTaken(Pictures, id); });
}

TBMPData& TMosaroProject2::AddPicture(int kind, uint32_t id) {
    TBMPData picture;
    // An ID passed in is used as given, without checking whether another picture already has it.
    picture.ID = id != 0 ? id : NewPictureID(kind);
    Pictures.push_back(std::move(picture));
    // This reference, like the ones Find* and New* return, is invalidated by the next push_back
    // into the same vector.
    TBMPData& added = Pictures.back();
    if (kind == 0) {
        ++PictureCount;
        PictureSettings.push_back({added.ID, 0, 50, 0, 0});
    } else if (kind == 1) {
        ++WallpaperCount;
        // A new wallpaper takes the project's current background style and extra.
        WallpaperSettings.push_back({added.ID, BackgroundStyle, BackgroundExtra, 0});
    }
    return added;
}

TPictureSetting* TMosaroProject2::FindPictureSetting(uint32_t pictureID) {
    auto it = std::find_if(PictureSettings.begin(), PictureSettings.end(),
                           [pictureID](const TPictureSetting& s) { return s.PictureID == pictureID; });
    // Returns the first setting for the picture, or nullptr when there is none.
    return it == PictureSettings.end() ? nullptr : &*it;
}

std::vector<uint32_t>* TMosaroProject2::FindPieceShapes(uint32_t pictureID) {
    auto it = std::find_if(PieceShapes.begin(), PieceShapes.end(),
                           [pictureID](const TPieceShapeList& s) { return s.PictureID == pictureID; });
    return it == PieceShapes.end() ? nullptr : &it->Shapes;
}

int TMosaroProject2::IndexOfPicture(uint32_t pictureID) const {
    for (std::size_t i = 0; i < Pictures.size(); ++i)
        if (Pictures[i].ID == pictureID) return static_cast<int>(i);
    return -1;
}

// Counted from the IDs, so this can differ from the PictureCount field, which AddPicture and
// CountPicturesAndSelect keep.
uint32_t TMosaroProject2::GetPictureCount() const {
    return static_cast<uint32_t>(
        std::count_if(Pictures.begin(), Pictures.end(), [](const TBMPData& p) { return IsPuzzlePictureID(p.ID); }));
}

TSkinRec& TMosaroProject2::NewSkin() {
    TSkinRec skin;
    skin.ID = NewListID(Skins);
    // A new skin's Look starts at 15.
    skin.Look = 15;
    Skins.push_back(std::move(skin));
    return Skins.back();
}

TSkinButton& TMosaroProject2::NewSkinButton() {
    TSkinButton button;
    button.ID = NewListID(SkinButtons);
    SkinButtons.push_back(std::move(button));
    return SkinButtons.back();
}

TSkinButtonAction& TMosaroProject2::NewSkinButtonAction() {
    TSkinButtonAction action;
    action.ID = NewListID(SkinButtonActions);
    SkinButtonActions.push_back(std::move(action));
    return SkinButtonActions.back();
}

uint32_t TMosaroProject2::NewMenuID() const {
    // Reseeds on every call, so this const method still changes the shared random generator.
    Randomize();
    return NewRandomID([this](uint32_t id) { return id == 0 || MenuIDTaken(MenuTree, id); });
}

TMenuExRec& TMosaroProject2::AddMenuItem(const std::string& name, const std::string& caption, TMenuTree& list,
                                         uint8_t level, int32_t actionCode, uint32_t parentID, uint8_t visible) {
    TMenuExRec item;
    item.ID = NewMenuID();
    item.ParentID = parentID;
    item.Level = level;
    item.Name = name;
    item.Caption = caption;
    item.Visible = visible;
    // The action code is stored as the ID of the item's script, not as a field of the item.
    item.Script->SetID(actionCode);
    list.push_back(std::move(item));
    return list.back();
}

// ---- the stream ----

void TMosaroProject2::ReadHeader(ByteReader& header) {
    for (;;) {
        // Records are read until the closing tag; that record's payload is not read.
        const uint16_t tag = header.U16();
        const uint32_t size = header.U32();
        if (tag == kHeaderEnd) return;
        if (tag != kHeaderPreview) {
            header.Skip(size);
            continue;
        }
        // The preview payload is read field by field (columns, rows, bitmap byte count and bitmap,
        // then an extra count and that many skipped bytes), so the record's own size is not used.
        PreviewCols = header.U32();
        PreviewRows = header.U32();
        const uint32_t p = header.Length();
        if (p > 0) {
            TMemoryStream bmp(header.Bytes(p));
            Preview.LoadFromStream(bmp);
        } else {
            // An empty bitmap leaves Preview at 0 × 0 rather than keeping the previous picture.
            Preview.SetSize(0, 0);
        }
        PreviewExtra = header.U32();
        header.Skip(PreviewExtra);
    }
}

void TMosaroProject2::LoadFromBytes(std::span<const uint8_t> bytes) {
    ByteReader in(bytes);
    std::span<const uint8_t> body = bytes;
    // These are the bytes of 0xDEAD stored little-endian. A stream without them is read entirely
    // as an old-style compressed body.
    if (bytes.size() >= 2 && bytes[0] == 0xAD && bytes[1] == 0xDE) {
        in.U16();
        in.U16();
        {
            // The header is walked only inside its own H bytes.
            ByteReader header = in.Sub(in.Length());
            ReadHeader(header);
            body = bytes.subspan(static_cast<std::size_t>(in.Position()));
        }
    }
    // Clearing happens only after the header has been read, but the preview fields are already
    // changed by then. A body that fails after this point leaves the project emptied or
    // half-filled, which is why ReplaceFromBytes loads into a throwaway project first.
    ClearProject();
    const std::vector<uint8_t> inflated = InflateBody(body);
    ByteReader records(inflated);
    ReadBody(records);
    RunFixups();
}

void TMosaroProject2::LoadFromStream(TStream& stream) {
    // Only the bytes from the stream's current position to its end are read.
    std::vector<uint8_t> bytes(static_cast<std::size_t>(stream.Remaining()));
    stream.ReadBuffer(bytes.data(), bytes.size());
    LoadFromBytes(bytes);
}

void TMosaroProject2::LoadFromFile(const std::filesystem::path& fileName) {
    TFileStream file(fileName, fmOpenRead);
    LoadFromStream(file);
}

void TMosaroProject2::CountPicturesAndSelect(bool selectionRead) {
    WallpaperCount = 0;
    PictureCount = 0;
    int firstWallpaper = -1;
    // Example: IDs [5, 0x10000, 0x20000] give WallpaperCount 2, PictureCount 1 and firstWallpaper
    // 1.
    for (std::size_t i = 0; i < Pictures.size(); ++i) {
        if (IsWallpaperID(Pictures[i].ID)) {
            ++WallpaperCount;
            if (firstWallpaper < 0) firstWallpaper = static_cast<int>(i);
        }
        if (IsPuzzlePictureID(Pictures[i].ID)) ++PictureCount;
    }
    if (!selectionRead && (WallpaperCount > 0 || !Skins.empty())) {
        // WallpaperIndex is the wallpaper's position in Pictures, not its position among the
        // wallpapers. Both indexes are set only when the stream held no selection.
        if (firstWallpaper >= 0) WallpaperIndex = firstWallpaper;
        SkinIndex = 0;
    }
}

void TMosaroProject2::SaveToStream(TStream& stream) {
    const std::vector<uint8_t> bytes = SaveToBytes();
    stream.WriteBuffer(bytes);
}

std::vector<uint8_t> TMosaroProject2::SaveToBytes() {
    // Both calls change the project before it is written, which is why saving is not const.
    MakeProjectPreview(*this);
    MakeStoredLayouts(*this);
    ByteWriter out;
    out.U16(kStreamMagic);
    out.U16(0);
    // Example: a 1000-byte bitmap gives a preview payload of 4 + 4 + 4 + 1000 + 4 = 1016 bytes. H
    // is then 1016 + 6 for the preview record head + 6 for the closing record = 1028.
    out.U32(0);  // H, grown by each header record
    const std::size_t previewAt = out.Size();
    out.U16(kHeaderPreview);
    out.U32(0);
    out.U32(PreviewCols);
    out.U32(PreviewRows);
    TMemoryStream bmp;
    if (!Preview.Empty()) Preview.SaveToStream(bmp);
    out.U32(static_cast<uint32_t>(bmp.Size()));
    out.Bytes(bmp.Bytes());
    // PreviewExtra is always written as 0, whatever was read.
    out.U32(0);
    const auto previewSize = static_cast<uint32_t>(out.Size() - previewAt - 6);
    out.PatchU32(previewAt + 2, previewSize);
    out.U16(kHeaderEnd);
    out.U32(0);
    // Offset 4 is the H field, just after the magic and the reserved word.
    out.PatchU32(4, static_cast<uint32_t>(previewSize + 6 + 6));
    const std::vector<uint8_t> body = WriteBody();
    out.Bytes(ZCompressBuffer(body, TZCompressionLevel::zcDefault));
    return out.Take();
}

void TMosaroProject2::ReplaceFromBytes(std::span<const uint8_t> bytes) {
    TMosaroProject2 check;
    // The stream is parsed twice, so a paste or copy pays for two loads.
    check.LoadFromBytes(bytes);  // raises before this project is touched
    // The reset returns every value the stream does not hold to a new project's default, instead
    // of keeping this project's value.
    ResetToDefaults();
    LoadFromBytes(bytes);
}

void TMosaroProject2::Assign(const TPersistent& source) {
    const auto copy = [this](const TMosaroProject2& from) {
        if (&from == this) return;
        // Writing a project refreshes its preview and stored layouts, as every save does.
        ReplaceFromBytes(const_cast<TMosaroProject2&>(from).SaveToBytes());
    };
    const auto paste = [this](const TClipboard& clipboard) { PasteFromClipboard(clipboard); };
    // Each type that does not match falls through to the next, and finally to the TComponent
    // behaviour.
    if (!AssignAs<TMosaroProject2>(source, copy) && !AssignAs<TClipboard>(source, paste)) TComponent::Assign(source);
}

void TMosaroProject2::AssignTo(TPersistent& dest) const {
    // Copying into another project uses that project's Assign, so the stream round trip and its
    // checks apply there too.
    const auto copy = [this](TMosaroProject2& to) { to.Assign(*this); };
    const auto copyToClipboard = [this](TClipboard& clipboard) { CopyToClipboard(clipboard); };
    if (!AssignAs<TMosaroProject2>(dest, copy) && !AssignAs<TClipboard>(dest, copyToClipboard))
        TComponent::AssignTo(dest);
}

// ---- after loading ----

void TMosaroProject2::RunFixups() {
    // 1. The single skin of older projects becomes the first skin.
    if (!SkinBitmap.empty() && Skins.empty()) {
        TSkinRec& skin = NewSkin();
        skin.Bitmap = SkinBitmap;
        skin.Look = SkinLook;
        skin.Kept = SkinExtra;
        skin.PlayRect = PlayRect;
        skin.Kept2 = PlayRectExtra;
        // The new skin lists every skin button the project has.
        for (const TSkinButton& b : SkinButtons) skin.ButtonIDs.push_back(b.ID);
    }
    // 2. Every wallpaper gets a setting when the counts differ.
    const auto wallpapers = static_cast<std::size_t>(
        std::count_if(Pictures.begin(), Pictures.end(), [](const TBMPData& p) { return IsWallpaperID(p.ID); }));
    // When the counts differ, a setting is appended for each wallpaper, and the settings already
    // present are kept.
    if (wallpapers != WallpaperSettings.size()) {
        for (const TBMPData& p : Pictures)
            if (IsWallpaperID(p.ID)) WallpaperSettings.push_back({p.ID, BackgroundStyle, BackgroundExtra, 0});
    }
    // 3. Fixed piece shapes for every puzzle picture when their count does not match.
    const uint32_t pictures = GetPictureCount();
    // The shapes are rebuilt for each puzzle picture in Pictures order, whatever UseFixedShapes
    // holds.
    if (pictures != 0 && pictures != PieceShapes.size()) {
        PieceShapes.clear();
        for (const TBMPData& p : Pictures) {
            if (!IsPuzzlePictureID(p.ID)) continue;
            PieceShapes.push_back(FixedPieceShapes(*this, p));
        }
    }
    // 4. Skin buttons without actions get one each.
    if (!SkinButtons.empty() && SkinButtonActions.empty()) {
        for (const TSkinButton& b : SkinButtons) {
            TSkinButtonAction& action = NewSkinButtonAction();
            action.ButtonID = b.ID;
            // Each button gets exactly one action, which carries the button's own action code.
            action.Script->SetID(static_cast<int32_t>(b.ActionCode));
        }
    }
    // 5. Menu items without an ID get one, and their children hang under it.
    AssignMenuIDs(*this, MenuTree, 0);
    // 6. Sound formats from the sound IDs when none are stored.
    if (SoundFormats.Count() == 0) {
        for (const TWaveData& s : Sounds) {
            if (s.ID <= 0xFF)
                SoundFormats.Add(s.ID, 1);
            else if ((s.ID & ~uint32_t{0xFF00}) == 0)
                SoundFormats.Add(s.ID, 2);
        }
    }
}

}  // namespace mosaro
