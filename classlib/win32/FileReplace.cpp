#include <windows.h>

#include "classlib/win32/WindowsPlatform.h"

namespace mosaro {

bool TWindowsFileReplace::MoveReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace mosaro
