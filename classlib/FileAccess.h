// How file streams reach files: opening a path, 64-bit positions and resizing an open file.
//
// Windows: TWindowsFileAccess (win32/), installed by InstallClasslibWindowsPlatform: wide paths and
// the C runtime's 64-bit calls. Headless: HeadlessFileAccess(), standard C and C++ calls only
// (narrow paths; positions as far as a long reaches), in use until a program installs another.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace mosaro {

class IFileAccess {
public:
    virtual ~IFileAccess() = default;
    // Opens Path with a C mode ("rb", "r+b", "w+b"); nullptr when it cannot. Other programs may
    // still read a file opened this way.
    virtual std::FILE* Open(const std::filesystem::path& path, const char* mode) = 0;
    // Moves the position (Whence: SEEK_SET, SEEK_CUR or SEEK_END); false when it cannot.
    virtual bool Seek(std::FILE* file, int64_t offset, int whence) = 0;
    // The position from the start, -1 when unknown.
    virtual int64_t Tell(std::FILE* file) = 0;
    // Cuts or extends File, open at Path with its buffers written, to Size bytes; false when it
    // cannot.
    virtual bool Resize(std::FILE* file, const std::filesystem::path& path, int64_t size) = 0;
};

IFileAccess& FileAccess();
// Installs Access (nullptr: the headless one) and returns the one it replaces. A stream keeps the
// access it was opened with.
IFileAccess* SetFileAccess(IFileAccess* access);
IFileAccess& HeadlessFileAccess();

}  // namespace mosaro
