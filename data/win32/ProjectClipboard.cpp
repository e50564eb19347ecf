/*
 * Copies a project to the Windows clipboard and pastes one back, as the raw bytes of the project's
 * stream under a format registered once per process. Copying serialises the project before opening
 * the clipboard, then fills a movable global block and hands it over. Pasting copies the block's
 * bytes out and closes the clipboard before the project replaces itself from them.
 */
#include "data/win32/ProjectClipboard.h"

#include <windows.h>

#include <cstring>
#include <vector>

#include "classlib/ScopeExit.h"
#include "classlib/win32/WindowHandle.h"
#include "data/Project.h"

namespace mosaro {
namespace {

[[noreturn]] void CopyFailed() { throw EExecDataError(kProjectClipboardError); }

}  // namespace

unsigned ProjectClipboardFormat() {
    // As a static local it is registered on the first call only, and later calls return the same
    // format number.
    static const unsigned format = RegisterClipboardFormatA("VandrelokPRJX");
    return format;
}

void CopyProjectToClipboard(TMosaroProject2& project) {
    const std::vector<uint8_t> bytes = project.SaveToBytes();
    if (!OpenClipboard(UtilityWindow())) CopyFailed();
    const ScopeExit close([] { CloseClipboard(); });
    // Until SetClipboardData succeeds the block is still this process's, which is why each failure
    // below frees it.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, bytes.size());
    if (!block) CopyFailed();
    void* target = GlobalLock(block);
    if (!target) {
        GlobalFree(block);
        CopyFailed();
    }
    std::memcpy(target, bytes.data(), bytes.size());
    GlobalUnlock(block);
    // Once the clipboard has taken the block it belongs to the system.
    if (!EmptyClipboard() || !SetClipboardData(ProjectClipboardFormat(), block)) {
        GlobalFree(block);
        CopyFailed();
    }
}

bool PasteProjectFromClipboard(TMosaroProject2& project) {
    if (!IsClipboardFormatAvailable(ProjectClipboardFormat())) return false;
    std::vector<uint8_t> bytes;
    {
        if (!OpenClipboard(UtilityWindow())) return false;
        const ScopeExit close([] { CloseClipboard(); });
        HANDLE block = GetClipboardData(ProjectClipboardFormat());
        if (!block) return false;
        const void* source = GlobalLock(block);
        if (!source) return false;
        const auto* first = static_cast<const uint8_t*>(source);
        bytes.assign(first, first + GlobalSize(block));
        GlobalUnlock(block);
    }
    // The clipboard is closed again before the bytes, which any program may have put there, are read.
    project.ReplaceFromBytes(bytes);
    return true;
}

}  // namespace mosaro
