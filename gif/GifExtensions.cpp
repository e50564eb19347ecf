/*
 * Reads and writes GIF extension blocks and picks the class that should load each block.
 * FindExtensionClass reads the label and looks it up in a registry searched newest first. It then
 * lets each class inspect the block and hand it on to a more specific class until one answers with
 * itself, and application blocks are handed on by their identifier. Every extension writes the
 * 0x21 introducer and its label before its own body, and text and comment blocks share sub-block
 * text handling. A graphic control extension also keeps its frame's transparency in step while it
 * is the frame's governing one.
 */
#include "gif/GifExtensions.h"

#include <algorithm>
#include <cstring>

#include "gif/GifImage.h"
#include "gif/GifStreams.h"

namespace mosaro {

namespace {

template <typename T>
std::unique_ptr<TGIFExtension> CreateExtension(TGIFSubImage& frame) {
    return std::make_unique<T>(frame);
}

template <typename T>
const TGIFExtensionClass* AnswerSelf(TStream&) {
    return &T::kClass;
}

std::vector<const TGIFExtensionClass*>& LabelRegistry() {
    // Only the generic application class is listed for label 0xFF; its block check picks the
    // specific class.
    static std::vector<const TGIFExtensionClass*> registry = {
        &TGIFTextExtension::kClass,
        &TGIFGraphicControlExtension::kClass,
        &TGIFCommentExtension::kClass,
        &TGIFApplicationExtension::kClass,
    };
    return registry;
}

struct AppRegistration {
    std::array<uint8_t, 11> Identifier;
    const TGIFExtensionClass* Class;
};

// Copies at most 11 bytes and zero-pads shorter strings, so identifiers compare as fixed 11-byte
// arrays.
std::array<uint8_t, 11> IdentifierBytes(const std::string& identifier) {
    std::array<uint8_t, 11> bytes{};
    std::memcpy(bytes.data(), identifier.data(), std::min<std::size_t>(identifier.size(), bytes.size()));
    return bytes;
}

std::vector<AppRegistration>& AppRegistry() {
    static std::vector<AppRegistration> registry = {
        {IdentifierBytes("NETSCAPE2.0"), &TGIFAppExtNSLoop::kClass},
        {IdentifierBytes("ANIMEXTS1.0"), &TGIFAppExtNSLoop::kClass},
    };
    return registry;
}

const TGIFExtensionClass* ClassForLabel(uint8_t label) {
    const auto& registry = LabelRegistry();
    // The registry is searched from the end, so a class registered later for an existing label
    // overrides the built-in one.
    for (auto it = registry.rbegin(); it != registry.rend(); ++it)
        if ((*it)->Label == label) return *it;
    return nullptr;
}

const TGIFExtensionClass* ClassForIdentifier(const std::array<uint8_t, 11>& identifier) {
    const auto& registry = AppRegistry();
    for (auto it = registry.rbegin(); it != registry.rend(); ++it)
        if (it->Identifier == identifier) return it->Class;
    return nullptr;
}

// An application block names its class by its identifier; a block of size 10 is kept as an
// unknown application block, and any other size leaves the choice to the generic class.
const TGIFExtensionClass* ApplicationClassForBlock(TStream& stream) {
    uint8_t size = 0;
    // Without a size byte the block cannot be read, so no class is given and FindExtensionClass
    // returns nullptr.
    if (stream.Read(&size, 1) != 1) return nullptr;
    if (size == 10) {
        uint8_t skip[10];
        return stream.Read(skip, 10) == 10 ? &TGIFUnknownAppExtension::kClass : &TGIFApplicationExtension::kClass;
    }
    if (size == 11) {
        std::array<uint8_t, 11> identifier{};
        // A short identifier falls back to the generic class rather than failing here.
        if (stream.Read(identifier.data(), 11) != 11) return &TGIFApplicationExtension::kClass;
        const TGIFExtensionClass* cls = ClassForIdentifier(identifier);
        // An identifier that is not registered goes to the unknown-application class, which keeps
        // its data raw.
        return cls ? cls : &TGIFUnknownAppExtension::kClass;
    }
    return &TGIFApplicationExtension::kClass;
}

}  // namespace

// Labels follow the GIF format: 0xF9 graphic control, 0x01 plain text, 0xFE comment and 0xFF
// application. The three 0xFF classes are told apart by ApplicationClassForBlock, not by their
// label.
const TGIFExtensionClass TGIFGraphicControlExtension::kClass = {
    "TGIFGraphicControlExtension", 0xF9, AnswerSelf<TGIFGraphicControlExtension>,
    CreateExtension<TGIFGraphicControlExtension>};
const TGIFExtensionClass TGIFTextExtension::kClass = {"TGIFTextExtension", 0x01, AnswerSelf<TGIFTextExtension>,
                                                      CreateExtension<TGIFTextExtension>};
const TGIFExtensionClass TGIFCommentExtension::kClass = {
    "TGIFCommentExtension", 0xFE, AnswerSelf<TGIFCommentExtension>, CreateExtension<TGIFCommentExtension>};
const TGIFExtensionClass TGIFApplicationExtension::kClass = {
    "TGIFApplicationExtension", 0xFF, ApplicationClassForBlock, CreateExtension<TGIFApplicationExtension>};
const TGIFExtensionClass TGIFUnknownAppExtension::kClass = {
    "TGIFUnknownAppExtension", 0xFF, AnswerSelf<TGIFUnknownAppExtension>, CreateExtension<TGIFUnknownAppExtension>};
const TGIFExtensionClass TGIFAppExtNSLoop::kClass = {"TGIFAppExtNSLoop", 0xFF, AnswerSelf<TGIFAppExtNSLoop>,
                                                     CreateExtension<TGIFAppExtNSLoop>};

// Appended to the end, so it wins over earlier classes with the same label.
void RegisterExtension(const TGIFExtensionClass& cls) { LabelRegistry().push_back(&cls); }

void RegisterAppExtension(const std::string& identifier, const TGIFExtensionClass& cls) {
    // The identifier is padded or cut to 11 bytes, and the newest registration wins.
    AppRegistry().push_back({IdentifierBytes(identifier), &cls});
}

const TGIFExtensionClass* FindExtensionClass(TStream& stream) {
    // The stream is returned to this position at the end, so the chosen class can load the block
    // from where the search began.
    const int64_t start = stream.Position();
    uint8_t label = 0;
    const TGIFExtensionClass* cls = nullptr;
    if (stream.Read(&label, 1) == 1) {
        cls = ClassForLabel(label);
        // Each class may hand the block on to a more specific one; at most a few steps.
        for (int step = 0; cls && step < 8; ++step) {
            // Every class looks at the block from the same position just past the label, and the
            // position is restored after each look. Example: label 0xFF picks the generic class,
            // whose check reads size 11 and NETSCAPE2.0 and answers the loop class; that class
            // answers itself and the loop ends. A null answer ends the loop with no class.
            const int64_t at = stream.Position();
            const TGIFExtensionClass* next = cls->ClassForBlock(stream);
            stream.SetPosition(at);
            if (next == cls) break;
            cls = next;
        }
    }
    stream.SetPosition(start);
    return cls;
}

// ---- TGIFExtension ----

TGIFExtension::TGIFExtension(TGIFSubImage& frame) : TGIFItem(frame.Image()), frame_(frame) {}

void TGIFExtension::SaveToStream(TStream& stream) {
    // Subclasses append their body after these two bytes.
    const uint8_t head[2] = {0x21, Label()};
    stream.WriteBuffer(head, 2);
}

void TGIFExtension::LoadFromStream(TStream& stream) {
    uint8_t head[2];
    GIFReadCheck(stream, head, 2);
    // A wrong introducer, or a label that does not match this class, is an error.
    if (head[0] != 0x21) GIFError(kMsgInvalidIntroducer);
    if (head[1] != Label()) GIFError(kMsgExtensionMismatch);
}

void TGIFExtension::Assign(const TPersistent& source) {
    // Copies by writing the source to a memory stream and loading it back, so only what
    // SaveToStream writes is copied. A source with a different label fails the label check on
    // load. The cast is needed because SaveToStream is not const.
    const auto copy = [this](const TGIFExtension& ext) {
        if (&ext == this) return;
        TMemoryStream stream;
        const_cast<TGIFExtension&>(ext).SaveToStream(stream);
        stream.SetPosition(0);
        LoadFromStream(stream);
    };
    if (!AssignAs<TGIFExtension>(source, copy)) TGIFItem::Assign(source);
}

// ---- TGIFGraphicControlExtension ----

TGIFGraphicControlExtension::TGIFGraphicControlExtension(TGIFSubImage& frame) : TGIFExtension(frame) {
    // The first graphic control extension made for a frame governs its transparency; any later one
    // only warns.
    if (!frame.gce_)
        frame.gce_ = this;
    else
        Warning(svWarning, kMsgMultipleGCE);
}

TGIFGraphicControlExtension::~TGIFGraphicControlExtension() {
    // Only the governing extension clears the frame's transparency and its link to the frame when
    // it is destroyed.
    if (frame_.gce_ == this) {
        frame_.transparent_ = false;
        frame_.gce_ = nullptr;
    }
}

bool TGIFGraphicControlExtension::Governs() const { return frame_.gce_ == this; }

void TGIFGraphicControlExtension::SaveToStream(TStream& stream) {
    TGIFExtension::SaveToStream(stream);
    // The six body bytes are block size, packed flags, delay low byte then high byte, transparent
    // index and terminator.
    const uint8_t body[6] = {blockSize_, packed_, static_cast<uint8_t>(delay_), static_cast<uint8_t>(delay_ >> 8),
                             transparentIndex_, terminator_};
    stream.WriteBuffer(body, 6);
}

void TGIFGraphicControlExtension::LoadFromStream(TStream& stream) {
    TGIFExtension::LoadFromStream(stream);
    uint8_t body[6];
    if (stream.Read(body, 6) != 6) {
        // A short body warns and keeps the previous field values.
        Warning(svWarning, kMsgPrematureEnd);
        return;
    }
    blockSize_ = body[0];
    packed_ = body[1];
    delay_ = static_cast<uint16_t>(body[2] | (body[3] << 8));
    transparentIndex_ = body[4];
    terminator_ = body[5];
    // This only ever sets the frame to transparent; a cleared flag leaves the frame's state as it
    // was.
    if (Transparent() && Governs()) frame_.transparent_ = true;
}

void TGIFGraphicControlExtension::SetTransparent(bool transparent) {
    // Transparency is bit 0 of the packed byte. A non-governing extension changes only its own
    // flags, and turning transparency on re-checks the stored index against the active colour map.
    packed_ = transparent ? (packed_ | 0x01) : (packed_ & ~0x01);
    if (!Governs()) return;
    frame_.transparent_ = transparent;
    frame_.SetNeedMask(true);
    if (transparent) SetTransparentColorIndex(transparentIndex_);
}

void TGIFGraphicControlExtension::SetUserInput(bool userInput) {
    packed_ = userInput ? (packed_ | 0x02) : (packed_ & ~0x02);
}

void TGIFGraphicControlExtension::SetDisposal(int disposal) {
    // Disposal occupies bits 2-4. For example, disposal 2 gives 0x08, and values above 7 lose
    // their high bits.
    packed_ = static_cast<uint8_t>((packed_ & ~0x1C) | ((disposal << 2) & 0x1C));
}

void TGIFGraphicControlExtension::SetTransparentColorIndex(int index) {
    TGIFColorMap& map = frame_.ActiveColorMap();
    const int n = map.Count();
    // Example with 4 colours: index 4 adds a fifth, default colour and warns, while index 6 warns
    // and becomes 0. An empty map accepts any index.
    if (n > 0 && index >= n) {
        if (index == n && n < TGIFColorMap::kMaxColors) {
            map.Add(TGIFColor{});
            Warning(svWarning, kMsgColorMapExpanded);
        } else {
            Warning(svWarning, kMsgInvalidColorIndex);
            index = 0;
        }
    }
    transparentIndex_ = static_cast<uint8_t>(index);
    frame_.SetNeedMask(true);
}

// ---- text held by text and comment blocks ----

std::vector<std::string> TGIFTextBlockHolder::Lines() const {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text_.size(); ++i) {
        // Splits on CR, LF or CR LF, and a trailing line break adds no empty line. Example:
        // "a\r\nb\n\nc" gives a, b, an empty line and c.
        if (text_[i] != '\r' && text_[i] != '\n') continue;
        lines.push_back(text_.substr(start, i - start));
        if (text_[i] == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text_.size()) lines.push_back(text_.substr(start));
    return lines;
}

void TGIFTextBlockHolder::ReadText(TStream& stream) {
    text_.clear();
    uint8_t block[255];
    for (;;) {
        uint8_t size = 0;
        // Sub-blocks are read until a zero size or the end of the stream, and each one contributes
        // its bytes up to its first NUL.
        if (stream.Read(&size, 1) != 1 || size == 0) break;
        GIFReadCheck(stream, block, size);
        const auto* end = std::find(block, block + size, uint8_t{0});
        text_.append(reinterpret_cast<const char*>(block), reinterpret_cast<const char*>(end));
    }
}

void TGIFTextBlockHolder::WriteText(TStream& stream) const {
    for (std::size_t at = 0; at < text_.size();) {
        // Each sub-block holds at most 255 bytes, so 300 characters are written as 255 and 45,
        // then the zero terminator. Empty text writes only the terminator.
        const std::size_t n = std::min<std::size_t>(255, text_.size() - at);
        GIFWriteByte(stream, static_cast<uint8_t>(n));
        stream.WriteBuffer(text_.data() + at, n);
        at += n;
    }
    GIFWriteByte(stream, 0);
}

// ---- TGIFTextExtension ----

void TGIFTextExtension::SaveToStream(TStream& stream) {
    TGIFExtension::SaveToStream(stream);
    // Thirteen bytes follow the label: block size; grid left, top, width and height as
    // little-endian 16-bit values; cell width and height; then foreground and background indices.
    // The text comes after them.
    const uint8_t body[13] = {blockSize_,
                              static_cast<uint8_t>(gridLeft_), static_cast<uint8_t>(gridLeft_ >> 8),
                              static_cast<uint8_t>(gridTop_), static_cast<uint8_t>(gridTop_ >> 8),
                              static_cast<uint8_t>(gridWidth_), static_cast<uint8_t>(gridWidth_ >> 8),
                              static_cast<uint8_t>(gridHeight_), static_cast<uint8_t>(gridHeight_ >> 8),
                              cellWidth_, cellHeight_, foreground_, background_};
    stream.WriteBuffer(body, 13);
    WriteText(stream);
}

void TGIFTextExtension::LoadFromStream(TStream& stream) {
    TGIFExtension::LoadFromStream(stream);
    uint8_t body[13];
    GIFReadCheck(stream, body, 13);
    blockSize_ = body[0];
    gridLeft_ = static_cast<uint16_t>(body[1] | (body[2] << 8));
    gridTop_ = static_cast<uint16_t>(body[3] | (body[4] << 8));
    gridWidth_ = static_cast<uint16_t>(body[5] | (body[6] << 8));
    gridHeight_ = static_cast<uint16_t>(body[7] | (body[8] << 8));
    cellWidth_ = body[9];
    cellHeight_ = body[10];
    foreground_ = body[11];
    background_ = body[12];
    ReadText(stream);
}

// ---- TGIFCommentExtension ----

void TGIFCommentExtension::SaveToStream(TStream& stream) {
    TGIFExtension::SaveToStream(stream);
    WriteText(stream);
}

void TGIFCommentExtension::LoadFromStream(TStream& stream) {
    TGIFExtension::LoadFromStream(stream);
    ReadText(stream);
}

// ---- TGIFApplicationExtension ----

std::string TGIFApplicationExtension::Identifier() const {
    return std::string(reinterpret_cast<const char*>(ident_.data()), ident_.size());
}

void TGIFApplicationExtension::SetIdentifier(const std::string& identifier) { ident_ = IdentifierBytes(identifier); }

void TGIFApplicationExtension::SaveToStream(TStream& stream) {
    TGIFExtension::SaveToStream(stream);
    // Always written with size 11, whatever size was read.
    GIFWriteByte(stream, 11);
    stream.WriteBuffer(ident_.data(), ident_.size());
    SaveData(stream);
}

void TGIFApplicationExtension::LoadFromStream(TStream& stream) {
    TGIFExtension::LoadFromStream(stream);
    const uint8_t size = GIFReadByte(stream);
    if (size == 10) ident_.fill(0);
    if (size < 10) GIFError(kMsgAppBlockSize);
    // A block of size 10 takes the byte after it (the first data sub-block's size) as the last
    // identifier byte and then steps back, so that byte is also read again as data.
    GIFReadCheck(stream, ident_.data(), ident_.size());
    // A size above 11 skips its extra bytes; size 14, for example, moves on by 3.
    if (size != 11) stream.Seek(int64_t{size} - 11, TSeekOrigin::soCurrent);
    LoadData(stream);
}

// The generic class discards sub-blocks on load, so it writes only the terminator.
void TGIFApplicationExtension::SaveData(TStream& stream) { GIFWriteByte(stream, 0); }

void TGIFApplicationExtension::LoadData(TStream& stream) {
    for (;;) {
        uint8_t size = 0;
        if (stream.Read(&size, 1) != 1 || size == 0) break;
        stream.Seek(std::min<int64_t>(size, stream.Remaining()), TSeekOrigin::soCurrent);
    }
}

// ---- TGIFUnknownAppExtension ----

void TGIFUnknownAppExtension::SaveData(TStream& stream) {
    // Blocks are written back exactly as read; those read by LoadData hold at most 255 bytes each,
    // so their size fits the size byte.
    for (const TGIFBlock& block : blocks_) {
        GIFWriteByte(stream, static_cast<uint8_t>(block.Data.size()));
        stream.WriteBuffer(block.Data.data(), block.Data.size());
    }
    GIFWriteByte(stream, 0);
}

void TGIFUnknownAppExtension::LoadData(TStream& stream) {
    blocks_.clear();
    for (;;) {
        uint8_t size = 0;
        if (stream.Read(&size, 1) != 1 || size == 0) break;
        TGIFBlock block;
        block.Data.resize(size);
        GIFReadCheck(stream, block.Data.data(), size);
        blocks_.push_back(std::move(block));
    }
}

// ---- TGIFAppExtNSLoop ----

TGIFAppExtNSLoop::TGIFAppExtNSLoop(TGIFSubImage& frame) : TGIFApplicationExtension(frame) {
    SetIdentifier("NETSCAPE2.0");
}

void TGIFAppExtNSLoop::SaveData(TStream& stream) {
    // The loop sub-block is size 3, id 1, then the loop count low byte and high byte. The buffer
    // sub-block, id 2 with four little-endian bytes, is written only when its value is nonzero.
    const uint8_t loop[4] = {3, 1, static_cast<uint8_t>(loops_), static_cast<uint8_t>(loops_ >> 8)};
    stream.WriteBuffer(loop, 4);
    if (bufferSize_ != 0) {
        const uint8_t buffer[6] = {5, 2, static_cast<uint8_t>(bufferSize_), static_cast<uint8_t>(bufferSize_ >> 8),
                                   static_cast<uint8_t>(bufferSize_ >> 16), static_cast<uint8_t>(bufferSize_ >> 24)};
        stream.WriteBuffer(buffer, 6);
    }
    GIFWriteByte(stream, 0);
}

void TGIFAppExtNSLoop::LoadData(TStream& stream) {
    uint8_t block[255];
    for (;;) {
        uint8_t size = 0;
        if (stream.Read(&size, 1) != 1 || size == 0) break;
        GIFReadCheck(stream, block, size);
        // A sub-block's id is the low three bits of its first byte, and ids other than 1 and 2 are
        // ignored. Each known id needs enough bytes to hold its value.
        const int id = block[0] & 7;
        if (id == 1) {
            if (size - 1 < 2) GIFError(kMsgInvalidData);
            loops_ = static_cast<uint16_t>(block[1] | (block[2] << 8));
        } else if (id == 2) {
            if (size - 1 < 4) GIFError(kMsgInvalidData);
            bufferSize_ = uint32_t{block[1]} | (uint32_t{block[2]} << 8) | (uint32_t{block[3]} << 16) |
                          (uint32_t{block[4]} << 24);
        }
    }
}

}  // namespace mosaro
