// The system clipboard's handles: what the clipboard did not take is given back by its kind.
#include <gtest/gtest.h>

#include <windows.h>

#include "classlib/Bitmap.h"
#include "classlib/win32/WindowsPlatform.h"
#include "tests/support/MetafileMaker.h"

namespace mosaro {
namespace {

TEST(ClipboardWin, FreeDataGivesBackBitmapsAndMetafiles) {
    TWindowsClipboardPlatform platform;
    TBitmap bitmap;
    bitmap.SetSize(2, 2);
    void* handle = platform.NewBitmapHandle(bitmap);
    ASSERT_EQ(GetObjectType(static_cast<HGDIOBJ>(handle)), static_cast<DWORD>(OBJ_BITMAP));
    platform.FreeData(cfBitmap, handle);
    EXPECT_EQ(GetObjectType(static_cast<HGDIOBJ>(handle)), 0u);

    void* metafile = platform.NewMetafileHandle(testing::MakeMetafile(10, 10));
    ASSERT_EQ(GetObjectType(static_cast<HGDIOBJ>(metafile)), static_cast<DWORD>(OBJ_ENHMETAFILE));
    platform.FreeData(cfEnhMetafile, metafile);
    EXPECT_EQ(GetObjectType(static_cast<HGDIOBJ>(metafile)), 0u);
}

}  // namespace
}  // namespace mosaro
