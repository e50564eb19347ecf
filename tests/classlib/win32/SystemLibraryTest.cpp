// System DLLs load from the system directory only: a plain name found there loads, a name with a
// path in it is refused, and a DLL planted in the current folder (but missing from the system
// directory) never loads.
#include "classlib/win32/SystemLibrary.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

#include "classlib/ScopeExit.h"

namespace mosaro {
namespace {

std::wstring SystemDirectory() {
    wchar_t buffer[MAX_PATH + 1];
    const UINT n = GetSystemDirectoryW(buffer, MAX_PATH + 1);
    return std::wstring(buffer, n);
}

std::wstring ModulePath(HMODULE module) {
    wchar_t buffer[MAX_PATH + 1];
    const DWORD n = GetModuleFileNameW(module, buffer, MAX_PATH + 1);
    return std::wstring(buffer, n);
}

TEST(SystemLibrary, APlainNameLoadsFromTheSystemDirectory) {
    EXPECT_EQ(SystemLibraryPath(L"msimg32.dll"), SystemDirectory() + L"\\msimg32.dll");
    HMODULE module = LoadSystemLibrary(L"msimg32.dll");
    ASSERT_NE(module, nullptr);
    const ScopeExit release([module] { FreeLibrary(module); });
    EXPECT_NE(GetProcAddress(module, "AlphaBlend"), nullptr);
    const std::filesystem::path loaded = ModulePath(module);
    EXPECT_TRUE(std::filesystem::equivalent(loaded.parent_path(), SystemDirectory())) << loaded.string();
}

TEST(SystemLibrary, NamesWithAPathAreRefused) {
    const std::wstring system = SystemDirectory();
    const std::wstring names[] = {L"",
                                  L"..\\msimg32.dll",
                                  L"sub/msimg32.dll",
                                  system + L"\\msimg32.dll",
                                  system.substr(0, 2) + L"msimg32.dll"};
    for (const std::wstring& name : names) {
        EXPECT_EQ(SystemLibraryPath(name.c_str()), L"") << std::filesystem::path(name).string();
        EXPECT_EQ(LoadSystemLibrary(name.c_str()), nullptr) << std::filesystem::path(name).string();
    }
    EXPECT_EQ(LoadSystemLibrary(nullptr), nullptr);
}

// A copy of a system DLL under a name the system directory does not hold, in the current folder:
// the loader's ordinary search finds it there, the system-directory load does not.
TEST(SystemLibrary, ADllPlantedInTheCurrentFolderIsNotLoaded) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "mosaro-planted-dll";
    std::filesystem::create_directories(folder);
    const std::wstring name = L"mosaroplanted.dll";
    std::filesystem::copy_file(SystemLibraryPath(L"msimg32.dll"), folder / name,
                               std::filesystem::copy_options::overwrite_existing);
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    const ScopeExit restore([&] {
        std::filesystem::current_path(before);
        std::filesystem::remove_all(folder);
    });

    HMODULE planted = LoadLibraryW(name.c_str());
    ASSERT_NE(planted, nullptr) << "the fixture must be loadable by a bare name";
    FreeLibrary(planted);
    EXPECT_EQ(LoadSystemLibrary(name.c_str()), nullptr);
}

}  // namespace
}  // namespace mosaro
