#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/toolbars/FakeTBPlatform.h"
#include "toolbars/TBImageList.h"

namespace mosaro {
namespace {

constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kMagenta = 0xFFFF00FF, kWhite = 0xFFFFFFFF;

// Records the notifications of the item it listens to, as "kind:caption".
struct Recorder {
    std::vector<std::string> log;
    TTBCustomItem* on = nullptr;
    void Changed(TTBCustomItem*, bool, TTBItemChangeKind kind, int, TTBCustomItem* item) {
        static const char* names[] = {"ins", "del", "sub", "begin", "end", "inv", "resize", "recreate", "name", "img"};
        log.push_back(std::string(names[kind]) + ":" + (item ? item->Caption() : "-"));
    }
    void Listen(TTBCustomItem& item) {
        on = &item;
        item.RegisterNotification(TTBItemChangedProc::Of<&Recorder::Changed>(this));
    }
    ~Recorder() {
        if (on) on->UnregisterNotification(TTBItemChangedProc::Of<&Recorder::Changed>(this));
    }
};

std::vector<uint32_t> Solid(int count, uint32_t color) { return std::vector<uint32_t>(count, color); }

TEST(TBImageList, AddMaskedCutsAStripAndMakesTheMaskColourTransparent) {
    TTBImageList list(2, 2);
    // Two images side by side in a 5-pixel-wide strip (the fifth column is left over).
    const std::vector<uint32_t> strip = {kRed, kMagenta, kBlue, kBlue, kRed,  //
                                         kRed, kRed, kMagenta, kBlue, kRed};
    EXPECT_EQ(list.AddMasked(strip, 5, 2, 0xFF00FF), 0);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(std::vector<uint32_t>(list.Pixels(0), list.Pixels(0) + 4),
              (std::vector<uint32_t>{kRed, 0, kRed, kRed}));
    EXPECT_EQ(std::vector<uint32_t>(list.Pixels(1), list.Pixels(1) + 4),
              (std::vector<uint32_t>{kBlue, kBlue, 0, kBlue}));
    EXPECT_EQ(list.Pixels(2), nullptr);
    EXPECT_EQ(list.Pixels(-1), nullptr);
    // Strips that hold no whole image, or claim more pixels than they have, add nothing.
    EXPECT_EQ(list.AddMasked(strip, 1, 2, 0), -1);
    EXPECT_EQ(list.AddMasked(strip, 5, 1, 0), -1);
    EXPECT_EQ(list.AddMasked(strip, 5, 3, 0), -1);
    EXPECT_EQ(list.Count(), 2);
}

TEST(TBImageList, CompanionListsServeTheirStates) {
    TTBCustomImageList main(16, 16), disabled(16, 16), hot(16, 16), checked(16, 16);
    main.SetDisabledImages(&disabled);
    main.SetHotImages(&hot);
    main.SetCheckedImages(&checked);
    struct Case {
        bool enabled, hot, checked;
        const ITBImageList* list;
        bool drawEnabled;
    } cases[] = {
        {true, false, false, &main, true},     {false, false, false, &disabled, true},
        {false, true, true, &disabled, true},  {true, true, false, &hot, true},
        {true, true, true, &hot, true},        {true, false, true, &checked, true},
    };
    for (const Case& c : cases) {
        const TTBImageSource s = main.DrawSource(c.enabled, c.hot, c.checked);
        EXPECT_EQ(s.List, c.list) << c.enabled << c.hot << c.checked;
        EXPECT_EQ(s.Enabled, c.drawEnabled);
    }
    // Without companions a disabled image comes from the list itself, drawn disabled.
    TTBCustomImageList plain(16, 16);
    EXPECT_EQ(plain.DrawSource(false, true, true).List, &plain);
    EXPECT_FALSE(plain.DrawSource(false, true, true).Enabled);
    // A list is never its own companion.
    plain.SetHotImages(&plain);
    EXPECT_EQ(plain.HotImages(), nullptr);
}

TEST(TBImageList, ItemsFollowTheirListsChangesAndEnd) {
    testing::ScopedTBFakes fakes;
    TTBRootItem root;
    auto* item = new TTBItem();
    item->SetCaption("A");
    item->SetImageIndex(0);
    root.Add(item);
    Recorder rec;
    rec.Listen(root);
    auto list = std::make_unique<TTBCustomImageList>(16, 16);
    auto companion = std::make_unique<TTBImageList>(16, 16);
    list->SetHotImages(companion.get());
    item->SetImages(list.get());
    EXPECT_EQ(rec.log, (std::vector<std::string>{"resize:A"}));
    struct Case {
        std::function<void()> change;
        std::vector<std::string> expected;
    } cases[] = {
        {[&] { list->Add(Solid(256, kRed)); }, {"inv:A"}},       // same size: repaint only
        {[&] { companion->Add(Solid(256, kRed)); }, {"inv:A"}},  // a companion's change is the list's
        {[&] { list->SetSize(24, 24); }, {"resize:A"}},
        {[&] { list->Clear(); }, {}},  // already empty after the new size
        {[&] {
             list->BeginUpdate();
             list->Add(Solid(576, kRed));
             list->Add(Solid(576, kBlue));
             list->EndUpdate();
         },
         {"inv:A"}},
        {[&] { companion.reset(); }, {"inv:A"}},  // the list drops a freed companion
        {[&] { list.reset(); }, {"resize:A"}},
    };
    for (auto& c : cases) {
        rec.log.clear();
        c.change();
        EXPECT_EQ(rec.log, c.expected);
    }
    EXPECT_EQ(item->Images(), nullptr);
}

TEST(TBImageList, SubMenuImagesNotifyTheItemItself) {
    testing::ScopedTBFakes fakes;
    TTBRootItem root;
    Recorder rec;
    rec.Listen(root);
    {
        TTBImageList list(16, 16);
        root.SetSubMenuImages(&list);
        list.Add(Solid(256, kBlue));
        EXPECT_EQ(rec.log, (std::vector<std::string>{"img:-", "img:-"}));
    }
    EXPECT_EQ(root.SubMenuImages(), nullptr);
    EXPECT_EQ(rec.log.size(), 3u);
    // An item freed before its list leaves no link behind in it.
    TTBImageList list(16, 16);
    {
        TTBItem item;
        item.SetImages(&list);
    }
    list.Add(Solid(256, kRed));
}

TEST(TBImageList, ImagesBitmapReloadsTheList) {
    TTBCustomImageList list(2, 1);
    list.Add(Solid(2, kRed));
    list.SetImagesBitmap({kBlue, kMagenta, kWhite, kBlue, kRed, kRed}, 6, 1);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Pixels(0)[1], 0u);
    EXPECT_FALSE(list.ImagesBitmapEmpty());
    // An empty or short bitmap leaves the images alone.
    list.SetImagesBitmap({kRed}, 6, 1);
    EXPECT_TRUE(list.ImagesBitmapEmpty());
    EXPECT_EQ(list.Count(), 3);
}

TEST(TBImagePixels, BlendingAndTheDisabledEmboss) {
    struct Case {
        uint32_t dest, image, expected;
    } cases[] = {
        {0x123456, 0x00FFFFFF, 0x123456},  // transparent
        {0x123456, 0xFF00FF00, 0x00FF00},  // opaque
        {0x000000, 0x80FFFFFF, 0x808080},  // half
        {0xFFFFFF, 0x80000000, 0x7F7F7F},
    };
    for (const Case& c : cases) {
        uint32_t d = c.dest;
        TBBlendImage(&d, &c.image, 1);
        EXPECT_EQ(d, c.expected) << std::hex << c.image;
    }
    // The shape is what is opaque enough and not white.
    const uint32_t px[4] = {kRed, kWhite, 0x7FFF0000, 0x80000000};
    EXPECT_EQ(TBDisabledShape(px, 4), (std::vector<uint8_t>{1, 0, 0, 1}));
    // A 3 x 3 image with one dark pixel in the middle: shadow there, highlight right below.
    std::vector<uint32_t> image(9, 0);
    image[4] = kBlue;
    std::vector<uint32_t> dest(9, 0xC0C0C0);
    TBDrawDisabledImage(dest.data(), image.data(), 3, 3, 0xFFFFFF, 0x808080);
    EXPECT_EQ(dest, (std::vector<uint32_t>{0xC0C0C0, 0xC0C0C0, 0xC0C0C0, 0xC0C0C0, 0x808080, 0xC0C0C0, 0xC0C0C0,
                                           0xC0C0C0, 0xFFFFFF}));
    // An image in the last row and column puts no highlight outside the picture.
    std::vector<uint32_t> corner(4, 0);
    corner[3] = kBlue;
    std::vector<uint32_t> out(4, 0);
    TBDrawDisabledImage(out.data(), corner.data(), 2, 2, 0xFFFFFF, 0x808080);
    EXPECT_EQ(out, (std::vector<uint32_t>{0, 0, 0, 0x808080}));
}

}  // namespace
}  // namespace mosaro
