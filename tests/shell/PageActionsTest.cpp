// What a page's links do to the game and to the page, and the help command: a link that is no
// action word opens its web address or its document of the page folder (nothing else) and
// closes the page, as every page command does; the page command hides the page shown whatever
// its parameters; the help command makes the program's help file the application's before it
// opens it. Pages come from the folder the arguments name, show the scores of the level played and
// are completed once each; a play link counts in the play list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "classlib/Application.h"
#include "data/ActionCodes.h"
#include "shell/FormHtml.h"
#include "shell/OpenRequest.h"
#include "tests/shell/MainFormFixture.h"
#include "tests/shell/RecordingShellPlatform.h"
#include "tests/support/ScopedInstall.h"
#include "tests/support/ScratchFolder.h"

namespace fs = std::filesystem;
using namespace mosaro;
using mosaro::testing::RecordingShellPlatform;
using mosaro::testing::ScopedInstall;
using mosaro::testing::main_window::MainFormTest;
using mosaro::testing::main_window::TestJpeg;

namespace {

void AddString(TScriptParameter& p, const std::string& text) {
    p.Add(2, static_cast<uint32_t>(text.size()), text.data());
}

TEST(PageLinkTarget, AddressesStayWholeAndNamesAreFilesOfThePageFolderOnly) {
    const fs::path folder = fs::absolute("pages");
    struct Case {
        const char* link;
        std::optional<fs::path> target;  // a path is expected in the folder; nullopt: nothing
        const char* address;             // or this address as it stands
    } cases[] = {
        {"http://www.example.com/", std::nullopt, "http://www.example.com/"},
        {"https://host.example/docs/x.pdf", std::nullopt, "https://host.example/docs/x.pdf"},
        {"mailto:someone@example.org", std::nullopt, "mailto:someone@example.org"},
        {"manual.pdf", folder / "manual.pdf", nullptr},
        {"docs/manual.txt", folder / "docs" / "manual.txt", nullptr},
        {"../secret.txt", std::nullopt, nullptr},
        {"docs/../../secret.txt", std::nullopt, nullptr},
        {"/etc/passwd", std::nullopt, nullptr},
        {"C:\\secret.txt", std::nullopt, nullptr},
        {"file:///C:/secret.txt", std::nullopt, nullptr},
        {"ftp://host.example/x.pdf", std::nullopt, nullptr},
        {"http://host.example/a b.pdf", std::nullopt, nullptr},
        {"", std::nullopt, nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> target = PageLinkTarget(c.link, folder);
        if (c.address)
            EXPECT_EQ(target, std::optional<std::string>(c.address)) << c.link;
        else if (c.target)
            EXPECT_EQ(target, std::optional<std::string>(c.target->string())) << c.link;
        else
            EXPECT_EQ(target, std::nullopt) << c.link;
    }
}

class PageActionsTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        Create({WriteProject(0, 24).string()});
        ASSERT_TRUE(form->Game.Board);
    }
    void TearDown() override {
        Application().OnHelp = nullptr;
        Application().SetHelpFile("");
        MainFormTest::TearDown();
    }

    void WritePage(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    // The page command on Name; the page window it shows.
    TfrmHTML& ShowPage(const std::string& name) {
        TScriptParameter parameters;
        AddString(parameters, name);
        ScriptHandler(nullptr, acHtmlPage, parameters);
        EXPECT_NE(form->HtmlPage, nullptr);
        EXPECT_TRUE(form->HtmlPage->Visible());
        return *form->HtmlPage;
    }
    void Click(TfrmHTML& page, const std::string& id) {
        THtmlElement* e = page.Document.GetElementById(id);
        ASSERT_NE(e, nullptr) << id;
        page.ElementClick(*e);
    }
    // A click on each link of the page: the command it gives, what the shell was asked to open (or
    // nothing), and the page closed by it.
    struct LinkCase {
        const char* id;
        std::optional<std::string> opened;
    };
    void ExpectLinks(const std::string& pageName, std::span<const LinkCase> cases, int code,
                     RecordingShellPlatform& shell) {
        for (const LinkCase& c : cases) {
            shell.opened.clear();
            TfrmHTML& page = ShowPage(pageName);
            Click(page, c.id);
            EXPECT_EQ(page.LastScriptID, code) << c.id;
            if (c.opened)
                EXPECT_EQ(shell.opened, std::vector<std::string>{*c.opened}) << c.id;
            else
                EXPECT_TRUE(shell.opened.empty()) << c.id;
            EXPECT_FALSE(page.Visible()) << c.id << ": the command closes the page it came from";
        }
    }
};

TEST_F(PageActionsTest, ALinkThatIsNoActionWordOpensItsAddressOrFolderDocumentAndClosesThePage) {
    fs::create_directories(dir / "docs");
    std::ofstream(dir / "docs" / "manual.txt") << "manual";
    std::ofstream(dir / "x.pdf") << "%PDF local";
    std::ofstream(dir / "tool.exe") << "MZ";
    WritePage("links.html",
              "<title>Links</title>"
              "<a id=web href=\"http://www.example.com/\">web</a>"
              "<a id=remote-pdf href=\"http://host.example/x.pdf\">remote</a>"
              "<a id=doc href=\"docs/manual.txt\">doc</a>"
              "<a id=program href=\"tool.exe\">program</a>"
              "<a id=missing href=\"missing.txt\">missing</a>"
              "<a id=outside href=\"../outside.txt\">outside</a>"
              "<a id=scheme href=\"file:///etc/passwd\">scheme</a>");

    RecordingShellPlatform shell;
    const ScopedInstall<IShellPlatform> installed{&SetShellPlatform, shell};
    const LinkCase cases[] = {
        {"web", "http://www.example.com/"},
        // The address is opened, never the local file of the same name.
        {"remote-pdf", "http://host.example/x.pdf"},
        {"doc", fs::absolute(dir / "docs" / "manual.txt").string()},
        {"program", std::nullopt},
        {"missing", std::nullopt},
        {"outside", std::nullopt},
        {"scheme", std::nullopt},
    };
    ExpectLinks("links.html", cases, acOpenDocumentHidden, shell);
}

TEST_F(PageActionsTest, ARunLinkStartsWhatItsTargetNamesInThePageFolderAndNothingElse) {
    fs::create_directories(dir / "docs");
    std::ofstream(dir / "tool.exe") << "MZ";
    std::ofstream(dir / "docs" / "readme.txt") << "readme";
    std::ofstream(dir / "go.lnk") << "shortcut";
    mosaro::testing::ScratchFolder outside{"mosaro-outside-"};
    std::ofstream(outside / "tool.exe") << "MZ";
    const std::string escape = "../" + outside.path().filename().string() + "/tool.exe";
    const std::string absolute = fs::absolute(dir / "tool.exe").string();
    WritePage("run.html", "<title>Run</title>"
                          "<a id=program href=ACT_EXECUTE_APP target=tool.exe>run</a>"
                          "<button id=button name=ACT_EXECUTE_APP value=tool.exe>run</button>"
                          "<a id=document href=ACT_EXECUTE_APP target=docs/readme.txt>read</a>"
                          "<a id=web href=ACT_EXECUTE_APP target=\"http://www.example.com/setup\">web</a>"
                          "<a id=shortcut href=ACT_EXECUTE_APP target=go.lnk>shortcut</a>"
                          "<a id=missing href=ACT_EXECUTE_APP target=missing.exe>missing</a>"
                          "<a id=folder href=ACT_EXECUTE_APP target=docs>folder</a>"
                          "<a id=escape href=ACT_EXECUTE_APP target=\"" + escape + "\">escape</a>"
                          "<a id=absolute href=ACT_EXECUTE_APP target=\"" + absolute + "\">absolute</a>"
                          "<a id=none href=ACT_EXECUTE_APP>none</a>");

    RecordingShellPlatform shell;
    const ScopedInstall<IShellPlatform> installed{&SetShellPlatform, shell};
    const LinkCase cases[] = {
        // Found in the page folder whatever the current folder is.
        {"program", absolute},
        {"button", absolute},
        {"document", fs::absolute(dir / "docs" / "readme.txt").string()},
        {"web", "http://www.example.com/setup"},
        {"shortcut", std::nullopt},
        {"missing", std::nullopt},
        {"folder", std::nullopt},
        {"escape", std::nullopt},
        {"absolute", std::nullopt},
        {"none", std::nullopt},
    };
    ExpectLinks("run.html", cases, acOpenDocumentShown, shell);
}

TEST_F(PageActionsTest, ThePageCommandShowsThePageItNamesAfterThePageFolderWhereverThatLeads) {
    mosaro::testing::ScratchFolder outside{"mosaro-outside-"};
    std::ofstream(outside / "menu.html") << "<title>Elsewhere</title>";
    TfrmHTML& page = ShowPage("../" + outside.path().filename().string() + "/menu.html");
    EXPECT_EQ(page.Caption(), "Elsewhere");
}

// A page that is not there is named on the error page as it was looked for: after the page folder,
// also in a folder of its own. A name holding a zero byte is no page, though its text before the
// zero names one.
TEST_F(PageActionsTest, APageThatIsNotThereIsNamedAsItWasLookedFor) {
    WritePage("menu.html", "<title>Menu</title>");
    const std::string folder =
        form->PageFolder().string() + static_cast<char>(fs::path::preferred_separator);
    for (const std::string name : {"gone.html", "sub/gone.html", "../elsewhere/gone.html"}) {
        SCOPED_TRACE(name);
        TfrmHTML& page = ShowPage(name);
        EXPECT_EQ(page.Caption(), "Error Loading");
        EXPECT_NE(page.Document.Body().InnerText().find(folder + name), std::string::npos)
            << page.Document.Body().InnerText();
    }
    TfrmHTML& page = ShowPage(std::string("menu.html\0.txt", 14));
    EXPECT_EQ(page.Caption(), "Error Loading");
}

TEST_F(PageActionsTest, TheAboutLinkReturnsToItsPageAfterTheDialog) {
    WritePage("menu.html", "<title>Menu</title><a id=about href=\"x/ACT_ABOUT_DLG\">About</a>");
    TfrmHTML& page = ShowPage("menu.html");
    bool visibleDuringAbout = false;
    dialogs.onShow = [&] { visibleDuringAbout = page.Visible(); };
    Click(page, "about");
    EXPECT_EQ(dialogs.abouts, 1);
    EXPECT_TRUE(visibleDuringAbout);
    EXPECT_TRUE(page.Visible());
}

TEST_F(PageActionsTest, ThePageCommandHidesTheShownPageWhateverItsParameters) {
    WritePage("menu.html", "<title>Menu</title>");
    const struct {
        const char* what;
        void (*fill)(TScriptParameter&);
    } cases[] = {
        {"no parameter", [](TScriptParameter&) {}},
        {"an integer",
         [](TScriptParameter& p) {
             const int32_t number = 3;
             p.Add(1, sizeof number, &number);
         }},
        {"two strings",
         [](TScriptParameter& p) {
             AddString(p, "menu.html");
             AddString(p, "menu.html");
         }},
    };
    for (const auto& c : cases) {
        TfrmHTML& page = ShowPage("menu.html");
        TScriptParameter parameters;
        c.fill(parameters);
        ScriptHandler(nullptr, acHtmlPage, parameters);
        EXPECT_FALSE(page.Visible()) << c.what;
        EXPECT_FALSE(form->Game.Board->Board().GamePaused()) << c.what << ": no page, no pause";
    }
}

// Pages lie beside the program when the project is appended to it; otherwise beside the third
// argument when there are three, else beside the first.
TEST_F(PageActionsTest, PagesAreTakenFromTheFolderTheArgumentsName) {
    for (const char* folder : {"project", "third"}) fs::create_directories(dir / folder);
    const fs::path project = dir / "project" / "game.prj";
    fs::copy_file(WriteProject(0, 24), project);
    for (const auto& [folder, title] : {std::pair<fs::path, const char*>{dir.path(), "program"},
                                        {dir / "project", "project"},
                                        {dir / "third", "third"}})
        std::ofstream(folder / "menu.html") << "<title>" << title << "</title>";
    const std::string third = (dir / "third" / "anything.txt").string();
    const auto appendProject = [&] {
        const std::vector<uint8_t> bytes = ReadFileBytes(project);
        std::ofstream out(program, std::ios::binary | std::ios::app);
        const uint32_t start = static_cast<uint32_t>(fs::file_size(program));
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        const uint32_t trailer[3] = {static_cast<uint32_t>(bytes.size()), start, 250577};
        out.write(reinterpret_cast<const char*>(trailer), sizeof trailer);
    };
    const struct {
        const char* name;
        std::vector<std::string> args;
        bool appended;
        const char* page;  // the title of the page shown
    } cases[] = {
        {"one argument", {project.string()}, false, "project"},
        {"two arguments", {project.string(), "-x"}, false, "project"},
        {"three arguments", {project.string(), "-x", third}, false, "third"},
        {"an appended project", {project.string(), "-x", third}, true, "program"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form.reset();
        if (c.appended) appendProject();
        Create(c.args);
        ASSERT_TRUE(form->Game.Board);
        EXPECT_EQ(form->Embedded, c.appended);
        EXPECT_EQ(ShowPage("menu.html").Caption(), c.page);
    }
}

// A high-score page shows the table of the level being played.
TEST_F(PageActionsTest, AHighScorePageShowsTheTableOfTheCurrentLevel) {
    WritePage("scores.html", "<p id=HIGHSCORE_NAME_0></p><p id=HIGHSCORE_TIME_0></p>");
    form->HighScores.Clear();
    form->HighScores.AddScore({"Easy Ann", 61, 0});
    form->HighScores.AddScore({"Hard Hal", 3723, 2});
    const struct {
        uint8_t level;
        const char* name;
        const char* time;
    } cases[] = {{2, "Hard Hal", "01:02:03"}, {0, "Easy Ann", "00:01:01"}, {1, " ", " "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.level));
        form->Game.Level = c.level;
        TfrmHTML& page = ShowPage("scores.html");
        EXPECT_EQ(page.Document.GetElementById("HIGHSCORE_NAME_0")->InnerText(), c.name);
        EXPECT_EQ(page.Document.GetElementById("HIGHSCORE_TIME_0")->InnerText(), c.time);
    }
}

// The page window says once that a page is ready, also when it is the error page.
TEST_F(PageActionsTest, EachPageShownIsCompletedOnce) {
    WritePage("menu.html", "<title>Menu</title>");
    TfrmHTML& page = ShowPage("menu.html");
    std::vector<std::string> completed;  // the caption of each page completed
    page.OnComplete = [&](TObject* sender) {
        EXPECT_EQ(sender, &page);
        completed.push_back(page.Caption());
    };
    ShowPage("menu.html");
    ShowPage("missing.html");
    EXPECT_EQ(completed, (std::vector<std::string>{"Menu", "Error Loading"}));
}

// "ACT_PLAY_3" plays the fourth picture of the play list, which leaves out the project's
// backgrounds: here the fifth of its pictures.
TEST_F(PageActionsTest, APlayLinkCountsInThePlayListOnly) {
    form.reset();
    Create({WriteProject(0, 24, 5, [](TMosaroProject2& p) {
                p.AddPicture(1).Stream = TestJpeg(64, 48);
                std::rotate(p.Pictures.begin(), p.Pictures.end() - 1, p.Pictures.end());
            }).string()});
    ASSERT_TRUE(form->Game.Board);
    ASSERT_EQ(form->Project->Pictures.size(), 6u);
    ASSERT_NE(form->Project->Pictures[0].ID >> 16, 0u) << "a background first";
    WritePage("menu.html", "<a id=play href=\"x/ACT_PLAY_3\">play</a>");
    Click(ShowPage("menu.html"), "play");
    EXPECT_EQ(form->Game.PictureIndex, 4);
    EXPECT_EQ(form->Game.PictureID, form->Project->Pictures[4].ID);
    ASSERT_TRUE(form->Game.Board);
    EXPECT_FALSE(form->Game.Board->Board().GamePaused());
}

TEST_F(PageActionsTest, TheHelpCommandMakesTheProgramsHelpFileTheApplicationsBeforeOpeningIt) {
    std::vector<std::pair<unsigned, std::string>> requests;
    Application().OnHelp = [&](unsigned command, intptr_t, bool& callHelp) {
        requests.emplace_back(command, Application().HelpFile());
        callHelp = false;
        return true;
    };
    Application().SetHelpFile("");
    // Without the file there is no help.
    ScriptHandler(nullptr, acHelp, TScriptParameter());
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(Application().HelpFile(), "");

    const fs::path help = dir / "mosarohelp.hlp";
    std::ofstream(help) << "help";
    ScriptHandler(nullptr, acHelp, TScriptParameter());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].first, 11u) << "the help finder: the file's contents";
    EXPECT_EQ(fs::path(requests[0].second), help);
    EXPECT_EQ(fs::path(Application().HelpFile()), help);
}

}  // namespace
