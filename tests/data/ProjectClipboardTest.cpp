// A project on the class library's clipboard (its headless, in-memory platform, with failures a
// fake asks for): copied, pasted, assigned, and the errors of a copy that cannot be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "classlib/Clipboard.h"
#include "data/Project.h"
#include "tests/support/FakeClipboard.h"
#include "tests/support/ScopedInstall.h"

namespace mosaro {
namespace {

// Each test gets its own FakeClipboard installed as the clipboard platform. fake is declared
// before install, so it is built before install takes it and destroyed only after install is.
class ProjectClipboardTest : public ::testing::Test {
protected:
    testing::FakeClipboard fake;
    testing::ScopedInstall<IClipboardPlatform> install{&SetClipboardPlatform, fake};
};

TEST_F(ProjectClipboardTest, TheFormatIsRegisteredByNameWhenTheUnitStarts) {
    EXPECT_NE(TMosaroProject2::ClipboardFormat(), 0u);
    // Registering the same name again must give back the format the project already holds, and the
    // fake's list of registered names shows the name went through the platform.
    EXPECT_EQ(TMosaroProject2::ClipboardFormat(), ClipboardPlatform().RegisterFormat("VandrelokPRJX"));
    EXPECT_NE(std::find(fake.Registered.begin(), fake.Registered.end(), "VandrelokPRJX"), fake.Registered.end());
}

TEST_F(ProjectClipboardTest, CopyAndPasteAndAssignGoThroughTheProjectStream) {
    TMosaroProject2 source;
    source.Title = "On the clipboard";
    source.StartScript.AddScript()->SetID(16);
    // A buffer in another format goes on the clipboard first, so the count of 1 below shows the
    // copy replaced the clipboard's contents rather than adding to them.
    ASSERT_TRUE(Clipboard().SetBuffer(cfBitmap + 100, std::vector<uint8_t>{1}));
    source.CopyToClipboard(Clipboard());
    EXPECT_EQ(Clipboard().FormatCount(), 1) << "the project is the clipboard's only data";
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Clipboard().GetBuffer(TMosaroProject2::ClipboardFormat(), bytes));
    EXPECT_EQ(bytes, source.SaveToBytes());

    TMosaroProject2 pasted;
    pasted.PlayRect = {1, 2, 3, 4};
    ASSERT_TRUE(pasted.PasteFromClipboard(Clipboard()));
    EXPECT_EQ(pasted.Title, "On the clipboard");
    EXPECT_EQ(pasted.PlayRect.Width, 0) << "the paste starts from a new project";
    EXPECT_EQ(pasted.SaveToBytes(), source.SaveToBytes());

    source.Title = "Assigned";
    Clipboard().Assign(source);
    TMosaroProject2 assigned;
    assigned.Assign(Clipboard());
    EXPECT_EQ(assigned.Title, "Assigned");
    // Equal open and close counts show that every open of the platform during copy, paste and
    // assign was matched by a close.
    EXPECT_EQ(fake.Opens, fake.Closes);
}

TEST_F(ProjectClipboardTest, WithoutAProjectThereNothingIsPasted) {
    Clipboard().Clear();
    TMosaroProject2 p;
    p.Title = "kept";
    // With no project data on the clipboard the paste returns false and Assign changes nothing, so
    // the title set before survives both.
    EXPECT_FALSE(p.PasteFromClipboard(Clipboard()));
    p.Assign(Clipboard());
    EXPECT_EQ(p.Title, "kept");
}

TEST_F(ProjectClipboardTest, DamagedDataRaisesAndLeavesTheProjectAndTheClipboardClosed) {
    // The buffer is stored under the project's own format, so the paste gets past the format check
    // that made the previous test return false, and the failure comes from reading the data.
    ASSERT_TRUE(Clipboard().SetBuffer(TMosaroProject2::ClipboardFormat(),
                                      std::vector<uint8_t>{0xAD, 0xDE, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 1, 2}));
    TMosaroProject2 p;
    p.Title = "kept";
    EXPECT_ANY_THROW(p.PasteFromClipboard(Clipboard()));
    EXPECT_EQ(p.Title, "kept");
    EXPECT_FALSE(Clipboard().IsOpen());
    EXPECT_EQ(fake.Opens, fake.Closes);
}

TEST_F(ProjectClipboardTest, ACopyThatCannotBeMadeIsAnError) {
    TMosaroProject2 p;
    for (int failure = 0; failure < 3; ++failure) {
        // Each pass sets exactly one of the three refusals and clears the other two, so a refusal
        // from one pass never carries into the next.
        fake.RefuseOpen = failure == 0;
        fake.RefuseBlocks = failure == 1;
        fake.RefuseSet = failure == 2;
        try {
            p.CopyToClipboard(Clipboard());
            ADD_FAILURE() << "copied despite failure " << failure;
        } catch (const EExecDataError& e) {
            EXPECT_STREQ(e.what(), "Unable to copy data to clipboard");
        }
        EXPECT_FALSE(Clipboard().HasFormat(TMosaroProject2::ClipboardFormat()));
        EXPECT_EQ(fake.Opens, fake.Closes);
    }
    EXPECT_EQ(fake.Frees, 1) << "the block the clipboard did not take was freed";
}

}  // namespace
}  // namespace mosaro
