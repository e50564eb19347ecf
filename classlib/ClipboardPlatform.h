// What the clipboard (classlib/Clipboard.h) needs of the platform: format names, opening and
// closing, the formats held and their data handles, and the handles themselves (memory blocks,
// bitmaps, enhanced metafiles) made from and read into the class library's values.
//
// Windows: TWindowsClipboardPlatform (win32/), installed by InstallClasslibWindowsPlatform: the
// system's clipboard, global memory blocks, bitmap and metafile handles. Headless:
// HeadlessClipboardPlatform(), in use until a program installs another: a clipboard of this
// process only, kept in memory, whose handles are objects of its own.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace mosaro {

class TBitmap;

// The standard formats the class library uses (the platform's numbers for them).
inline constexpr unsigned cfBitmap = 2;
inline constexpr unsigned cfEnhMetafile = 14;
// Not a format of its own: HasFormat answers it for any format a picture class reads.
inline constexpr unsigned cfPicture = 0xFFFD;

class IClipboardPlatform {
public:
    virtual ~IClipboardPlatform() = default;

    // The number of the format named Name: the same number for the same name every time, 0 when
    // it cannot be registered.
    virtual unsigned RegisterFormat(const std::string& name) = 0;

    // Opens the clipboard for this program (false when another holds it) and closes it again.
    virtual bool Open() = 0;
    virtual void Close() = 0;
    // While open: empties the clipboard; the formats it holds, in the order they were set; the
    // data handle of Format (nullptr when none; the clipboard keeps it); and Handle set as the
    // data of Format (true when the clipboard took it, false leaves it with the caller).
    virtual bool Clear() = 0;
    virtual std::vector<unsigned> Formats() = 0;
    virtual void* GetData(unsigned format) = 0;
    virtual bool SetData(unsigned format, void* handle) = 0;
    // Whether the clipboard holds Format (open or not).
    virtual bool HasFormat(unsigned format) = 0;

    // A new memory block holding Bytes; the bytes of one (false when Block is not one).
    virtual void* NewBlock(std::span<const uint8_t> bytes) = 0;
    virtual bool BlockBytes(void* block, std::vector<uint8_t>& bytes) = 0;
    // A new bitmap handle holding a copy of Bitmap's pixels; the pixels of one (false when Handle
    // is not one).
    virtual void* NewBitmapHandle(const TBitmap& bitmap) = 0;
    virtual bool BitmapFromHandle(void* handle, TBitmap& bitmap) = 0;
    // A new enhanced-metafile handle from a metafile's bytes; the bytes of one.
    virtual void* NewMetafileHandle(std::span<const uint8_t> bytes) = 0;
    virtual bool MetafileBytes(void* handle, std::vector<uint8_t>& bytes) = 0;
    // Frees a handle made here for Format (cfBitmap: a bitmap, cfEnhMetafile: a metafile, any
    // other: a block) that the clipboard did not take.
    virtual void FreeData(unsigned format, void* handle) = 0;
};

IClipboardPlatform& ClipboardPlatform();
// Installs Platform (nullptr: the headless one) and returns the one it replaces. The formats
// registered by name so far (TClipboardFormat) are registered with it at once.
IClipboardPlatform* SetClipboardPlatform(IClipboardPlatform* platform);
IClipboardPlatform& HeadlessClipboardPlatform();


// A clipboard format: a standard one by its number, or one registered by name when it is made
// (usually when its unit starts). Its number is the installed platform's for it.
class TClipboardFormat {
public:
    explicit TClipboardFormat(unsigned standard) : standard_(standard) {}
    explicit TClipboardFormat(std::string name);

    unsigned Id() const;
    const std::string& Name() const { return name_; }

private:
    unsigned standard_ = 0;
    std::string name_;
};

}  // namespace mosaro
