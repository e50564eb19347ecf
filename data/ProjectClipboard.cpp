// A project on the clipboard: its stream under the "VandrelokPRJX" format, registered when the
// unit starts.
#include <vector>

#include "classlib/Clipboard.h"
#include "classlib/ScopeExit.h"
#include "data/Project.h"

namespace mosaro {

namespace {

const TClipboardFormat projectFormat("VandrelokPRJX");

[[noreturn]] void CopyFailed() { throw EExecDataError(kProjectClipboardError); }

}  // namespace

unsigned TMosaroProject2::ClipboardFormat() { return projectFormat.Id(); }

void TMosaroProject2::CopyToClipboard(TClipboard& clipboard) const {
    // Writing a project refreshes its preview and stored layouts, as every save does.
    const std::vector<uint8_t> bytes = const_cast<TMosaroProject2*>(this)->SaveToBytes();
    try {
        clipboard.Open();
    } catch (const EClipboardException&) {
        CopyFailed();
    }
    const ScopeExit close([&] { clipboard.Close(); });
    clipboard.Clear();
    if (!clipboard.SetBuffer(ClipboardFormat(), bytes)) CopyFailed();
}

bool TMosaroProject2::PasteFromClipboard(const TClipboard& clipboard) {
    if (!clipboard.HasFormat(ClipboardFormat())) return false;
    std::vector<uint8_t> bytes;
    if (!clipboard.GetBuffer(ClipboardFormat(), bytes)) return false;
    // The clipboard is closed again before the bytes, which any program may have put there, are read.
    ReplaceFromBytes(bytes);
    return true;
}

}  // namespace mosaro
