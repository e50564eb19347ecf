// The about form's place: centred over the current skin's picture where the main window shows it,
// or on the screen when no skin is in use.
#include <gtest/gtest.h>

#include "shell/DialogAbout.h"
#include "shell/FormShellDialogs.h"

namespace mosaro {
namespace {

TEST(AboutPlacement, CentredOverTheSkinsPictureOffsetByTheWindow) {
    TfrmAbout form;
    form.SetUpAbout({});
    const int w = form.ClientWidth(), h = form.ClientHeight();
    ASSERT_GT(w, 0);
    PlaceAbout(form, TRect{100, 50, 100 + w + 201, 50 + h + 100});
    EXPECT_EQ(form.Position(), poDesigned);
    EXPECT_EQ(form.Left(), 100 + 100) << "(skin width - client width) div 2, plus the window's left";
    EXPECT_EQ(form.Top(), 50 + 50);
    // A skin smaller than the form: the division truncates toward zero.
    PlaceAbout(form, TRect{10, 20, 10 + w - 3, 20 + h - 5});
    EXPECT_EQ(form.Left(), 10 - 1);
    EXPECT_EQ(form.Top(), 20 - 2);
    PlaceAbout(form, std::nullopt);
    EXPECT_EQ(form.Position(), poScreenCenter);
}

}  // namespace
}  // namespace mosaro
