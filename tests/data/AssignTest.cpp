// Which sources the data layer's objects take in Assign, and the conversion error they raise for
// the others.
#include <gtest/gtest.h>

#include <string>

#include "classlib/Bitmap.h"
#include "classlib/Icon.h"
#include "data/Banners.h"
#include "data/ExtImages.h"
#include "data/Project.h"
#include "data/ScriptAction.h"
#include "data/Splash.h"
#include "tests/support/AssignAnswer.h"

using namespace mosaro;

// Each row gives a case name, the object whose Assign is tried, the source handed to it, and the
// expected error text; the rows with no message are the pairings the object accepts.
TEST(DataAssign, EachObjectTakesItsOwnKindAndRefusesTheRest) {
    // Each type that takes its own kind is declared twice, so the same-kind rows assign between
    // two distinct objects rather than an object onto itself.
    TBanner banner, banner2;
    TBanners banners, banners2;
    TBannerContainer container, container2;
    TBannerContainerManager manager, manager2;
    TScriptParameter parameter, parameter2;
    TScriptItem item, item2;
    TActionItem action, action2;
    TExtMosaroImages images, images2;
    // A project accepts two kinds of source, another project and an image collection, yet refuses
    // a plain component.
    TMosaroProject2 project, project2;
    // The splash appears once as a target and twice as a source: a bitmap accepts the empty splash
    // while an icon refuses it.
    TSplash splash;
    TBitmap bitmap;
    TIcon icon;
    // The plain component is the source most targets refuse, and as a target it refuses a project
    // too, so acceptance runs one way only.
    TComponent component;
    // The same objects reappear across rows, so a row that succeeds can change an object that a
    // later row uses as its source.
    ExpectAssignAnswers({
        {"banner from banner", banner, banner2, ""},
        {"banner from banners", banner, banners, "Cannot assign a TBanners to a TBanner"},
        {"banners from banners", banners, banners2, ""},
        {"banners from component", banners, component, "Cannot assign a TComponent to a TBanners"},
        {"container from container", container, container2, ""},
        {"container from banner", container, banner, "Cannot assign a TBanner to a TBannerContainer"},
        {"manager from manager", manager, manager2, ""},
        {"manager from container", manager, container, "Cannot assign a TBannerContainer to a TBannerContainerManager"},
        {"parameter from parameter", parameter, parameter2, ""},
        {"parameter from component", parameter, component, "Cannot assign a TComponent to a TScriptParameter"},
        {"script item from script item", item, item2, ""},
        {"script item from action", item, action, "Cannot assign a TActionItem to a TScriptItem"},
        {"action from action", action, action2, ""},
        {"action from script item", action, item, "Cannot assign a TScriptItem to a TActionItem"},
        {"images from images", images, images2, ""},
        {"images from component", images, component, "Cannot assign a TComponent to a TExtMosaroImages"},
        {"project from images", project, images, ""},
        {"project from project", project, project2, ""},
        {"project from component", project, component, "Cannot assign a TComponent to a TMosaroProject2"},
        {"component from project", component, project, "Cannot assign a TMosaroProject2 to a TComponent"},
        {"splash from component", splash, component, "Cannot assign a TComponent to a TSplash"},
        {"bitmap from empty splash", bitmap, splash, ""},
        {"icon from splash", icon, splash, "Cannot assign a TSplash to a TIcon"},
    });
}
