/*
 * Checks the project's round trip through the system clipboard using Windows calls directly. A
 * copy followed by a paste must give back the same saved bytes. The format must be the one
 * registered under the project's name, and Assign must go through the clipboard in both
 * directions. Pasting when no project is on the clipboard returns false and leaves the target
 * unchanged. Corrupt data must throw and must leave the clipboard closed again.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "classlib/Clipboard.h"
#include "data/Project.h"

namespace mosaro {
namespace {

// Writes raw bytes under the project format without going through CopyToClipboard, so a paste sees
// data the project did not write. EmptyClipboard drops every earlier format first.
void PutRaw(const void* bytes, std::size_t size) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(block), bytes, size);
    GlobalUnlock(block);
    SetClipboardData(TMosaroProject2::ClipboardFormat(), block);
    CloseClipboard();
}

TEST(ProjectClipboard, CopyThenPasteRoundTrips) {
    TMosaroProject2 source;
    source.Title = "On the clipboard";
    source.StartScript.AddScript()->SetID(16);
    source.CopyToClipboard(Clipboard());
    TMosaroProject2 pasted;
    // PlayRect is set before the paste, so the width check below shows the paste replaced the
    // whole project rather than merging into it.
    pasted.PlayRect = {1, 2, 3, 4};
    ASSERT_TRUE(pasted.PasteFromClipboard(Clipboard()));
    EXPECT_EQ(pasted.Title, "On the clipboard");
    EXPECT_EQ(pasted.PlayRect.Width, 0) << "the paste starts from a new project";
    EXPECT_EQ(pasted.SaveToBytes(), source.SaveToBytes());
}

TEST(ProjectClipboard, TheFormatIsTheSystemsOwnAndAssignGoesThroughIt) {
    EXPECT_EQ(TMosaroProject2::ClipboardFormat(), RegisterClipboardFormatA("VandrelokPRJX"));
    TMosaroProject2 source;
    source.Title = "Assigned";
    Clipboard().Assign(source);
    EXPECT_TRUE(IsClipboardFormatAvailable(TMosaroProject2::ClipboardFormat()));
    TMosaroProject2 pasted;
    pasted.Assign(Clipboard());
    EXPECT_EQ(pasted.Title, "Assigned");
}

TEST(ProjectClipboard, NoProjectOnTheClipboardPastesNothing) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    TMosaroProject2 p;
    p.Title = "kept";
    EXPECT_FALSE(p.PasteFromClipboard(Clipboard()));
    EXPECT_EQ(p.Title, "kept");
}

TEST(ProjectClipboard, CorruptDataRaisesAndLeavesTheClipboardUsable) {
    const unsigned char junk[] = {0xAD, 0xDE, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 1, 2};
    PutRaw(junk, sizeof junk);
    TMosaroProject2 p;
    p.Title = "kept";
    EXPECT_ANY_THROW(p.PasteFromClipboard(Clipboard()));
    EXPECT_EQ(p.Title, "kept");
    // The open can only succeed if the throwing paste did not leave the clipboard held.
    ASSERT_TRUE(OpenClipboard(nullptr)) << "the clipboard was closed again";
    CloseClipboard();
}

}  // namespace
}  // namespace mosaro
