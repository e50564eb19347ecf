// The owning GDI handles and the select guard, on a memory DC.
#include "classlib/win32/GdiHandle.h"

#include <gtest/gtest.h>

#include <utility>

namespace mosaro {
namespace {

// GetObjectType returns 0 once a handle no longer names a GDI object, so a deleted handle reads as
// not alive.
bool Alive(HGDIOBJ object) { return GetObjectType(object) != 0; }

// The handles are also kept in plain variables, so they can still be checked after their owners
// are gone.
TEST(GdiHandle, DeletesWhatItOwnsAtScopeEndAndOnReset) {
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    ASSERT_TRUE(brush);
    HDC dc = nullptr;
    {
        const TGdiBrush ownedBrush(brush);
        // A null argument still gives a memory DC, as the OBJ_MEMDC check below shows.
        const TMemoryDC ownedDC(nullptr);
        dc = ownedDC.Get();
        EXPECT_EQ(ownedBrush.Get(), brush);
        EXPECT_EQ(ownedDC.Get(), dc);
        EXPECT_TRUE(Alive(brush));
        EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_MEMDC));
    }
    EXPECT_FALSE(Alive(brush));
    EXPECT_FALSE(Alive(dc));

    HPEN first = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HPEN second = CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
    TGdiPen pen(first);
    // Reset with a new handle deletes the one it held before taking the new one, so first dies
    // here and second lives.
    pen.Reset(second);
    EXPECT_FALSE(Alive(first));
    EXPECT_TRUE(Alive(second));
    // Reset with no argument deletes what is held and leaves the owner empty, which then tests
    // false.
    pen.Reset();
    EXPECT_FALSE(Alive(second));
    EXPECT_FALSE(pen);
}

TEST(GdiHandle, MovesOwnershipAndDetachGivesItUp) {
    HRGN region = CreateRectRgn(0, 0, 4, 4);
    TGdiRegion a(region);
    TGdiRegion b(std::move(a));
    // The moved-from owner is empty and tests false, so only b deletes region at its scope end.
    EXPECT_FALSE(a);
    EXPECT_EQ(b.Get(), region);

    TGdiRegion c(CreateRectRgn(0, 0, 1, 1));
    HRGN replaced = c.Get();
    c = std::move(b);  // the region c held is deleted, c now owns `region`
    EXPECT_FALSE(Alive(replaced));
    EXPECT_EQ(c.Get(), region);

    // Detach hands back the handle and empties c, so the Reset that follows deletes nothing; the
    // test must free the region itself because no owner holds it any more.
    HRGN detached = c.Detach();
    EXPECT_FALSE(c);
    c.Reset();
    EXPECT_TRUE(Alive(detached));
    DeleteObject(detached);
}

// Guards are destroyed in reverse order, so the brush is put back first and then the bitmap,
// leaving the DC with the objects it held at creation.
TEST(GdiHandle, SelectGuardRestoresThePreviousObject) {
    const TMemoryDC dc(nullptr);
    const TGdiBitmap bitmap(CreateBitmap(8, 8, 1, 1, nullptr));
    const TGdiBrush brush(CreateSolidBrush(RGB(9, 9, 9)));
    ASSERT_TRUE(dc && bitmap && brush);
    // A new memory DC holds stock objects; they are read before any selection to compare against
    // afterwards.
    HGDIOBJ stockBitmap = GetCurrentObject(dc.Get(), OBJ_BITMAP);
    HGDIOBJ stockBrush = GetCurrentObject(dc.Get(), OBJ_BRUSH);
    {
        const ScopedSelect selectBitmap(dc.Get(), bitmap.Get());
        const ScopedSelect selectBrush(dc.Get(), brush.Get());
        EXPECT_TRUE(selectBitmap.Selected());
        EXPECT_EQ(selectBitmap.Previous(), stockBitmap);
        EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_BITMAP), bitmap.Get());
        EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_BRUSH), brush.Get());
    }
    EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_BITMAP), stockBitmap);
    EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_BRUSH), stockBrush);
}

// A guard whose selection failed reports Selected false and Previous null, and its end selects
// nothing back into second, while first keeps the bitmap held there.
TEST(GdiHandle, SelectGuardThatFailedRestoresNothing) {
    // A bitmap can be selected into one memory DC at a time.
    const TMemoryDC first(nullptr);
    const TMemoryDC second(nullptr);
    const TGdiBitmap bitmap(CreateBitmap(8, 8, 1, 1, nullptr));
    const ScopedSelect held(first.Get(), bitmap.Get());
    ASSERT_TRUE(held.Selected());
    HGDIOBJ before = GetCurrentObject(second.Get(), OBJ_BITMAP);
    {
        const ScopedSelect refused(second.Get(), bitmap.Get());
        EXPECT_FALSE(refused.Selected());
        EXPECT_EQ(refused.Previous(), nullptr);
    }
    EXPECT_EQ(GetCurrentObject(second.Get(), OBJ_BITMAP), before);
    EXPECT_EQ(GetCurrentObject(first.Get(), OBJ_BITMAP), bitmap.Get());
}

TEST(GdiHandle, MemoryDCMadeLikeTheScreenMovesAndIsDeletedByItsLastOwner) {
    HDC dc = nullptr;
    {
        // TWindowDC takes the window and the DC obtained for it, and is the owner that gives that
        // DC back.
        const TWindowDC screen(nullptr, GetDC(nullptr));
        ASSERT_TRUE(screen);
        TMemoryDC a(screen.Get());
        dc = a.Get();
        // After the move only b owns the memory DC, so it is deleted once, when b leaves the
        // block, and its type then reads 0.
        TMemoryDC b(std::move(a));
        EXPECT_FALSE(a);
        EXPECT_EQ(b.Get(), dc);
        EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_MEMDC));
    }
    EXPECT_EQ(GetObjectType(dc), 0u);
}

TEST(GdiHandle, ReceiveOwnsWhatAFunctionHandsBackAndDeletesWhatWasHeld) {
    TGdiRegion region(CreateRectRgn(0, 0, 1, 1));
    HRGN old = region.Get();
    HRGN made = nullptr;
    // The lambda plays a function that writes a new region through an out-parameter and reports
    // success.
    auto make = [&](HRGN* out) {
        *out = made = CreateRectRgn(0, 0, 2, 2);
        return true;
    };
    // Receive deletes the region held before handing out the slot, so old is dead and the owner
    // then holds what the function wrote.
    ASSERT_TRUE(make(region.Receive()));
    EXPECT_FALSE(Alive(old));
    EXPECT_EQ(region.Get(), made);
    region.Reset();
    EXPECT_FALSE(Alive(made));
}

TEST(GdiHandle, WindowDCMovesAndIsReleasedOnceByItsLastOwner) {
    // The screen's DC moves between owners and the last one releases it.
    TWindowDC a(nullptr, GetDC(nullptr));
    ASSERT_TRUE(a);
    const HDC dc = a.Get();
    TWindowDC b(std::move(a));
    EXPECT_FALSE(a);
    EXPECT_EQ(b.Get(), dc);
    // A default-constructed window DC holds nothing and tests false.
    TWindowDC c;
    EXPECT_FALSE(c);
    c = std::move(b);
    EXPECT_FALSE(b);
    EXPECT_EQ(c.Get(), dc);
    // A nonzero colour depth shows the DC is still usable after two moves.
    EXPECT_NE(GetDeviceCaps(c.Get(), BITSPIXEL), 0);
    c.Reset();
    EXPECT_FALSE(c);
    c.Reset();  // nothing held: nothing released twice
}

TEST(GdiHandle, SelectGuardSelectingAgainPutsBackWhatTheDCHeldFirst) {
    const TMemoryDC dc(nullptr);
    const TGdiBrush first(CreateSolidBrush(RGB(1, 1, 1)));
    const TGdiBrush second(CreateSolidBrush(RGB(2, 2, 2)));
    ASSERT_TRUE(dc && first && second);
    HGDIOBJ stock = GetCurrentObject(dc.Get(), OBJ_BRUSH);
    {
        // A guard made with only a DC selects nothing, and selecting null fails and leaves it
        // unselected.
        ScopedSelect select(dc.Get());
        EXPECT_FALSE(select.Selected());
        EXPECT_FALSE(select.Select(nullptr));
        EXPECT_FALSE(select.Selected());
        EXPECT_TRUE(select.Select(first.Get()));
        // A second Select keeps the first Previous, the stock brush, rather than the first brush,
        // so the guard's end restores what the DC held before the guard began.
        EXPECT_TRUE(select.Select(second.Get()));
        EXPECT_EQ(select.Previous(), stock);
        EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_BRUSH), second.Get());
    }
    EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_BRUSH), stock);
}

TEST(GdiHandle, SavedDCStateComesBackAtScopeEnd) {
    const TMemoryDC dc(nullptr);
    ASSERT_TRUE(dc);
    SetTextColor(dc.Get(), RGB(1, 2, 3));
    {
        // Whatever is changed while the guard lives, such as the text colour, comes back when it
        // ends.
        const ScopedSaveDC saved(dc.Get());
        SetTextColor(dc.Get(), RGB(4, 5, 6));
        EXPECT_EQ(GetTextColor(dc.Get()), RGB(4, 5, 6));
    }
    EXPECT_EQ(GetTextColor(dc.Get()), RGB(1, 2, 3));
}

}  // namespace
}  // namespace mosaro
