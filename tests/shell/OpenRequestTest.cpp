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
#include "tests/support/ScopedInstall.h"
#include "tests/support/ScratchFolder.h"

namespace fs = std::filesystem;
using namespace mosaro;
using mosaro::testing::RecordingShellPlatform;
using mosaro::testing::ScopedInstall;
using mosaro::testing::ScratchFolder;
using mosaro::testing::main_window::MainFormTest;

namespace {

// Passed to SafeOpenTarget as the rule for which files the system would run rather than show.
// Counting ".doc" here is why report.doc is refused below, even though IsDocumentType accepts it.
bool RunsDocFiles(const fs::path& file) { return file.extension() == ".doc"; }

// http, https and mailto are matched without regard to case, as "HTTPS" shows. An accepted address
// comes back character for character, not rewritten.
TEST(OpenRequestTest, WebAddressesOfTheThreeSchemesOpenAsTheyAre) {
    for (const std::string text : {"http://example.org/", "HTTPS://example.org/a?b=c", "mailto:someone@example.org"})
        EXPECT_EQ(SafeOpenTarget(text, RunsDocFiles), text) << text;
}

// A scheme with nothing after it, a quote, a space, a tab, a trailing newline and the empty string
// are all refused, just like unlisted schemes.
TEST(OpenRequestTest, OtherSchemesAndAddressesThatCouldSplitACommandLineAreRefused) {
    for (const std::string text :
         {"file:///c:/windows/system32/calc.exe", "javascript:alert(1)", "ms-settings:", "ftp://example.org/",
          "http://", "mailto:", "http://example.org/\" --flag", "http://example.org/ a", "http://ex\tample.org/",
          "https://example.org/\n", ""})
        EXPECT_FALSE(SafeOpenTarget(text, RunsDocFiles).has_value()) << text;
}

// The type is judged by the name alone, from its last extension and without regard to case. So
// "archive.tar.txt" passes, while "readme.txt.exe", a bare ".txt", "trailing." and "noext" fail.
TEST(OpenRequestTest, OnlyKnownDocumentTypesAreDocuments) {
    for (const char* name : {"page.htm", "page.HTML", "notes.txt", "letter.rtf", "table.csv", "manual.pdf", "pic.bmp",
                             "pic.JPG", "pic.jpeg", "pic.gif", "pic.png", "pic.tif", "pic.ico", "tune.wav", "tune.mid",
                             "tune.mp3", "tune.wma", "tune.ogg", "clip.avi", "clip.mpg", "clip.mp4", "clip.wmv",
                             "report.doc", "report.docx", "sheet.xls", "sheet.xlsx", "slides.ppt", "slides.pptx",
                             "text.odt", "archive.tar.txt"})
        EXPECT_TRUE(IsDocumentType(name)) << name;
    // Programs, scripts, installers, disk images, shortcuts and anything unknown, including the
    // types an interpreter or installer may own on some machine.
    for (const char* name :
         {"setup.exe", "run.com", "run.bat", "run.cmd", "saver.scr", "app.pif", "link.lnk", "s.vbs", "s.vbe", "s.js",
          "s.jse", "s.wsf", "s.wsh", "s.ps1", "s.psm1", "setup.msi", "patch.msp", "console.msc", "page.hta",
          "panel.cpl", "app.jar", "keys.reg", "site.url", "setup.inf", "app.application", "help.chm", "help.hlp",
          "tool.py", "tool.pyw", "tool.pl", "tool.rb", "tool.sh", "tool.ahk", "update.msu", "app.appx", "app.msix",
          "app.appinstaller", "fix.diagcab", "console.psc1", "app.jnlp", "remote.rdp", "disk.iso", "disk.vhd",
          "addin.xll", "look.theme", "comp.wsc", "comp.sct", "app.xbap", "macro.docm", "macro.xlsm", "page.svg",
          "noext", "trailing.", "readme.txt.exe", ".txt"})
        EXPECT_FALSE(IsDocumentType(name)) << name;
}

TEST(OpenRequestTest, OnlyExistingFilesOfDocumentTypesThatAreNotProgramsOpenAsDocuments) {
    // Every file below gets the same two bytes, so whether a path is accepted or refused comes
    // from its name, its type, whether it exists and what RunsDocFiles says, not from its
    // contents.
    ScratchFolder dir("mosaro-open-");
    for (const char* name : {"notes.txt", "setup.exe", "SETUP.EXE", "run.bat", "script.vbs", "page.hta", "noext",
                             "report.doc", "link.lnk", "shortcut.url", "help.chm", "tool.py", "disk.iso"})
        std::ofstream(dir / name) << "MZ";
    // A folder whose name looks like a document, to show that only existing files are accepted.
    fs::create_directory(dir / "folder.txt");

    const auto target = [&](const std::string& name) { return SafeOpenTarget((dir / name).string(), RunsDocFiles); };
    ASSERT_TRUE(target("notes.txt").has_value());
    // The accepted target names the same file that was asked for.
    EXPECT_EQ(fs::path(*target("notes.txt")), dir / "notes.txt");
    // By type, by what the system would do with it (".doc" here), missing, a folder, a name the
    // system would read differently.
    for (const char* refused : {"setup.exe", "SETUP.EXE", "run.bat", "script.vbs", "page.hta", "noext", "report.doc",
                                "link.lnk", "shortcut.url", "help.chm", "tool.py", "disk.iso", "missing.txt",
                                "folder.txt", "notes.txt.",
                                "notes.txt ", "notes.txt:stream"})
        EXPECT_FALSE(target(refused).has_value()) << refused;
    // Share paths are refused even when the type is allowed, in both the backslash and
    // forward-slash forms.
    EXPECT_FALSE(SafeOpenTarget("\\\\server\\share\\notes.txt", RunsDocFiles).has_value());
    EXPECT_FALSE(SafeOpenTarget("//server/share/notes.txt", RunsDocFiles).has_value());
}

TEST_F(MainFormTest, DocumentCodesOpenOnlyAddressesAndDocumentsAndRefuseSilently) {
    Create({WriteProject(0, 24).string()});
    std::ofstream(dir / "readme.txt") << "hello";
    std::ofstream(dir / "tool.exe") << "MZ";
    std::ofstream(dir / "tool.cmd") << "@echo";
    std::ofstream(dir / "letter.doc") << "doc";
    std::ofstream(dir / "tool.py") << "print(1)";

    RecordingShellPlatform shell;
    // The recording shell reports ".doc" as run by the system, matching RunsDocFiles, so
    // letter.doc must be refused on this path too.
    shell.runByTheSystem = {".doc"};
    // Taken before any request, so that the final check can show that refusals add no dialog
    // messages.
    const std::size_t messages = dialogs.messages.size();
    {
        // Shell requests go to the recorder only until the end of this block; afterwards the
        // previous platform is restored.
        ScopedInstall<IShellPlatform> installed{&SetShellPlatform, shell};
        // Both script codes must follow the same rule, so each gets the full set of refused and
        // accepted texts.
        for (const int32_t code : {11, 17}) {
            // Snapshot for this code, so the next check covers only the seven refused texts below.
            const std::size_t opened = shell.opened.size();
            for (const std::string& text :
                 {(dir / "tool.exe").string(), (dir / "tool.cmd").string(), (dir / "tool.py").string(),
                  (dir / "letter.doc").string(),
                  (dir / "missing.txt").string(), std::string("file:///bin/sh"), std::string("calc")}) {
                TScriptParameter p;
                // The text is handed over with an explicit byte count, so nothing relies on a
                // terminating zero.
                p.Add(2, static_cast<uint32_t>(text.size()), text.data());
                ScriptHandler(nullptr, code, p);
            }
            // None of the programs, the system-run ".doc", the missing file, the file address or
            // the bare "calc" reached the shell.
            EXPECT_EQ(shell.opened.size(), opened) << code;
            for (const std::string& text : {std::string("https://example.org/"), (dir / "readme.txt").string()}) {
                TScriptParameter p;
                p.Add(2, static_cast<uint32_t>(text.size()), text.data());
                ScriptHandler(nullptr, code, p);
            }
        }
    }
    // Each code adds the address and then the document, once each and in the order sent, which
    // gives four entries in all.
    const std::vector<std::string> expected{"https://example.org/", (dir / "readme.txt").string(),
                                            "https://example.org/", (dir / "readme.txt").string()};
    EXPECT_EQ(shell.opened, expected);
    // Refusals say nothing.
    EXPECT_EQ(dialogs.messages.size(), messages);
}

}  // namespace
