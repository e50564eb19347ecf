// The game's menus without a real window: the items built from a menu tree, the look table, the
// menus of the main window from game to game (the popup only with popup records, a bar left as it
// was without a menu tree, one clock in the full-screen look), F11, the check marks of the
// switches (also after a command that failed), and a menu command that starts a new game, which
// builds the menus anew.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib/Application.h"
#include "classlib/FileDialogs.h"
#include "data/ActionCodes.h"
#include "data/MenuLines.h"
#include "shell/BuildMenu.h"
#include "shell/MainForm.h"
#include "shell/SkinLayout.h"
#include "tests/shell/MainFormFixture.h"

using namespace mosaro;
using mosaro::testing::main_window::MainFormTest;

namespace {

// What an item shows: class, caption and visibility; a submenu's items in brackets.
std::string Describe(const TTBCustomItem& item) {
    // Each item adds its caption, then "(hidden)" if it is not visible; for the sample tree's Game
    // submenu this gives "&Game[&New game, -, Hidden(hidden), From the name]".
    std::string out;
    for (int i = 0; i < item.Count(); ++i) {
        const TTBCustomItem& c = *item.Items(i);
        if (!out.empty()) out += ", ";
        // A separator is matched before its caption is read, so it always shows as a bare "-" and
        // never gets a visibility mark.
        if (dynamic_cast<const TTBSeparatorItem*>(&c)) {
            out += "-";
            continue;
        }
        out += c.Caption();
        if (!c.Visible()) out += "(hidden)";
        // Only submenu items go down a level, so a submenu with no children shows as "Mixed[]".
        if (dynamic_cast<const TGameSubmenuItem*>(&c)) out += "[" + Describe(c) + "]";
    }
    return out;
}

// A depth-first search that checks each item before its children, so a caption at the top wins
// over the same caption deeper down; it returns nullptr when no item matches.
TTBCustomItem* Find(TTBCustomItem& parent, const std::string& caption) {
    for (int i = 0; i < parent.Count(); ++i) {
        TTBCustomItem* c = parent.Items(i);
        if (c->Caption() == caption) return c;
        if (TTBCustomItem* inner = Find(*c, caption)) return inner;
    }
    return nullptr;
}

// Both menu bytes, submenus (one hidden at the top), separators, a hidden item, items that do
// nothing, a caption taken from the name, and a child of the other byte.
TMenuTree SampleTree() {
    // The records show their fields at work: the second is the parent record (0 for the top), the
    // third is the menu byte (0 for the bar, 1 for the popup), the fifth is visibility, and the
    // last is the command code, with -1 for none.
    TMenuTree tree = ParseMenuLines(
        "1|0|0|&Game|1|-1\n"
        "2|1|0|&New game|1|15\n"
        "3|1|0|-|1|0\n"
        "4|1|0|Hidden|0|5\n"
        "5|1|0||1|12\n"
        "6|0|0|&Options|0|-1\n"
        "7|6|0|&Sound off|1|8\n"
        "8|0|1|&About|1|5\n"
        "9|0|1|Inert|1|-1\n"
        "10|0|0|Mixed|1|0\n"
        "11|10|1|Popup child|1|5\n"
        "12|0|0|-|1|-1\n"
        "13|0|1|&Extras|1|-1\n"
        "14|13|1|&Pause|1|24\n");
    // Record 5 has an empty caption; naming its node shows the name is used in its place.
    tree[0].Children[3].Name = "From the name";
    return tree;
}

// Each test gets a fresh tree and root, and every click that reaches a command appends its ID to
// ran, in click order.
class BuildMenuTest : public ::testing::Test {
protected:
    void Build(uint8_t menuByte) {
        BuildMenu(tree, menuByte, root, [this](TScriptItem& command) { ran.push_back(command.ID()); });
    }
    TMenuTree tree = SampleTree();
    TTBRootItem root;
    std::vector<int32_t> ran;
};

TEST_F(BuildMenuTest, EachByteGivesItsOwnItems) {
    Build(kMenuBarByte);
    // Options is hidden but is still built with its child. Mixed is an empty submenu, because its
    // only child, record 11, has the popup byte. The top-level separator, record 12, ends the bar.
    EXPECT_EQ(Describe(root),
              "&Game[&New game, -, Hidden(hidden), From the name], &Options(hidden)[&Sound off], Mixed[], -");
    TTBRootItem popup;
    // The popup gets its own root: Inert, with -1, is still a plain item, and Extras with its
    // popup child becomes a submenu.
    BuildMenu(tree, kPopupMenuByte, popup, [](TScriptItem&) {});
    EXPECT_EQ(Describe(popup), "&About, Inert, &Extras[&Pause]");
}

TEST_F(BuildMenuTest, ClicksRunTheRecordsCommandsExceptNoCommand) {
    Build(kMenuBarByte);
    // Clicking the submenus &Game and &Options adds nothing to ran. Mixed, whose record holds 0,
    // runs acNone, so only -1 means no command.
    for (const char* caption : {"&Game", "&New game", "From the name", "&Options", "&Sound off", "Mixed"})
        Find(root, caption)->Click();
    EXPECT_EQ(ran, (std::vector<int32_t>{acNewGame, acHighScoreTable, acSoundOnOff, acNone}));
    EXPECT_FALSE(Find(root, "&Game")->OnClick);
    // Root index 3 is record 12, after Game, Options and Mixed.
    EXPECT_FALSE(root.Items(3)->OnClick);  // the separator
}

TEST_F(BuildMenuTest, PlainItemsAtEveryDepthAreTheirCommandsSenders) {
    Build(kMenuBarByte);
    // Building makes each plain item its script's sender, at the top and inside submenus alike.
    EXPECT_EQ(tree[0].Children[0].Script->ActualSender(), Find(root, "&New game"));
    EXPECT_EQ(tree[1].Children[0].Script->ActualSender(), Find(root, "&Sound off"));
    EXPECT_EQ(tree[0].Script->ActualSender(), nullptr);  // a submenu is not
    std::vector<std::pair<std::string, int32_t>> seen;
    // Only the plain items of one byte are visited, in tree order and hidden ones included;
    // separators and submenus, Mixed's 0 among them, are skipped.
    ForEachMenuCommand(tree, kMenuBarByte,
                       [&](TTBCustomItem& item, int32_t code) { seen.emplace_back(item.Caption(), code); });
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int32_t>>{
                        {"&New game", 15}, {"Hidden", 5}, {"From the name", 12}, {"&Sound off", 8}}));
    // Clearing the senders leaves the tree with no pointers to the built items.
    ForgetMenuSenders(tree, kMenuBarByte);
    EXPECT_EQ(tree[1].Children[0].Script->ActualSender(), nullptr);
}

TEST(LookTable, ThemesBarsAndBorderByCode) {
    struct Row {
        uint16_t code;
        const char* theme;
        bool xp;
        TBarChange bars;
        bool borderless;
    };
    // Codes 15, 20 and 21 pick a theme and show both bars; 19 hides them and drops the border; 49,
    // 0 and 16 change nothing.
    const Row rows[] = {
        {15, "Default", false, TBarChange::Shown, false}, {20, "OfficeXP", true, TBarChange::Shown, false},
        {21, "Stripes", true, TBarChange::Shown, false},  {19, nullptr, false, TBarChange::Hidden, true},
        {49, nullptr, false, TBarChange::Unchanged, false}, {0, nullptr, false, TBarChange::Unchanged, false},
        {16, nullptr, false, TBarChange::Unchanged, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        const TLookRow look = LookOf(r.code);
        EXPECT_STREQ(look.Theme, r.theme);
        // Rows without a theme do not check XPStyles.
        if (r.theme) {
            EXPECT_EQ(look.XPStyles, r.xp);
        }
        // The menu bar and the status bar must follow the same change in each row.
        EXPECT_EQ(look.MenuBar, r.bars);
        EXPECT_EQ(look.StatusBar, r.bars);
        EXPECT_EQ(look.Borderless, r.borderless);
    }
}

// --- The main window's menus -------------------------------------------------------------------

class GameMenusTest : public MainFormTest {
protected:
    void CreateWith(const std::string& menus, uint16_t look = kOfficeXPLook, uint8_t sound = 1,
                    int32_t timeLimit = 0) {
        // A time limit above zero turns time-trial mode on; 0 leaves it off.
        Create({WriteProject(0, 9, 1, [&](TMosaroProject2& p) {
                    p.MenuTree = ParseMenuLines(menus);
                    p.SkinLook = look;
                    p.SoundOn = sound;
                    p.TimeTrialMode = timeLimit > 0;
                    p.TimeLimit = static_cast<uint32_t>(timeLimit);
                }).string()});
        // An ASSERT in a helper only returns from the helper, so the calling test goes on after a
        // failure here.
        ASSERT_TRUE(form->Game.Board);
    }
    TTBCustomItem& Bar() { return form->Menus->MenuBar->Items(); }
    TTBCustomItem& PopupItems() { return form->Menus->PopupMenu->Items(); }
    int ClockItems() {
        int n = 0;
        // A clock inserted twice would count 2. When ClockItem() is nullptr, no item matches and
        // the count is 0.
        for (int i = 0; i < Bar().Count(); ++i) n += Bar().Items(i) == form->Menus->ClockItem();
        return n;
    }
    // Clicks an item as a menu does: the click runs from the queue after the menu.
    void Click(TTBCustomItem* item) {
        ASSERT_NE(item, nullptr);
        item->PostClick();
        // Running the queue here means the click, and whatever it posts, has finished before the
        // test checks anything.
        Application().ProcessMessages();
    }
};

// The bar's Game submenu holds New game and the three switches; commands 15 and 24 appear again as
// popup records 6 and 7.
const char* const kGameMenus =
    "1|0|0|&Game|1|-1\n"
    "2|1|0|&New game|1|15\n"
    "3|1|0|&Sound off|1|8\n"
    "4|1|0|&Clock off|1|20\n"
    "5|1|0|&Pause|1|24\n"
    "6|0|1|&New game|1|15\n"
    "7|0|1|&Pause|1|24\n";

TEST_F(GameMenusTest, TheMenusAreBuiltFromTheProjectAtTheGamesStart) {
    CreateWith(kGameMenus);
    EXPECT_EQ(Describe(Bar()), "&Game[&New game, &Sound off, &Clock off, &Pause]");
    EXPECT_EQ(Describe(PopupItems()), "&New game, &Pause");
    // The popup is enabled because the tree has popup records.
    EXPECT_TRUE(form->Menus->PopupEnabled);
    EXPECT_TRUE(form->Menus->MenuBar->MenuBar());
    EXPECT_EQ(form->Menus->MenuBar->CurrentDock(), form->Menus->TopDock);
    EXPECT_EQ(form->Menus->BottomDock->Position(), dpBottom);
}

TEST_F(GameMenusTest, WithoutPopupRecordsThereIsNoPopupMenu) {
    CreateWith("1|0|0|&Game|1|-1\n2|1|0|&New game|1|15\n");
    EXPECT_FALSE(form->Menus->PopupEnabled);
    // With only bar records, the popup stays disabled and has no items.
    EXPECT_EQ(PopupItems().Count(), 0);
}

TEST_F(GameMenusTest, WithoutAMenuTreeTheBarStaysAsItWas) {
    CreateWith("");
    // An empty tree builds nothing. A hand-added item then survives NewGame, so the bar is left
    // untouched rather than cleared.
    EXPECT_EQ(Bar().Count(), 0);
    auto* own = new TTBItem();
    own->SetCaption("Kept");
    Bar().Add(own);
    form->NewGame();
    EXPECT_EQ(Describe(Bar()), "Kept");
    EXPECT_FALSE(form->Menus->PopupEnabled);
}

TEST_F(GameMenusTest, EachLookSetsTheBarsAndF11ShowsAndHidesTheMenuBarInAll) {
    struct Row {
        uint16_t look;
        bool bars;
        bool statusBar;  // the full-screen look has none
    };
    // Look 49 keeps the menu bar but has no status bar; 19 has neither. These two are the
    // borderless ones.
    for (const Row r : {Row{15, true, true}, Row{20, true, true}, Row{21, true, true}, Row{19, false, false},
                        Row{49, true, false}, Row{0, true, true}}) {
        SCOPED_TRACE(r.look);
        CreateWith(kGameMenus, r.look);
        TTBCustomToolbar& bar = *form->Menus->MenuBar;
        EXPECT_EQ(bar.Visible(), r.bars);
        EXPECT_EQ(form->StatusBar1->Visible(), r.statusBar);
        EXPECT_EQ(form->BorderStyle() == bsNone, r.look == 19 || r.look == 49);
        // Key 122 is F11, pressed twice: the first press flips the bar from its starting state,
        // and the second restores it.
        for (const bool shown : {!r.bars, r.bars}) {
            uint16_t key = 122;
            form->FormKeyDown(key, 0);
            EXPECT_EQ(bar.Visible(), shown);
        }
        // The form is freed and its posted messages are run before the next row creates a new one.
        form.reset();
        Application().ProcessMessages();
    }
}

TEST_F(GameMenusTest, TheFullScreenClockIsMadeOnceAndFollowsTheTicks) {
    for (const char* menus : {"", kGameMenus}) {
        SCOPED_TRACE(menus);
        CreateWith(menus, kFullScreenLook);
        for (int game = 0; game < 3; ++game) {
            // Over three games, with and without a menu tree, exactly one clock stays on the bar.
            EXPECT_EQ(ClockItems(), 1);
            // The clock comes after the menus.
            EXPECT_EQ(Bar().Items(Bar().Count() - 1), form->Menus->ClockItem());
            form->NewGame();
        }
        clock.Advance(1000);
        clock.Advance(1000);
        // Two advances of 1000 on the test's clock read as 00:00:02.
        EXPECT_EQ(form->Menus->ClockItem()->Caption(), "00:00:02");
        form.reset();
        Application().ProcessMessages();
    }
}

TEST_F(GameMenusTest, OtherLooksHaveNoClock) {
    CreateWith(kGameMenus, kOfficeXPLook);
    clock.Advance(1000);
    // Even after a tick, a look other than full-screen never gets a clock item.
    EXPECT_EQ(form->Menus->ClockItem(), nullptr);
}

TEST_F(GameMenusTest, TheSwitchesItemsShowTheirState) {
    CreateWith(kGameMenus);
    TTBCustomItem* sound = Find(Bar(), "&Sound off");
    TTBCustomItem* timer = Find(Bar(), "&Clock off");
    TTBCustomItem* pause = Find(Bar(), "&Pause");
    // The popup's Pause is a separate item, but its mark follows the same switch as the bar's.
    TTBCustomItem* popupPause = Find(PopupItems(), "&Pause");
    EXPECT_FALSE(sound->Checked() || timer->Checked() || pause->Checked());
    Click(sound);
    EXPECT_FALSE(form->Sounds->SoundOn);
    EXPECT_TRUE(sound->Checked());
    Click(timer);
    EXPECT_FALSE(form->Game.Board->Board().EnabledTimer());
    EXPECT_TRUE(timer->Checked());
    Click(pause);
    EXPECT_TRUE(form->Game.Board->Board().GamePaused());
    EXPECT_TRUE(pause->Checked());
    // The popup's item of the same switch shows it too.
    EXPECT_TRUE(popupPause->Checked());
    // Unpausing through the popup item also clears the bar item's mark.
    for (TTBCustomItem* item : {sound, timer, popupPause}) Click(item);
    EXPECT_TRUE(form->Sounds->SoundOn);
    EXPECT_TRUE(form->Game.Board->Board().EnabledTimer());
    EXPECT_FALSE(form->Game.Board->Board().GamePaused());
    EXPECT_FALSE(sound->Checked() || timer->Checked() || pause->Checked() || popupPause->Checked());
}

TEST_F(GameMenusTest, AFailedSaveLeavesTheGameAndItsPauseMarkAsTheyWere) {
    const char* const menus =
        "1|0|0|&Game|1|-1\n"
        "2|1|0|&Save|1|2\n"
        "3|1|0|&Pause|1|24\n";
    CreateWith(menus);
    TTBCustomItem* save = Find(Bar(), "&Save");
    TTBCustomItem* pause = Find(Bar(), "&Pause");
    // The save dialog is answered with a path inside a folder that does not exist, so the save
    // always fails.
    const ScopedFileDialogHandler unwritable([this](TOpenDialog& d) {
        d.FileName = (dir / "no such folder" / "game.msr").string();
        return true;
    });
    // The first pass runs on a running game, the second on one paused by the player; after each
    // failed save, both the pause and its mark must be as they were before.
    for (const bool pausedBefore : {false, true}) {
        SCOPED_TRACE(pausedBefore);
        if (pausedBefore) Click(pause);
        Click(save);
        EXPECT_EQ(dialogs.messages.back(), "Error: Unable to save game");
        EXPECT_EQ(form->Game.Board->Board().GamePaused(), pausedBefore);
        EXPECT_EQ(pause->Checked(), pausedBefore);
    }
}

TEST_F(GameMenusTest, AGameStartingWithoutSoundShowsTheSoundSwitchChecked) {
    // A sound value of 0 starts the game muted.
    CreateWith(kGameMenus, kOfficeXPLook, 0);
    EXPECT_FALSE(form->Sounds->SoundOn);
    EXPECT_TRUE(Find(Bar(), "&Sound off")->Checked());
}

TEST_F(GameMenusTest, ANewGameFromAMenuRunsAfterTheMenuAndBuildsTheMenusAnew) {
    CreateWith(kGameMenus);
    for (const bool fromBar : {true, false}) {
        // The count before the click, so each pass checks for exactly one new progress display.
        const int progress = dialogs.progressShown;
        // The item is freed by the command it runs, which runs a modal loop after that (the cut's
        // progress does).
        TTBCustomItem* item = Find(fromBar ? Bar() : PopupItems(), "&New game");
        ASSERT_NE(item, nullptr);
        // The handler is copied into the wrapper, so the wrapper never reads the item after the
        // command has freed it.
        const TNotifyEvent command = item->OnClick;
        item->OnClick = [command](TObject* sender) {
            command(sender);
            Application().ProcessMessages();
        };
        Click(item);
        EXPECT_EQ(dialogs.progressShown, progress + 1);
        // The rebuilt menus match the first build, whether the new game came from the bar or the
        // popup.
        EXPECT_EQ(Describe(Bar()), "&Game[&New game, &Sound off, &Clock off, &Pause]");
        EXPECT_EQ(Describe(PopupItems()), "&New game, &Pause");
    }
}

}  // namespace
