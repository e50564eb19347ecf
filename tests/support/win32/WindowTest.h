// The set-up and tear-down of tests on real windows.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "classlib/Controls.h"

namespace mosaro::testing {

// Messages earlier tests left run before the test; after it its windows are freed (FreeWindows),
// the messages their end posted run, and the idle hook is cleared.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Frees the test's windows, users of a window before the window.
    virtual void FreeWindows() {}
};

// A window test with a top-level host window, `form`, for the controls under test.
class HostWindowTest : public WindowTest {
protected:
    void SetUp() override;
    // Makes the host's window and its children's, shows it and lets it paint.
    void ShowHost();
    void FreeWindows() override { form.reset(); }

    std::unique_ptr<TCustomControl> form;
};

}  // namespace mosaro::testing
