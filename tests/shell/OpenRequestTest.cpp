// What a project may open through the system shell: web addresses and existing documents, never
// a program and never hidden; refused requests do nothing and say nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/Project.h"
#include "shell/OpenRequest.h"
#include "tests/shell/MainFormFixture.h"
#include "tests/shell/RecordingShellPlatform.h"
#include "tests/support/ScratchFolder.h"

namespace fs = std::filesystem;
using namespace mosaro;
using mosaro::testing::RecordingShellPlatform;
using mosaro::testing::ScopedShellPlatform;
using mosaro::testing::ScratchFolder;
using mosaro::testing::main_window::MainFormTest;

namespace {

bool RunsDocFiles(const fs::path& file) { return file.extension() == ".doc"; }

TEST(OpenRequestTest, WebAddressesOfTheThreeSchemesOpenAsTheyAre) {
    for (const std::string text : {"http://example.org/", "HTTPS://example.org/a?b=c", "mailto:someone@example.org"})
        EXPECT_EQ(SafeOpenTarget(text, RunsDocFiles), text) << text;
}

TEST(OpenRequestTest, OtherSchemesAndAddressesThatCouldSplitACommandLineAreRefused) {
    for (const std::string text :
         {"file:///c:/windows/system32/calc.exe", "javascript:alert(1)", "ms-settings:", "ftp://example.org/",
          "http://", "mailto:", "http://example.org/\" --flag", "http://example.org/ a", "http://ex\tample.org/",
          "https://example.org/\n", ""})
        EXPECT_FALSE(SafeOpenTarget(text, RunsDocFiles).has_value()) << text;
}

TEST(OpenRequestTest, OnlyExistingFilesThatAreNotProgramsOpenAsDocuments) {
    ScratchFolder dir("mosaro-open-");
    for (const char* name : {"notes.txt", "setup.exe", "SETUP.EXE", "run.bat", "script.vbs", "page.hta", "noext",
                             "report.doc", "link.lnk", "shortcut.url", "help.chm"})
        std::ofstream(dir / name) << "MZ";
    fs::create_directory(dir / "folder.txt");

    const auto target = [&](const std::string& name) { return SafeOpenTarget((dir / name).string(), RunsDocFiles); };
    ASSERT_TRUE(target("notes.txt").has_value());
    EXPECT_EQ(fs::path(*target("notes.txt")), dir / "notes.txt");
    // By type, by what the system would do with it (".doc" here), missing, a folder, a name the
    // system would read differently.
    for (const char* refused : {"setup.exe", "SETUP.EXE", "run.bat", "script.vbs", "page.hta", "noext", "report.doc",
                                "link.lnk", "shortcut.url", "help.chm", "missing.txt", "folder.txt", "notes.txt.",
                                "notes.txt ", "notes.txt:stream"})
        EXPECT_FALSE(target(refused).has_value()) << refused;
    EXPECT_FALSE(SafeOpenTarget("\\\\server\\share\\notes.txt", RunsDocFiles).has_value());
    EXPECT_FALSE(SafeOpenTarget("//server/share/notes.txt", RunsDocFiles).has_value());
}

TEST_F(MainFormTest, DocumentCodesOpenOnlyAddressesAndDocumentsAndRefuseSilently) {
    Create({WriteProject(0, 24).string()});
    std::ofstream(dir / "readme.txt") << "hello";
    std::ofstream(dir / "tool.exe") << "MZ";
    std::ofstream(dir / "tool.cmd") << "@echo";
    std::ofstream(dir / "letter.doc") << "doc";

    RecordingShellPlatform shell;
    shell.runByTheSystem = {".doc"};
    const std::size_t messages = dialogs.messages.size();
    {
        ScopedShellPlatform installed(shell);
        for (const int32_t code : {11, 17}) {
            const std::size_t opened = shell.opened.size();
            for (const std::string& text :
                 {(dir / "tool.exe").string(), (dir / "tool.cmd").string(), (dir / "letter.doc").string(),
                  (dir / "missing.txt").string(), std::string("file:///bin/sh"), std::string("calc")}) {
                TScriptParameter p;
                p.Add(2, static_cast<uint32_t>(text.size()), text.data());
                ScriptHandler(nullptr, code, p);
            }
            EXPECT_EQ(shell.opened.size(), opened) << code;
            for (const std::string& text : {std::string("https://example.org/"), (dir / "readme.txt").string()}) {
                TScriptParameter p;
                p.Add(2, static_cast<uint32_t>(text.size()), text.data());
                ScriptHandler(nullptr, code, p);
            }
        }
    }
    const std::vector<std::string> expected{"https://example.org/", (dir / "readme.txt").string(),
                                            "https://example.org/", (dir / "readme.txt").string()};
    EXPECT_EQ(shell.opened, expected);
    // Refusals say nothing.
    EXPECT_EQ(dialogs.messages.size(), messages);
}

}  // namespace
