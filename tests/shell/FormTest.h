// The set-up and tear-down of the shell's form tests, on real windows or on the form library's
// headless side alike: messages earlier tests left run before the test; after it its forms are
// freed (FreeWindows), the messages their end posted run, and the idle hook is cleared.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "classlib/Application.h"
#include "classlib/Hints.h"
#include "tests/shell/StandInThemes.h"

namespace mosaro::testing {

class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application().ProcessMessages();
        themes_ = std::make_unique<TStandInThemes>();
    }
    void TearDown() override {
        // A hint's pause may run on the test's clock, which goes with the test.
        HintManager().Reset();
        FreeWindows();
        Application().ProcessMessages();
        Application().OnIdle = nullptr;
        themes_.reset();
    }
    // Frees the test's forms, users of a form before the form.
    virtual void FreeWindows() {}

private:
    std::unique_ptr<TStandInThemes> themes_;
};

}  // namespace mosaro::testing
