// Built games from a real executable: this test program (which carries a 32 x 32 icon) is the
// template. The built copy must still run, and Windows' own loader must see the new icon.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "classlib/Bitmap.h"
#include "classlib/Streams.h"
#include "classlib/win32/GdiHandle.h"
#include "data/AppendedData.h"
#include "data/ExeBuilder.h"
#include "data/ExeIcon.h"
#include "data/ExtImages.h"
#include "data/Project.h"
#include "tests/support/ScratchFolder.h"

namespace mosaro {
namespace {

namespace fs = std::filesystem;

fs::path ThisProgram() {
    wchar_t path[MAX_PATH * 2];
    const DWORD n = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
    return fs::path(std::wstring(path, n));
}

// The colour (0xRRGGBB) in the middle of icon 1 of the file, as the system's loader reads it.
uint32_t IconCentre(const fs::path& file) {
    HMODULE module = LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module) return 0xFFFFFFFF;
    HICON icon = static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(1), IMAGE_ICON, 32, 32, 0));
    uint32_t colour = 0xFFFFFFFF;
    if (icon) {
        ICONINFO info{};
        if (GetIconInfo(icon, &info)) {
            BITMAPINFO bi{};
            bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
            bi.bmiHeader.biWidth = 32;
            bi.bmiHeader.biHeight = -32;
            bi.bmiHeader.biPlanes = 1;
            bi.bmiHeader.biBitCount = 32;
            uint32_t pixels[32 * 32] = {};
            const TGdiBitmap colourBits(info.hbmColor), maskBits(info.hbmMask);
            const TWindowDC dc(nullptr, GetDC(nullptr));
            if (GetDIBits(dc.Get(), colourBits.Get(), 0, 32, pixels, &bi, DIB_RGB_COLORS) == 32)
                colour = pixels[16 * 32 + 16] & 0xFFFFFF;
        }
        DestroyIcon(icon);
    }
    FreeLibrary(module);
    return colour;
}

DWORD RunToEnd(const fs::path& program, const std::wstring& arguments) {
    std::wstring line = L"\"" + program.wstring() + L"\" " + arguments;
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi))
        return 0xFFFFFFFF;
    DWORD code = 0xFFFFFFFE;
    if (WaitForSingleObject(pi.hProcess, 120000) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code;
}

TEST(ExeBuildWindows, BuiltCopyOfAProgramRunsAndShowsTheProjectIcon) {
    const testing::ScratchFolder dir("mosaro-exebuild-windows-");
    const fs::path self = ThisProgram();
    ASSERT_EQ(IconCentre(self), 0x0000FFu);  // blue, as the test program was built

    TMosaroProject2 project;
    project.Title = "Built";
    project.Icon.LoadFromFile(fs::path(MOSARO_FIXTURES_DIR) / "data" / "red32.ico");
    TBitmap picture;
    picture.SetPixelFormat(pf24bit);
    picture.SetSize(4, 4);
    picture.SaveToFile(dir / "p.bmp");
    TMemoryStream projectStream(project.SaveToBytes());

    const fs::path built = dir / "built.exe";
    ASSERT_TRUE(BuildStandaloneExe(projectStream, project, {dir / "p.bmp"}, built, self));
    EXPECT_THROW(BuildStandaloneExe(projectStream, project, {}, self, self), EFCreateError);

    // The tree of the built file: the image format of this build, icon 1 of the icon's size.
    const std::vector<uint8_t> bytes = ReadFileBytes(built);
    const TResTree tree = ReadResourceTree(bytes, built.string());
    EXPECT_EQ(tree.Section.Pe32Plus, sizeof(void*) == 8);
    const TResData* leaf = FindIconLeaf(tree, 1);
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->Size, 4264u);
    EXPECT_EQ(IconCentre(built), 0xFF0000u);  // red now

    TMemoryStream projectBack, extra;
    ASSERT_TRUE(ReadAppendedData(built, projectBack, extra));
    EXPECT_EQ(projectBack.Data(), projectStream.Data());
    TExtMosaroImages images;
    images.LoadFromStream(extra);
    EXPECT_EQ(images.Count(), 1);

    // The appended blocks do not disturb the program itself.
    EXPECT_EQ(RunToEnd(built, L"--gtest_list_tests"), 0u);
}

}  // namespace
}  // namespace mosaro
