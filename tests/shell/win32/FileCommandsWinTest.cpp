// Building a stand-alone game from this test program, which carries the game's icon as the game
// does; names too long for the system typed into the real save dialog.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "classlib/Application.h"
#include "classlib/AtomicFile.h"
#include "classlib/Streams.h"
#include "classlib/win32/WindowHandle.h"
#include "data/AppendedData.h"
#include "data/ExeIcon.h"
#include "data/ExtImages.h"
#include "data/Project.h"
#include "shell/FormShellDialogs.h"
#include "shell/MainForm.h"
#include "tests/shell/FileCommandsFixture.h"
#include "tests/support/win32/SystemInput.h"
#include "tests/support/win32/TimedSteps.h"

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

// Checks, as the built game is put in place, what the player sees meanwhile.
class WatchingFileReplace final : public IFileReplace {
public:
    explicit WatchingFileReplace(std::function<void()> watch)
        : watch_(std::move(watch)), previous_(SetFileReplace(this)) {}
    ~WatchingFileReplace() override { SetFileReplace(previous_); }
    std::unique_ptr<IReplacementFile> CreateNew(const fs::path& path, bool& nameTaken, std::string& reason) override {
        return Next().CreateNew(path, nameTaken, reason);
    }
    bool MoveReplacing(const fs::path& from, const fs::path& to, std::string& reason) override {
        watch_();
        return Next().MoveReplacing(from, to, reason);
    }
    void Remove(const fs::path& path) override { Next().Remove(path); }

private:
    IFileReplace& Next() { return previous_ ? *previous_ : HeadlessFileReplace(); }
    std::function<void()> watch_;
    IFileReplace* previous_;
};

// While the game is written no message is handled: the window must show the game, not what the
// dialogs left on it, and the pointer must show the wait.
TEST_F(FileCommandsTest, WhileAGameIsBuiltTheWindowShowsTheGameAndThePointerTheWait) {
    Create(ThisProgram());
    form->Show();
    Application().ProcessMessages();
    const fs::path picture = dir / "extra.jpg";
    WriteBytes(picture, TestJpeg(200, 150));
    const fs::path built = dir / "built.exe";
    // The dialogs answer the picture, then the game's name, and go as a system dialog goes: what
    // they covered waits to be painted.
    std::deque<fs::path> answers{picture, built};
    const ScopedFileDialogHandler coveringDialogs([&](TOpenDialog& d) {
        RedrawWindow(ControlHandle(*form), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        if (answers.empty()) return false;
        d.FileName = answers.front().string();
        answers.pop_front();
        return true;
    });
    bool watched = false;
    const WatchingFileReplace watch([&] {
        watched = true;
        RECT waiting{};
        EXPECT_FALSE(GetUpdateRect(ControlHandle(*form), &waiting, FALSE));
        EXPECT_FALSE(GetUpdateRect(ControlHandle(*form->Image321), &waiting, FALSE));
        EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_WAIT)));
    });
    Run(22);
    EXPECT_TRUE(watched);
    EXPECT_TRUE(fs::exists(built));
    EXPECT_EQ(dialogs.messages.back(), "Information: " + built.string() + " is created successfuly.");
    // The busy pointer has gone with the work.
    EXPECT_NE(GetCursor(), LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_WAIT)));
}

// The thread's visible top-level dialog window with Caption (a system dialog), or nil.
HWND FindDialog(const std::wstring& caption) {
    struct Search {
        const std::wstring& caption;
        HWND found = nullptr;
    } search{caption};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND wnd, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            wchar_t cls[32] = {}, text[128] = {};
            GetClassNameW(wnd, cls, 32);
            GetWindowTextW(wnd, text, 128);
            if (!IsWindowVisible(wnd) || std::wstring(cls) != L"#32770" || s.caption != text) return TRUE;
            s.found = wnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The save dialog's name field: the edit box inside its name combo box.
HWND NameField(HWND dialog) {
    HWND combo = GetDlgItem(dialog, 0x47C);
    HWND edit = combo ? reinterpret_cast<HWND>(SendMessageW(combo, WM_USER + 7, 0, 0)) : nullptr;
    return edit ? edit : GetDlgItem(dialog, 0x480);
}

// The texts of a window's static children, one after the other.
std::wstring StaticTexts(HWND wnd) {
    std::wstring all;
    for (HWND child = GetWindow(wnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t cls[32] = {}, text[256] = {};
        GetClassNameW(child, cls, 32);
        if (std::wstring(cls) != L"Static") continue;
        GetWindowTextW(child, text, 256);
        all += text;
    }
    return all;
}

std::wstring Repeat(wchar_t c, std::size_t n) { return std::wstring(n, c); }

// The system's save dialog builds the full name in a buffer of MAX_PATH characters: a longer
// name typed and confirmed with Enter would end the game. Such a name is refused with a message,
// the dialog stays open for another name or for Esc, and the game goes on.
TEST_F(FileCommandsTest, ANameTooLongForTheSystemIsRefusedAndTheGameGoesOn) {
    Create();
    ASSERT_FALSE(Board().GamePaused());
    const fs::path saved = dir / "short.msr";
    const struct Case {
        const char* name;
        std::wstring typed;  // typed into the name field, then Enter
        bool saveShortName;  // afterwards a short name is saved, else the dialog is cancelled
    } cases[] = {
        {"a folder and 300 characters", dir.path().wstring() + L"\\" + Repeat(L'a', 300) + L".msr", false},
        {"250 characters in the dialog's folder", Repeat(L'b', 250), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND dialog = nullptr, box = nullptr;
        int fieldLength = -1;
        std::wstring refusal;
        TTimedSteps steps(800, [&] {
            if (box) PostMessageW(box, WM_COMMAND, IDOK, 0);
            if (dialog) PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        const std::size_t expected = std::min<std::size_t>(c.typed.size(), MAX_PATH - 1);
        steps.Start({
            [&] {
                dialog = FindDialog(L"Save Mosaro Data");
                if (!dialog || !NameField(dialog)) return false;
                SetForegroundWindow(dialog);
                SetFocus(NameField(dialog));
                SetWindowTextW(NameField(dialog), L"");
                TypeText(c.typed);
                return true;
            },
            [&] {
                // Every key has arrived: the field holds what it takes of them.
                fieldLength = GetWindowTextLengthW(NameField(dialog));
                if (static_cast<std::size_t>(fieldLength) < expected) return false;
                Key(VK_RETURN, false);
                Key(VK_RETURN, true);
                return true;
            },
            [&] {
                box = GetLastActivePopup(dialog);
                if (!box || box == dialog || !IsWindowVisible(box)) return false;
                refusal = StaticTexts(box);
                Key(VK_RETURN, false);
                Key(VK_RETURN, true);
                return true;
            },
            [&] {
                if (IsWindow(box) && IsWindowVisible(box)) return false;
                box = nullptr;
                if (!IsWindowVisible(dialog)) return false;
                if (c.saveShortName) {
                    SetWindowTextW(NameField(dialog), saved.wstring().c_str());
                    Key(VK_RETURN, false);
                    Key(VK_RETURN, true);
                } else {
                    Key(VK_ESCAPE, false);
                    Key(VK_ESCAPE, true);
                }
                return true;
            },
        });
        const std::size_t messages = dialogs.messages.size();
        Run(2);
        steps.Stop();
        // The name field takes no more than a path holds; the refusal says why.
        EXPECT_EQ(static_cast<std::size_t>(fieldLength), expected);
        EXPECT_NE(refusal.find(L"too long"), std::wstring::npos) << std::string(refusal.begin(), refusal.end());
        if (c.saveShortName) {
            ASSERT_EQ(dialogs.messages.size(), messages + 1);
            EXPECT_EQ(dialogs.messages.back(), "Information: Game is successfully saved into file " + saved.string());
            EXPECT_TRUE(fs::exists(saved));
        } else {
            EXPECT_EQ(dialogs.messages.size(), messages);
        }
        EXPECT_FALSE(Board().GamePaused());
    }
}

// A game built by the build command, then damaged (its project trailer's length one more than
// the project), and started without an argument: the player is told which file does not hold a
// valid project, in the system's message box, and the window opens without a game.
TEST_F(FileCommandsTest, ABuiltGameWithADamagedTrailerTellsThePlayerWhenStarted) {
    Create(ThisProgram());
    const fs::path picture = dir / "extra.jpg";
    WriteBytes(picture, TestJpeg(200, 150));
    const fs::path built = dir / "built.exe";
    AnswerFiles({{picture.string()}, {built.string()}});
    Run(22);
    ASSERT_TRUE(fs::exists(built));
    form.reset();

    // The tail: the project, its trailer {L, S, 250577}, the extra block and its trailer {B, 100100}.
    std::vector<uint8_t> bytes = ReadFileBytes(built);
    const auto u32At = [&bytes](std::size_t at) {
        return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
               static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
    };
    const std::size_t trailerEnd = bytes.size() - 8 - u32At(bytes.size() - 8);
    ASSERT_EQ(u32At(trailerEnd - 4), 250577u);
    const uint32_t length = u32At(trailerEnd - 12) + 1;
    for (int i = 0; i < 4; ++i) bytes[trailerEnd - 12 + static_cast<std::size_t>(i)] = static_cast<uint8_t>(length >> (8 * i));
    const fs::path damaged = dir / "damaged.exe";
    WriteBytes(damaged, bytes);

    // The game starts under the program's own title.
    Application().SetTitle("Vandrelok Mosaro");
    TFormShellDialogs shown;
    std::wstring text;
    TTimedSteps steps(800, [] {
        // Whatever box did show goes, so that the test ends.
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND wnd, LPARAM) -> BOOL {
                wchar_t cls[32] = {};
                GetClassNameW(wnd, cls, 32);
                if (IsWindowVisible(wnd) && std::wstring(cls) == L"#32770") PostMessageW(wnd, WM_COMMAND, IDOK, 0);
                return TRUE;
            },
            0);
    });
    steps.Start({[&] {
        HWND box = FindDialog(L"Vandrelok Mosaro");
        if (!box) return false;
        text = StaticTexts(box);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        return true;
    }});
    int terminates = 0;
    form = std::make_unique<TfrmMain>(damaged, std::vector<std::string>{}, shown);
    form->OnTerminate = [&terminates] { ++terminates; };
    form->FormCreate();
    steps.Stop();
    const std::string expected = damaged.string() + "\r\n\r\nProject doesn't contain valid data.";
    EXPECT_EQ(text, std::wstring(expected.begin(), expected.end()));
    EXPECT_EQ(terminates, 0);
    EXPECT_FALSE(form->Project);
    EXPECT_FALSE(form->Game.Board);
    EXPECT_TRUE(IsWindowVisible(ControlHandle(*form)));
}

}  // namespace
