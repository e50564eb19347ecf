// Windows directory, temporary directory and temporary file names (Windows builds only); the
// media players write the music they play through MCI to such files.
#pragma once

#include <string>

#include "classlib/Exceptions.h"

namespace mosaro {

// Raised with the operating system's text for the error.
MOSARO_EXCEPTION(EOSError, Exception);

// The Windows directory.
std::string GetWindowsDir();
// The system temporary path when it exists or can be made; otherwise the first of
// <Windows directory>\TEMP, <drive>\TEMP and <drive>\TMP that exists or can be made.
std::string GetTempDir();
// Creates a new, empty, uniquely named file with prefix "pzz" in GetTempDir and returns its name.
std::string MakeTempFileName();

}  // namespace mosaro
