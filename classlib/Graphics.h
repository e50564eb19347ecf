// Pictures of the class library: TGraphic (the base of every picture format) and TPicture (a
// holder of one graphic that loads files through a registry of formats keyed by extension).
//
// Portable: sizes, loading, saving and drawing; a canvas to draw on (classlib/win32/Canvas.h)
// exists only where the platform gives one (see classlib/GraphicDrawing.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "classlib/ClipboardPlatform.h"
#include "classlib/GraphicErrors.h"
#include "classlib/Persistent.h"
#include "classlib/Streams.h"
#include "classlib/Types.h"

namespace mosaro {

// A font's styles, as bits.
enum TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = uint8_t;

// A colour of the class library: 0x00BBGGRR, or a negative value naming a system colour.
using TColor = int32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

class TCanvas;
class TGraphic;
using TGraphicNotifyEvent = std::function<void(TPersistent& sender)>;

class TGraphic : public TPersistent {
public:
    ~TGraphic() override = default;
    std::string ClassName() const override { return "TGraphic"; }

    virtual bool Empty() const = 0;
    virtual int32_t Width() const = 0;
    virtual int32_t Height() const = 0;

    // Reads the graphic from Stream's position (raising EInvalidGraphic on data it cannot read);
    // writes it in its own file format.
    virtual void LoadFromStream(TStream& stream) = 0;
    virtual void SaveToStream(TStream& stream) const = 0;
    void LoadFromFile(const std::filesystem::path& path);
    void SaveToFile(const std::filesystem::path& path) const;

    bool Transparent() const { return transparent_; }
    virtual void SetTransparent(bool value);

    // Set by every change; a class clears it where it has written itself out.
    bool Modified() const { return modified_; }
    void SetModified(bool value) { modified_ = value; }
    // Set where the graphic's palette was replaced by one its picture did not show yet.
    bool PaletteModified() const { return paletteModified_; }
    void SetPaletteModified(bool value) { paletteModified_ = value; }

    // Whether Graphic shows the same picture: of the same class, and both empty or both saving
    // the same bytes.
    virtual bool Equals(const TGraphic& graphic) const;

    // A new, empty graphic of the same class.
    virtual std::unique_ptr<TGraphic> NewOfSameClass() const = 0;

    // Draws the graphic stretched into Rect of Canvas.
    virtual void Draw(TCanvas& canvas, const TRect& rect) const = 0;

    // Reads the graphic from Data, a handle of Format's kind (see ClipboardPlatform.h); without
    // one the clipboard's data for Format is taken. EInvalidGraphic "Unsupported clipboard
    // format" for a format the class does not read or data it cannot read.
    virtual void LoadFromClipboardFormat(unsigned format, void* data, void* palette);
    // A new handle holding the graphic in its clipboard format (Format 0 and no Data when there
    // is nothing to put); Palette is always set to none. The handle is the caller's until the
    // clipboard takes it. EInvalidGraphic where the class has no clipboard format.
    virtual void SaveToClipboardFormat(unsigned& format, void*& data, void*& palette) const;

    TGraphicNotifyEvent OnChange;

protected:
    TGraphic() = default;
    virtual void Changed();

private:
    bool transparent_ = false;
    bool modified_ = false;
    bool paletteModified_ = false;
};

class TBitmap;

class TPicture : public TPersistent {
public:
    TPicture();
    ~TPicture() override;
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;
    std::string ClassName() const override { return "TPicture"; }

    // The held graphic, nullptr when none.
    TGraphic* Graphic() const { return graphic_.get(); }
    // Replaces the held graphic with a copy of Value (nullptr clears).
    void SetGraphic(const TGraphic* value);
    // The held graphic as a bitmap; when it holds something else (or nothing), it is replaced
    // by a new empty bitmap first.
    TBitmap& Bitmap();

    int32_t Width() const { return graphic_ ? graphic_->Width() : 0; }
    int32_t Height() const { return graphic_ ? graphic_->Height() : 0; }

    // Loads a file by its extension through the registered formats. Raises EInvalidGraphic
    // "Unknown picture file extension (.ext)" for an unregistered extension.
    void LoadFromFile(const std::filesystem::path& path);
    void SaveToFile(const std::filesystem::path& path) const;

    void Assign(const TPersistent& source) override;

    // Registers a picture format: Extension without the dot (matched case-insensitively).
    using TGraphicFactory = std::function<std::unique_ptr<TGraphic>()>;
    static void RegisterFileFormat(const std::string& extension, const std::string& description,
                                   TGraphicFactory factory);
    static void UnregisterFileFormat(const std::string& extension);
    // A new graphic for Extension, nullptr when it is not registered.
    static std::unique_ptr<TGraphic> CreateForExtension(const std::string& extension);
    // An extension registered for graphics whose class is ClassName ("" when none).
    static std::string GraphicExtension(const std::string& className);

    // Registers the picture class that reads Format from the clipboard (bitmaps and enhanced
    // metafiles are registered from the start); the last registration of a format counts.
    static void RegisterClipboardFormat(const TClipboardFormat& format, TGraphicFactory factory);
    static void UnregisterClipboardFormat(const TClipboardFormat& format);
    static bool SupportsClipboardFormat(unsigned format);
    // A new graphic of the class registered for Format (EInvalidGraphic "Unsupported clipboard
    // format" when none) reads Data and becomes the held graphic.
    void LoadFromClipboardFormat(unsigned format, void* data, void* palette);
    // The held graphic's clipboard data (Format 0 and no Data when there is none).
    void SaveToClipboardFormat(unsigned& format, void*& data, void*& palette) const;

    TGraphicNotifyEvent OnChange;

protected:
    void AssignTo(TPersistent& dest) const override;

private:
    void Changed();
    void Take(std::unique_ptr<TGraphic> graphic);

    std::unique_ptr<TGraphic> graphic_;
};

}  // namespace mosaro
