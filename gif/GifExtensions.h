// Extension blocks that stand in front of a frame, and the registries that tell which class reads
// a block with a given label or application identifier.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gif/GifBlocks.h"

namespace mosaro {

class TGIFExtension;

// Describes an extension class: its label, how it picks the class for the block at a stream's
// position (answering itself, another class, or nullptr for none), and how it is created.
struct TGIFExtensionClass {
    const char* Name;
    uint8_t Label;
    const TGIFExtensionClass* (*ClassForBlock)(TStream& stream);
    std::unique_ptr<TGIFExtension> (*Create)(TGIFSubImage& frame);
};

class TGIFExtension : public TGIFItem {
public:
    explicit TGIFExtension(TGIFSubImage& frame);
    std::string ClassName() const override { return "TGIFExtension"; }

    virtual uint8_t Label() const = 0;
    virtual const TGIFExtensionClass& Class() const = 0;
    TGIFVersion RequiredVersion() const override { return vr89a; }
    // Writes the introducer '!' and the label.
    void SaveToStream(TStream& stream) override;
    // Reads and checks the introducer and the label.
    void LoadFromStream(TStream& stream) override;
    // Copies another extension by writing it out and reading it back.
    void Assign(const TPersistent& source) override;

    TGIFSubImage& Frame() const { return frame_; }

protected:
    TGIFSubImage& frame_;
};

// The class that should read the extension at the stream's position ('!' already read), or
// nullptr; the stream position is left where it was.
const TGIFExtensionClass* FindExtensionClass(TStream& stream);
void RegisterExtension(const TGIFExtensionClass& cls);
// Identifier: the 11 bytes of application identifier and authentication code.
void RegisterAppExtension(const std::string& identifier, const TGIFExtensionClass& cls);

// Transparency, delay and disposal of one frame.
class TGIFGraphicControlExtension : public TGIFExtension {
public:
    static const TGIFExtensionClass kClass;
    // The first one of a frame governs it; another one stays in the list with a warning.
    explicit TGIFGraphicControlExtension(TGIFSubImage& frame);
    ~TGIFGraphicControlExtension() override;
    std::string ClassName() const override { return "TGIFGraphicControlExtension"; }
    uint8_t Label() const override { return 0xF9; }
    const TGIFExtensionClass& Class() const override { return kClass; }
    void SaveToStream(TStream& stream) override;
    void LoadFromStream(TStream& stream) override;

    uint8_t Packed() const { return packed_; }
    bool Transparent() const { return (packed_ & 0x01) != 0; }
    void SetTransparent(bool transparent);
    bool UserInput() const { return (packed_ & 0x02) != 0; }
    void SetUserInput(bool userInput);
    int Disposal() const { return (packed_ & 0x1C) >> 2; }
    void SetDisposal(int disposal);
    int Delay() const { return delay_; }
    void SetDelay(int delay) { delay_ = static_cast<uint16_t>(delay); }
    int TransparentColorIndex() const { return transparentIndex_; }
    // Checks the index against the frame's active colour table (see the definition).
    void SetTransparentColorIndex(int index);

private:
    bool Governs() const;

    uint8_t blockSize_ = 4;
    uint8_t packed_ = 0;
    uint16_t delay_ = 0;
    uint8_t transparentIndex_ = 0;
    uint8_t terminator_ = 0;
};

// Text kept byte for byte as stored; Lines gives it split at line breaks.
class TGIFTextBlockHolder {
public:
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    std::vector<std::string> Lines() const;

protected:
    void ReadText(TStream& stream);
    void WriteText(TStream& stream) const;

    std::string text_;
};

class TGIFTextExtension : public TGIFExtension, public TGIFTextBlockHolder {
public:
    static const TGIFExtensionClass kClass;
    using TGIFExtension::TGIFExtension;
    std::string ClassName() const override { return "TGIFTextExtension"; }
    uint8_t Label() const override { return 0x01; }
    const TGIFExtensionClass& Class() const override { return kClass; }
    void SaveToStream(TStream& stream) override;
    void LoadFromStream(TStream& stream) override;

    int GridLeft() const { return gridLeft_; }
    int GridTop() const { return gridTop_; }
    int GridWidth() const { return gridWidth_; }
    int GridHeight() const { return gridHeight_; }
    int CellWidth() const { return cellWidth_; }
    int CellHeight() const { return cellHeight_; }
    int ForegroundColorIndex() const { return foreground_; }
    int BackgroundColorIndex() const { return background_; }

private:
    uint8_t blockSize_ = 12;
    uint16_t gridLeft_ = 0, gridTop_ = 0, gridWidth_ = 0, gridHeight_ = 0;
    uint8_t cellWidth_ = 0, cellHeight_ = 0, foreground_ = 0, background_ = 0;
};

class TGIFCommentExtension : public TGIFExtension, public TGIFTextBlockHolder {
public:
    static const TGIFExtensionClass kClass;
    using TGIFExtension::TGIFExtension;
    std::string ClassName() const override { return "TGIFCommentExtension"; }
    uint8_t Label() const override { return 0xFE; }
    const TGIFExtensionClass& Class() const override { return kClass; }
    void SaveToStream(TStream& stream) override;
    void LoadFromStream(TStream& stream) override;
};

class TGIFApplicationExtension : public TGIFExtension {
public:
    static const TGIFExtensionClass kClass;
    using TGIFExtension::TGIFExtension;
    std::string ClassName() const override { return "TGIFApplicationExtension"; }
    uint8_t Label() const override { return 0xFF; }
    const TGIFExtensionClass& Class() const override { return kClass; }
    void SaveToStream(TStream& stream) override;
    void LoadFromStream(TStream& stream) override;

    // Application identifier (8 bytes) followed by the authentication code (3 bytes).
    std::string Identifier() const;
    void SetIdentifier(const std::string& identifier);

protected:
    // The data after the identifier; this class skips it on reading and writes none.
    virtual void SaveData(TStream& stream);
    virtual void LoadData(TStream& stream);

    std::array<uint8_t, 11> ident_{};
};

// One data sub-block of an application block this program does not know.
struct TGIFBlock {
    std::vector<uint8_t> Data;
    int Size() const { return static_cast<int>(Data.size()); }
};

class TGIFUnknownAppExtension : public TGIFApplicationExtension {
public:
    static const TGIFExtensionClass kClass;
    using TGIFApplicationExtension::TGIFApplicationExtension;
    std::string ClassName() const override { return "TGIFUnknownAppExtension"; }
    const TGIFExtensionClass& Class() const override { return kClass; }
    const std::vector<TGIFBlock>& Blocks() const { return blocks_; }
    std::vector<TGIFBlock>& Blocks() { return blocks_; }

protected:
    void SaveData(TStream& stream) override;
    void LoadData(TStream& stream) override;

private:
    std::vector<TGIFBlock> blocks_;
};

// The loop count of an animation.
class TGIFAppExtNSLoop : public TGIFApplicationExtension {
public:
    static const TGIFExtensionClass kClass;
    explicit TGIFAppExtNSLoop(TGIFSubImage& frame);
    std::string ClassName() const override { return "TGIFAppExtNSLoop"; }
    const TGIFExtensionClass& Class() const override { return kClass; }
    int Loops() const { return loops_; }
    void SetLoops(int loops) { loops_ = static_cast<uint16_t>(loops); }
    uint32_t BufferSize() const { return bufferSize_; }
    void SetBufferSize(uint32_t size) { bufferSize_ = size; }

protected:
    void SaveData(TStream& stream) override;
    void LoadData(TStream& stream) override;

private:
    uint16_t loops_ = 0;
    uint32_t bufferSize_ = 0;
};

}  // namespace mosaro
