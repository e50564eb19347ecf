/*
 * Turns line-oriented text into project records: each public function walks the non-blank,
 * non-comment lines, splits a row at bars into at most as many fields as its record kind allows,
 * checks every field through the shared number, ID, colour and file helpers, then appends the
 * record to the project's lists. Any problem is thrown as EProjectLinesError carrying the 1-based
 * line number. Records appended by earlier lines stay in the project when a later line throws.
 * Each function first seeds its used-ID sets from the records the project already holds, so new
 * IDs must also differ from those, and skins and banners must come before the lines that name
 * them.
 */
#include "data/ProjectLines.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <exception>
#include <set>
#include <sstream>

#include "classlib/Bitmap.h"
#include "classlib/Jpeg.h"
#include "classlib/Streams.h"
#include "data/MenuLines.h"
#include "data/Project.h"

namespace mosaro {
namespace {

// Never returns. Every parse error goes through here, so messages read "line N: what".
[[noreturn]] void Bad(int line, const std::string& what) {
    throw EProjectLinesError("line " + std::to_string(line) + ": " + what);
}

// Splits Text at bars into at most MaxFields fields: the last one is the rest of the line.
std::vector<std::string> SplitFields(const std::string& text, std::size_t maxFields) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        // Once MaxFields - 1 fields exist, the bar search is skipped and the last field keeps any
        // further bars; e.g. "a|b|c|d" with MaxFields 3 gives "a", "b", "c|d". Because each caller
        // passes its record's largest field count, surplus bars land in the last field instead of
        // adding fields.
        const std::size_t bar = fields.size() + 1 == maxFields ? std::string::npos : text.find('|', start);
        fields.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) return fields;
        start = bar + 1;
    }
}

// Calls Each(line number, text) for every line that is not blank or a comment.
template <typename F>
void ForEachLine(const std::string& text, F each) {
    std::istringstream in(text);
    std::string row;
    // The counter advances on skipped lines too, so reported numbers match the text as written.
    for (int line = 1; std::getline(in, row); ++line) {
        // Drops the carriage return of CRLF text so it does not end up in the last field.
        if (!row.empty() && row.back() == '\r') row.pop_back();
        // Whitespace-only rows are skipped; a row is a comment only when '#' is its very first
        // character, so an indented '#' row is parsed as a record.
        if (row.find_first_not_of(" \t") == std::string::npos || row[0] == '#') continue;
        each(line, row);
    }
}

// The record kind: the text before the first bar.
std::string Kind(const std::string& row) { return row.substr(0, row.find('|')); }

// Low and High are inclusive; Form is the record's layout, echoed in the message.
void ExpectFields(int line, const std::vector<std::string>& f, std::size_t low, std::size_t high, const char* form) {
    if (f.size() < low || f.size() > high)
        Bad(line, std::string("expected ") + form + ", found " + std::to_string(f.size()) + " fields");
}

// A whole decimal number within [Low, High].
long long Number(int line, const std::string& text, const std::string& what, long long low, long long high) {
    long long value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes an optional minus sign but no plus sign or spaces, and the ptr check
    // rejects trailing text, so " 12", "+12" and "12x" all fail; out-of-range digits set ec.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < low || value > high)
        Bad(line, "bad " + what + " \"" + text + "\"");
    return value;
}

uint32_t ID(int line, const std::string& text, const char* what) {
    // A lower bound of 1 refuses ID 0; UINT32_MAX still fits the long long that Number works in.
    return static_cast<uint32_t>(Number(line, text, what, 1, UINT32_MAX));
}

// Count comma-separated numbers (positions and sizes) within [Low, High].
std::vector<int32_t> Numbers(int line, const std::string& text, std::size_t count, const char* what, long long low,
                             long long high) {
    std::vector<int32_t> values;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        // Every piece between commas must be a number, so "1,2," fails on its empty last piece.
        values.push_back(static_cast<int32_t>(
            Number(line, text.substr(start, comma == std::string::npos ? std::string::npos : comma - start), what, low, high)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // The count is checked only after all pieces parse; e.g. "5,6,7" where 2 numbers are expected
    // fails here.
    if (values.size() != count) Bad(line, std::string("expected ") + what + " as " + std::to_string(count) + " numbers");
    return values;
}

// IDs separated by commas.
std::vector<uint32_t> IDList(int line, const std::string& text, const char* what) {
    std::vector<uint32_t> ids;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        // Repeated IDs within one list are not refused here.
        ids.push_back(ID(line, text.substr(start, comma == std::string::npos ? std::string::npos : comma - start), what));
        if (comma == std::string::npos) return ids;
        start = comma + 1;
    }
}

// "#RRGGBB" as a colour value (0x00BBGGRR).
uint32_t Colour(int line, const std::string& text) {
    uint32_t rgb = 0;
    const char* end = text.data() + text.size();
    // Needs exactly '#' plus six hex digits, of either case.
    if (text.size() != 7 || text[0] != '#' || std::from_chars(text.data() + 1, end, rgb, 16).ptr != end)
        Bad(line, "bad colour \"" + text + "\" (#RRGGBB)");
    // Swaps the red and blue bytes: "#FF8000" reads as 0xFF8000 and becomes 0x0080FF.
    return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
}

void AddParameter(int line, TScriptItem& item, const std::string& text) {
    // AddLineParameter returns an empty string when the parameter was added, otherwise the message
    // to report.
    if (const std::string wrong = AddLineParameter(item, text); !wrong.empty()) Bad(line, wrong);
}

std::vector<uint8_t> ReadNamed(int line, const TReadLineFile& read, const std::string& name) {
    // Any std::exception from the reader becomes a line error naming the file; other exception
    // types pass through unchanged.
    try {
        return read(name);
    } catch (const std::exception& e) {
        Bad(line, "cannot read \"" + name + "\": " + e.what());
    }
}

// Each kind is recognised by its leading signature bytes only, not by the file name.
bool IsJpeg(const std::vector<uint8_t>& b) { return b.size() >= 2 && b[0] == 0xFF && b[1] == 0xD8; }
bool IsBmp(const std::vector<uint8_t>& b) { return b.size() >= 2 && b[0] == 'B' && b[1] == 'M'; }
bool IsGif(const std::vector<uint8_t>& b) { return b.size() >= 4 && std::memcmp(b.data(), "GIF8", 4) == 0; }

// A BMP or JPEG picture file, decoded.
void ReadPicture(int line, const TReadLineFile& read, const std::string& name, TBitmap& picture) {
    std::vector<uint8_t> bytes = ReadNamed(line, read, name);
    try {
        TMemoryStream in(std::move(bytes));
        // JPEG is chosen by signature; anything else goes to the bitmap loader, whose exception on
        // non-BMP data becomes the "not a BMP or JPEG" error.
        if (IsJpeg(in.Data())) {
            TJPEGImage jpeg;
            jpeg.LoadFromStream(in);
            picture.Assign(jpeg.Bitmap());
        } else {
            picture.LoadFromStream(in);
        }
    } catch (const std::exception& e) {
        Bad(line, "\"" + name + "\" is not a BMP or JPEG picture: " + e.what());
    }
    // A file that decodes but has no pixels is still refused.
    if (picture.Empty()) Bad(line, "\"" + name + "\" is an empty picture");
}

// A button picture as the project stores it: 32-bit pixels row by row, top row first.
std::vector<uint8_t> ButtonPixels(const TBitmap& picture) {
    // The size is computed in size_t, so Width x Height x 4 is not limited by int arithmetic.
    std::vector<uint8_t> pixels(static_cast<std::size_t>(picture.Width()) * static_cast<std::size_t>(picture.Height()) * 4);
    for (int32_t y = 0; y < picture.Height(); ++y)
        for (int32_t x = 0; x < picture.Width(); ++x) {
            const uint32_t p = picture.ScanLine(y)[x];
            uint8_t* out = &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.Width()) + x) * 4];
            // Writes each pixel word least significant byte first: 0x11223344 is stored as 44 33
            // 22 11.
            for (int k = 0; k < 4; ++k) out[k] = static_cast<uint8_t>(p >> (8 * k));
        }
    return pixels;
}

// Refuses an ID used on an earlier line of the same kind.
void Unique(int line, std::set<uint32_t>& used, uint32_t id, const char* kind) {
    // set::insert reports false in second when the ID is already present.
    if (!used.insert(id).second) Bad(line, std::string(kind) + " id " + std::to_string(id) + " is used twice");
}

TSkinRec* FindSkin(TMosaroProject2& project, uint32_t id) {
    const auto it = std::find_if(project.Skins.begin(), project.Skins.end(), [id](const TSkinRec& s) { return s.ID == id; });
    return it == project.Skins.end() ? nullptr : &*it;
}

TSkinRec& NamedSkin(int line, TMosaroProject2& project, uint32_t id) {
    TSkinRec* skin = FindSkin(project, id);
    if (!skin) Bad(line, "skin " + std::to_string(id) + " is not on an earlier line");
    return *skin;
}

uint8_t FontStyle(int line, const std::string& text) {
    // "-" and the empty text both give no style.
    if (text == "-") return 0;
    uint8_t style = 0;
    for (char c : text) {
        const char* letters = "bius";
        const char* at = std::strchr(letters, c);
        // strchr also matches the terminating NUL, which is why '\0' is refused separately. A
        // letter's bit is its position in "bius", so "bi" gives 3; repeated letters set the same
        // bit again.
        if (!at || c == '\0') Bad(line, "bad font style \"" + text + "\" (letters b, i, u, s, or -)");
        style = static_cast<uint8_t>(style | 1u << (at - letters));
    }
    return style;
}

void AddSkin(int line, const std::vector<std::string>& f, TMosaroProject2& project, const TReadLineFile& read,
             std::set<uint32_t>& used) {
    ExpectFields(line, f, 4, 4, "skin|ID|PICTURE|LEFT,TOP,WIDTH,HEIGHT");
    const uint32_t id = ID(line, f[1], "skin id");
    Unique(line, used, id, "skin");
    TBitmap picture;
    ReadPicture(line, read, f[2], picture);
    // Each rectangle value lies in 0..kMaxSide; the rectangle is not compared with the picture's
    // size.
    const std::vector<int32_t> r = Numbers(line, f[3], 4, "play rectangle", 0, TBitmap::kMaxSide);
    TSkinRec skin;
    skin.ID = id;
    skin.Look = 19;  // the skinned look: only such skins are applied
    TMemoryStream bmp;
    // The decoded picture is saved again, so a JPEG input is stored in the skin as a BMP.
    picture.SaveToStream(bmp);
    skin.Bitmap = bmp.TakeData();
    skin.PlayRect = {r[0], r[1], r[2], r[3]};
    project.Skins.push_back(std::move(skin));
}

void AddButton(int line, const std::vector<std::string>& f, TMosaroProject2& project, const TReadLineFile& read,
               std::set<uint32_t>& used) {
    ExpectFields(line, f, 8, 9, "button|ID|SKIN[,SKIN...]|LEFT,TOP|NORMAL|HOVER|PRESSED|CODE[|PARAMETER]");
    TSkinButton button;
    button.ID = ID(line, f[1], "button id");
    Unique(line, used, button.ID, "button");
    const std::vector<uint32_t> skins = IDList(line, f[2], "skin id");
    // All named skins are checked before anything is added, so a wrong skin ID leaves no record
    // behind; the loop at the end then appends the button to each skin.
    for (uint32_t skin : skins) NamedSkin(line, project, skin);
    // Positions are limited to the signed 16-bit range.
    const std::vector<int32_t> at = Numbers(line, f[3], 2, "button position", INT16_MIN, INT16_MAX);
    button.Left = at[0];
    button.Top = at[1];
    TBitmap normal;
    ReadPicture(line, read, f[4], normal);
    // The normal picture fixes the button's size; the other two pictures must match it.
    button.Width = static_cast<uint32_t>(normal.Width());
    button.Height = static_cast<uint32_t>(normal.Height());
    button.Normal = ButtonPixels(normal);
    // HOVER fills Up and PRESSED fills Down; Fourth is left empty.
    std::vector<uint8_t>* states[] = {&button.Up, &button.Down};
    for (int i = 0; i < 2; ++i) {
        const std::string& name = f[5 + static_cast<std::size_t>(i)];
        if (name == "-") {
            *states[i] = button.Normal;
            continue;
        }
        TBitmap state;
        ReadPicture(line, read, name, state);
        if (state.Width() != normal.Width() || state.Height() != normal.Height())
            Bad(line, "\"" + name + "\" is not the size of \"" + f[4] + "\"");
        *states[i] = ButtonPixels(state);
    }
    // Limited to 0..INT32_MAX so the cast for SetID keeps the value.
    button.ActionCode = static_cast<uint32_t>(Number(line, f[7], "action code", 0, INT32_MAX));
    // The script action is a separate project record tied to the button by ButtonID; its script's
    // ID carries the action code.
    TSkinButtonAction& action = project.NewSkinButtonAction();
    action.ButtonID = button.ID;
    action.Script->SetID(static_cast<int32_t>(button.ActionCode));
    if (f.size() == 9) AddParameter(line, *action.Script, f[8]);
    for (uint32_t skin : skins) NamedSkin(line, project, skin).ButtonIDs.push_back(button.ID);
    project.SkinButtons.push_back(std::move(button));
}

void AddClock(int line, const std::vector<std::string>& f, TMosaroProject2& project, std::set<uint32_t>& used) {
    ExpectFields(line, f, 10, 10, "clock|ID|SKIN|LEFT,TOP,WIDTH,HEIGHT|BACK|TRANSPARENT|FONT|POINTS|STYLE|COLOUR");
    TClockArea clock;
    clock.ID = ID(line, f[1], "clock id");
    Unique(line, used, clock.ID, "clock");
    // NamedSkin refuses a skin not on an earlier line; only its ID is kept.
    clock.SkinID = NamedSkin(line, project, ID(line, f[2], "skin id")).ID;
    const std::vector<int32_t> r = Numbers(line, f[3], 4, "clock rectangle", 0, TBitmap::kMaxSide);
    clock.Left = r[0];
    clock.Top = r[1];
    clock.Width = r[2];
    clock.Height = r[3];
    clock.BackColor = Colour(line, f[4]);
    clock.Transparent = static_cast<uint8_t>(Number(line, f[5], "transparent flag", 0, 1));
    if (f[6].empty()) Bad(line, "the clock's font has no name");
    clock.Font.Name = f[6];
    clock.Font.Size = static_cast<int32_t>(Number(line, f[7], "font size", 1, 500));
    // Adding 36, half of 72, rounds to the nearest pixel: 12 points gives -(1152 + 36) / 72 = -16,
    // and 10 points gives -(960 + 36) / 72 = -13.
    clock.Font.Height = -(clock.Font.Size * 96 + 36) / 72;  // the pixel height at 96 pixels per inch
    clock.Font.Style = FontStyle(line, f[8]);
    clock.Font.Color = Colour(line, f[9]);
    project.ClockAreas.push_back(std::move(clock));
}

void AddBanner(int line, const std::vector<std::string>& f, TMosaroProject2& project, const TReadLineFile& read,
               std::set<uint32_t>& used) {
    ExpectFields(line, f, 5, 6, "banner|ID|PICTURE|INTERVAL|CODE[|URL]");
    const uint32_t id = ID(line, f[1], "banner id");
    Unique(line, used, id, "banner");
    std::vector<uint8_t> bytes = ReadNamed(line, read, f[2]);
    // GIF and BMP are tried first; anything else counts as JPEG only when it has the JPEG
    // signature.
    const TTypeData type = IsGif(bytes) ? tdGIF : IsBmp(bytes) ? tdBMP : tdJPG;
    if (type == tdJPG && !IsJpeg(bytes)) Bad(line, "\"" + f[2] + "\" is not a JPEG, BMP or GIF picture");
    const int32_t interval = static_cast<int32_t>(Number(line, f[3], "interval", 0, INT32_MAX));
    // Any int32 is accepted as a banner's code, unlike the non-negative codes of buttons.
    const int32_t code = static_cast<int32_t>(Number(line, f[4], "action code", INT32_MIN, INT32_MAX));
    TBanner* banner = project.Banners.Add();
    banner->ID = id;
    // Keeps only the part after the last slash or backslash; with neither, npos + 1 wraps to 0 and
    // the whole text is kept.
    banner->Name = f[2].substr(f[2].find_last_of("/\\") + 1);
    banner->TypeData = type;
    banner->Interval = interval;
    banner->Data().Data() = std::move(bytes);
    if (f.size() == 6) banner->URL = f[5];
    banner->SetEventID(code);
    // Width and Height come from the stored bytes, so zero means the picture could not be decoded.
    banner->UpdateSize();
    if (banner->Width() == 0 || banner->Height() == 0) Bad(line, "\"" + f[2] + "\" does not decode");
}

void AddSlot(int line, const std::vector<std::string>& f, TMosaroProject2& project, std::set<uint32_t>& used) {
    ExpectFields(line, f, 5, 5, "slot|ID|SKIN|LEFT,TOP|BANNER[,BANNER...]");
    const uint32_t id = ID(line, f[1], "slot id");
    Unique(line, used, id, "slot");
    const uint32_t skin = ID(line, f[2], "skin id");
    const std::vector<int32_t> at = Numbers(line, f[3], 2, "slot position", INT16_MIN, INT16_MAX);
    std::vector<TBanner*> banners;
    // Every banner is looked up before the container is added, so an unknown banner ID leaves no
    // slot behind.
    for (uint32_t b : IDList(line, f[4], "banner id")) {
        TBanner* banner = project.Banners.FindByID(b);
        if (!banner) Bad(line, "banner " + std::to_string(b) + " is not on an earlier line");
        banners.push_back(banner);
    }
    TBannerContainer* slot = project.BannerContainers.Add();
    slot->ID = id;
    slot->SkinID = skin;
    // The name is built from the ID text as written, e.g. "Slot 7".
    slot->Name = "Slot " + f[1];
    slot->Left = at[0];
    slot->Top = at[1];
    for (TBanner* banner : banners) slot->AddBanner(banner);
}

uint8_t SoundFormatOf(int line, const std::string& name) {
    const std::size_t dot = name.find_last_of('.');
    std::string ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    // The extension is lowercased first, so "TUNE.MP3" is accepted; a name with no dot gets an
    // empty extension and is refused.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == "wav") return kSoundFormatWAV;
    if (ext == "mid" || ext == "midi") return kSoundFormatMIDI;
    if (ext == "wma") return kSoundFormatWMA;
    if (ext == "mp3") return kSoundFormatMP3;
    // Bad does not return, so no value is needed after it.
    Bad(line, "\"" + name + "\" is not a .wav, .mid, .midi, .wma or .mp3 file");
}

TSoundEventSlot& EventSlot(TMosaroProject2& project, uint32_t slotID) {
    // Returns the existing slot with this ID, or appends a new empty one; callers use the
    // reference at once, before the vector can grow again.
    for (TSoundEventSlot& slot : project.SoundSlots)
        if (slot.SlotID == slotID) return slot;
    TSoundEventSlot slot;
    slot.SlotID = slotID;
    project.SoundSlots.push_back(std::move(slot));
    return project.SoundSlots.back();
}

}  // namespace

void AddSkinLines(TMosaroProject2& Project, const std::string& Text, const TReadLineFile& ReadFile) {
    std::set<uint32_t> skins, buttons, clocks;
    // Seeded with the IDs already in the project, so new lines cannot reuse them.
    for (const TSkinRec& s : Project.Skins) skins.insert(s.ID);
    for (const TSkinButton& b : Project.SkinButtons) buttons.insert(b.ID);
    for (const TClockArea& c : Project.ClockAreas) clocks.insert(c.ID);
    ForEachLine(Text, [&](int line, const std::string& row) {
        const std::string kind = Kind(row);
        if (kind == "skin")
            AddSkin(line, SplitFields(row, 4), Project, ReadFile, skins);
        else if (kind == "button")
            AddButton(line, SplitFields(row, 9), Project, ReadFile, buttons);
        else if (kind == "clock")
            AddClock(line, SplitFields(row, 10), Project, clocks);
        else
            Bad(line, "unknown record \"" + kind + "\" (skin, button or clock)");
    });
}

void AddBannerLines(TMosaroProject2& Project, const std::string& Text, const TReadLineFile& ReadFile) {
    std::set<uint32_t> banners, slots;
    // Banners and slots are held in the project's own containers and are read by index.
    for (int i = 0; i < Project.Banners.Count(); ++i) banners.insert(Project.Banners.GetBanner(i)->ID);
    for (int i = 0; i < Project.BannerContainers.Count(); ++i) slots.insert(Project.BannerContainers.GetContainer(i)->ID);
    ForEachLine(Text, [&](int line, const std::string& row) {
        const std::string kind = Kind(row);
        if (kind == "banner")
            AddBanner(line, SplitFields(row, 6), Project, ReadFile, banners);
        else if (kind == "slot")
            AddSlot(line, SplitFields(row, 5), Project, slots);
        else
            Bad(line, "unknown record \"" + kind + "\" (banner or slot)");
    });
}

void AddSoundLines(TMosaroProject2& Project, const std::string& Text, const TReadLineFile& ReadFile) {
    std::set<uint32_t> used;
    for (const TWaveData& s : Project.Sounds) used.insert(s.ID);
    ForEachLine(Text, [&](int line, const std::string& row) {
        // Sound rows have no kind field: the first field is the sound's ID.
        const std::vector<std::string> f = SplitFields(row, 3);
        ExpectFields(line, f, 3, 3, "ID|FILE|SLOT[,SLOT...]");
        TWaveData sound;
        sound.ID = ID(line, f[0], "sound id");
        Unique(line, used, sound.ID, "sound");
        const uint8_t format = SoundFormatOf(line, f[1]);
        std::vector<uint32_t> slots;
        // "-" stands for no slots; an empty field is refused by Number.
        if (f[2] != "-") {
            std::size_t start = 0;
            for (;;) {
                const std::size_t comma = f[2].find(',', start);
                slots.push_back(static_cast<uint32_t>(
                    Number(line, f[2].substr(start, comma == std::string::npos ? std::string::npos : comma - start),
                           "sound-event slot", 0, TMosaroProject2::kSoundSlotCount - 1)));
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        }
        sound.Name = f[1].substr(f[1].find_last_of("/\\") + 1);
        // The file is read only after the ID, format and slot list have passed their checks.
        sound.Stream = ReadNamed(line, ReadFile, f[1]);
        // Each listed slot receives the ID, so a slot repeated in the list gets it twice.
        for (uint32_t slot : slots) EventSlot(Project, slot).SoundIDs.push_back(sound.ID);
        // The format is recorded by sound ID, apart from the sound record itself.
        Project.SoundFormats.Add(sound.ID, format);
        Project.Sounds.push_back(std::move(sound));
    });
}

void AddScriptLines(TMosaroProject2& Project, const std::string& Text) {
    ForEachLine(Text, [&](int line, const std::string& row) {
        const std::vector<std::string> f = SplitFields(row, 3);
        ExpectFields(line, f, 2, 3, "start|CODE[|PARAMETER] (or exit or win)");
        // The first field picks which of the project's three scripts the item goes to.
        TActionItem* script = f[0] == "start" ? &Project.StartScript
                              : f[0] == "exit" ? &Project.ExitScript
                              : f[0] == "win"  ? &Project.WinScript
                                               : nullptr;
        if (!script) Bad(line, "unknown script \"" + f[0] + "\" (start, exit or win)");
        const int32_t code = static_cast<int32_t>(Number(line, f[1], "action code", INT32_MIN, INT32_MAX));
        // Items are appended in line order, so the rows for one script give its order.
        TScriptItem* item = script->AddScript();
        item->SetID(code);
        if (f.size() == 3) AddParameter(line, *item, f[2]);
    });
}

}  // namespace mosaro
