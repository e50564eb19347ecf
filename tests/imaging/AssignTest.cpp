// Which sources the raster library's objects take in Assign, and the conversion error they raise
// for the others.
#include <gtest/gtest.h>

#include <string>

#include "classlib/Bitmap.h"
#include "imaging/Bitmap32.h"
#include "imaging/Layers.h"
#include "imaging/Polygon32.h"
#include "tests/support/AssignAnswer.h"

using namespace mosaro;

// Each row gives a label, the object assigned to, the source and the expected error message; the
// rows with an empty message are the sources that are taken, and every other row expects a "Cannot
// assign a ... to a ..." message naming both types.
TEST(Imaging, AssignTakesTheOwnKindAndGraphicsAndRefusesTheRest) {
    TBitmap32 bitmap32, bitmap32b;
    TBitmap bitmap;
    TPolygon32 polygon, polygon2;
    // Both collections are built with a null owner.
    TLayerCollection layers(nullptr), layers2(nullptr);
    TComponent component;
    ExpectAssignAnswers({
        {"bitmap32 from bitmap32", bitmap32, bitmap32b, ""},
        {"bitmap32 from bitmap", bitmap32, bitmap, ""},
        {"bitmap32 from polygon", bitmap32, polygon, "Cannot assign a TPolygon32 to a TBitmap32"},
        {"bitmap32 from component", bitmap32, component, "Cannot assign a TComponent to a TBitmap32"},
        {"bitmap from bitmap32", bitmap, bitmap32, ""},
        {"polygon from polygon", polygon, polygon2, ""},
        {"polygon from bitmap32", polygon, bitmap32, "Cannot assign a TBitmap32 to a TPolygon32"},
        {"layers from layers", layers, layers2, ""},
        {"layers from component", layers, component, "Cannot assign a TComponent to a TLayerCollection"},
        {"component from layers", component, layers, "Cannot assign a TLayerCollection to a TComponent"},
    });
}
