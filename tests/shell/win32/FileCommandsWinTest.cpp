// Building a stand-alone game from this test program, which carries the game's icon as the game
// does.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "classlib/Streams.h"
#include "data/AppendedData.h"
#include "data/ExeIcon.h"
#include "data/ExtImages.h"
#include "data/Project.h"
#include "shell/MainForm.h"
#include "tests/shell/FileCommandsFixture.h"

namespace fs = std::filesystem;
using namespace mosaro;
using namespace mosaro::testing;
using namespace mosaro::testing::file_commands;

namespace {

fs::path ThisProgram() {
    wchar_t path[MAX_PATH * 2];
    const DWORD n = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
    return fs::path(std::wstring(path, n));
}

TEST_F(FileCommandsTest, AGameIsBuiltFromTheProgramWithTheProjectAndItsIcon) {
    // This test program carries the game's icon and serves as the template.
    const fs::path program = ThisProgram();
    Create(program);
    TFileStream icon(fs::path(MOSARO_FIXTURES_DIR) / "data" / "red32.ico", fmOpenRead);
    form->Project->Icon.LoadFromStream(icon);
    const fs::path picture = dir / "extra.jpg";
    WriteBytes(picture, TestJpeg(200, 150));
    const fs::path built = dir / "built.exe";
    AnswerFiles({{picture.string()}, {built.string()}});
    Run(22);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], "Open Image | Windows Bitmap (*.bmp)|*.bmp|JPEG Image (*.jpg)|*.jpg|GIF Image (*.gif)|*.gif");
    EXPECT_EQ(asked[1], "Save Executable Output As | Windows Executable (*.exe)|*.exe");
    EXPECT_FALSE(pausedWhileAsked[0]);  // building does not pause the game
    EXPECT_EQ(dialogs.messages.back(), "Information: " + built.string() + " is created successfuly.");
    EXPECT_FALSE(Board().GamePaused());

    TMemoryStream projectStream, extraStream;
    ASSERT_TRUE(ReadAppendedData(built, projectStream, extraStream));
    TMosaroProject2 project;
    project.LoadFromStream(projectStream);
    EXPECT_EQ(project.Title, "Saved Puzzle");
    TExtMosaroImages extra;
    extraStream.SetPosition(0);
    extra.LoadFromStream(extraStream);
    EXPECT_EQ(extra.Count(), 1);

    // Icon 1 of the built game is the project's icon image.
    const std::vector<uint8_t> file = ReadFileBytes(built);
    const TResTree tree = ReadResourceTree(file, built.string());
    const TResData* leaf = FindIconLeaf(tree, 1);
    ASSERT_NE(leaf, nullptr);
    const std::vector<uint8_t>& ico = form->Project->Icon.Bytes();
    uint32_t imageOffset = 0;
    ASSERT_TRUE(FindIconImage(ico, leaf->Size, imageOffset));
    const uint64_t at = uint64_t{leaf->OffsetToData} - tree.Section.VirtualAddress + tree.Section.PointerToRawData;
    ASSERT_LE(at + leaf->Size, file.size());
    EXPECT_TRUE(std::equal(ico.begin() + imageOffset, ico.begin() + imageOffset + leaf->Size,
                           file.begin() + static_cast<std::ptrdiff_t>(at)));

    // The program itself is never the output.
    const auto size = fs::file_size(program);
    AnswerFiles({{picture.string()}, {program.string()}});
    EXPECT_THROW(Run(22), EFCreateError);
    EXPECT_EQ(fs::file_size(program), size);
}

}  // namespace
