// Which sources the GIF blocks take in Assign, and the conversion error they raise for the others.
#include <gtest/gtest.h>

#include <string>

#include "classlib/Bitmap.h"
#include "gif/GifBlocks.h"
#include "gif/GifColorMap.h"
#include "gif/GifExtensions.h"
#include "gif/GifImage.h"
#include "tests/support/AssignAnswer.h"

using namespace mosaro;

// Each row names the block assigned to, its source and the error text expected. Rows with empty
// text are the pairs expected to be taken: a header takes a header or a colour map, and a frame
// takes a frame or a TBitmap. Every other pair raises "Cannot assign a <source> to a <target>".
TEST(GifAssign, EachBlockTakesItsOwnKindAndRefusesTheRest) {
    TGIFImage image;
    // Headers and frames are built on the same image. Each comment belongs to its own frame, so
    // the two comments are distinct blocks.
    TGIFHeader header(&image), header2(&image);
    TGIFColorMap map, map2;
    TGIFSubImage frame(&image), frame2(&image);
    TGIFCommentExtension comment(frame), comment2(frame2);
    TBitmap bitmap;
    TComponent component;
    ExpectAssignAnswers({
        {"header from header", header, header2, ""},
        {"header from colour map", header, map, ""},
        {"header from component", header, component, "Cannot assign a TComponent to a TGIFHeader"},
        {"colour map from colour map", map, map2, ""},
        {"colour map from header", map, header, "Cannot assign a TGIFHeader to a TGIFColorMap"},
        {"comment from comment", comment, comment2, ""},
        {"comment from frame", comment, frame, "Cannot assign a TGIFSubImage to a TGIFCommentExtension"},
        {"frame from frame", frame, frame2, ""},
        {"frame from bitmap", frame, bitmap, ""},
        {"frame from component", frame, component, "Cannot assign a TComponent to a TGIFSubImage"},
        {"frame from colour map", frame, map, "Cannot assign a TGIFColorMap to a TGIFSubImage"},
    });
}
