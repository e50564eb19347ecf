// TClipboard: the clipboard as the class library shows it, over the platform's clipboard
// (classlib/ClipboardPlatform.h). Pictures go on it through their graphic's clipboard format
// (TGraphic::SaveToClipboardFormat) and come off it into a TPicture through the formats picture
// classes registered (TPicture::RegisterClipboardFormat) or into a TBitmap; any other data is a
// custom format's bytes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "classlib/ClipboardPlatform.h"
#include "classlib/Exceptions.h"
#include "classlib/Persistent.h"

namespace mosaro {

MOSARO_EXCEPTION(EClipboardException, Exception);

inline constexpr const char* kCannotOpenClipboard = "Cannot open clipboard";

class TClipboard : public TPersistent {
public:
    TClipboard() = default;
    TClipboard(const TClipboard&) = delete;
    TClipboard& operator=(const TClipboard&) = delete;
    std::string ClassName() const override { return "TClipboard"; }

    // Opening nests: only the first Open opens the platform's clipboard (EClipboardException
    // "Cannot open clipboard" when another program holds it) and only the last Close closes it.
    // Every other member opens around its own work.
    void Open() const;
    void Close() const;
    bool IsOpen() const { return openCount_ > 0; }
    // Empties the clipboard.
    void Clear();

    // Whether the clipboard holds Format; cfPicture: any format a registered picture class reads.
    bool HasFormat(unsigned format) const;
    // The formats held, in the order they were set.
    int FormatCount() const;
    unsigned Formats(int index) const;

    // The data handle of Format (nullptr when none); the clipboard keeps it.
    void* GetAsHandle(unsigned format) const;
    // Sets Handle as the data of Format; the first data set while the clipboard is open empties
    // it first. True when the clipboard took the handle; otherwise it stays the caller's.
    bool SetAsHandle(unsigned format, void* handle);

    // The bytes of a custom format's data (false when the clipboard holds none).
    bool GetBuffer(unsigned format, std::vector<uint8_t>& bytes) const;
    // Puts Bytes on the clipboard as the data of Format; false when nothing could be set (nothing
    // is left behind then).
    bool SetBuffer(unsigned format, std::span<const uint8_t> bytes);

    // A graphic or a picture goes on the clipboard in its graphic's format (EInvalidGraphic from
    // graphics that have none); anything else: the conversion error.
    void Assign(const TPersistent& source) override;

protected:
    // A TPicture takes the first format a registered picture class reads (EInvalidGraphic
    // "Unsupported clipboard format" when there is none), a TBitmap the bitmap; anything else:
    // the conversion error.
    void AssignTo(TPersistent& dest) const override;

private:
    // The first data set in an open session empties the clipboard.
    void Adding();

    mutable int openCount_ = 0;
    mutable bool emptied_ = false;
};

// The program's clipboard.
TClipboard& Clipboard();

}  // namespace mosaro
