// Which sources each class library object takes in Assign, and the conversion error it raises for
// the others; and the cast-and-copy step the Assign overrides share.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "classlib/Bitmap.h"
#include "classlib/Clipboard.h"
#include "classlib/Graphics.h"
#include "classlib/Icon.h"
#include "classlib/Jpeg.h"
#include "classlib/Metafile.h"
#include "tests/support/AssignAnswer.h"

using namespace mosaro;

namespace {

// TShape gives AssignAs a class with a field, so a test can read it from a source and write it in
// a destination.
class TShape : public TPersistent {
public:
    int Value = 0;
    std::string ClassName() const override { return "TShape"; }
};

// TSquare derives from TShape, so AssignAs<TShape> accepts a TSquare while AssignAs<TSquare>
// refuses a plain TShape.
class TSquare : public TShape {
public:
    std::string ClassName() const override { return "TSquare"; }
};

// TNote is an heir of TPersistent outside the TShape line, so AssignAs<TShape> must refuse it.
class TNote : public TPersistent {
public:
    std::string ClassName() const override { return "TNote"; }
};

// True when Object, with any reference removed, is const; the lambdas apply it to decltype of
// their auto& parameter to check the constness AssignAs passes on.
template <class Object>
constexpr bool kIsConst = std::is_const_v<std::remove_reference_t<Object>>;

}  // namespace

TEST(Persistent, AssignAsCopiesOnlyFromTheClassAndItsHeirs) {
    TSquare square;
    square.Value = 7;
    // Through a const base reference, AssignAs is expected to hand the callback a const TShape.
    const TPersistent& source = square;
    int seen = 0;
    EXPECT_TRUE(AssignAs<TShape>(source, [&](auto& shape) {
        static_assert(kIsConst<decltype(shape)>, "a source is read only");
        seen = shape.Value;
    }));
    EXPECT_EQ(seen, 7);

    bool called = false;
    TNote note;
    TShape plain;
    // Each refused cast must return false without running the callback, which `called` staying
    // false confirms.
    EXPECT_FALSE(AssignAs<TShape>(static_cast<const TPersistent&>(note), [&](const TShape&) { called = true; }));
    EXPECT_FALSE(AssignAs<TSquare>(static_cast<const TPersistent&>(plain), [&](const TSquare&) { called = true; }));
    EXPECT_FALSE(called);

    // Through a non-const reference the callback gets a writable TShape, and its write of 9 lands
    // in square itself.
    TPersistent& dest = square;
    EXPECT_TRUE(AssignAs<TShape>(dest, [](auto& shape) {
        static_assert(!kIsConst<decltype(shape)>, "a destination is written");
        shape.Value = 9;
    }));
    EXPECT_EQ(square.Value, 9);
}

TEST(Persistent, GraphicsAndPicturesTakeTheirKindsAndRefuseTheRest) {
    TBitmap bitmap, bitmap2;
    TIcon icon, icon2;
    TMetafile metafile, metafile2;
    TJPEGImage jpeg, jpeg2;
    TPicture picture, picture2, emptyPicture;
    TClipboard clipboard;
    TComponent component;
    // Each entry gives a name, the destination, the source and the message expected; the accepted
    // pairs carry an empty message.
    ExpectAssignAnswers({
        {"bitmap from bitmap", bitmap, bitmap2, ""},
        {"bitmap from JPEG", bitmap, jpeg, ""},
        {"bitmap from icon", bitmap, icon, "Cannot assign a TIcon to a TBitmap"},
        {"bitmap from empty picture", bitmap, emptyPicture, "Cannot assign a TPicture to a TBitmap"},
        {"bitmap from component", bitmap, component, "Cannot assign a TComponent to a TBitmap"},
        {"icon from icon", icon, icon2, ""},
        {"icon from bitmap", icon, bitmap, "Cannot assign a TBitmap to a TIcon"},
        {"metafile from metafile", metafile, metafile2, ""},
        {"metafile from icon", metafile, icon, "Cannot assign a TIcon to a TMetafile"},
        {"JPEG from JPEG", jpeg, jpeg2, ""},
        {"JPEG from bitmap", jpeg, bitmap, ""},
        {"JPEG from metafile", jpeg, metafile, "Cannot assign a TMetafile to a TJPEGImage"},
        {"picture from icon", picture, icon, ""},
        {"picture from picture", picture2, picture, ""},
        {"picture from component", picture, component, "Cannot assign a TComponent to a TPicture"},
        {"clipboard from component", clipboard, component, "Cannot assign a TComponent to a TClipboard"},
        {"component from clipboard", component, clipboard, "Cannot assign a TClipboard to a TComponent"},
    });
    // With the cases in list order, picture holds the icon before picture2 is assigned from it, so
    // picture2 should end with an icon of its own.
    EXPECT_NE(dynamic_cast<TIcon*>(picture2.Graphic()), nullptr);
}
