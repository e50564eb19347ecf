// System DLLs bound at run time come from the system directory only: a built game is run from
// download folders, where a DLL of the same name planted beside it (or in the current folder)
// must never load.
#pragma once

#include <windows.h>

#include <string>

namespace mosaro {

// The full path of Name in the system directory; empty when Name is not a plain file name (empty,
// or holding a path separator or a drive colon) or the system directory cannot be read.
std::wstring SystemLibraryPath(const wchar_t* name);

// Loads the plain file name Name from the system directory (through the loader's system-directory
// search, or by its full path on systems whose loader lacks that search), without the loader's
// error boxes. Null for a name that is not a plain file name or a DLL the system directory does not
// hold. The caller frees a module it got with FreeLibrary.
HMODULE LoadSystemLibrary(const wchar_t* name);

}  // namespace mosaro
