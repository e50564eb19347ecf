// The shell's Windows test programs install the shell's Windows platform and start the themes
// before their tests, as the game does in its main (the test programs' common main installs only
// the folders below).
#include <gtest/gtest.h>

#include "shell/win32/WindowsPlatform.h"
#include "themes/win32/ThemesStartup.h"

namespace {

class ShellPlatformEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        mosaro::InstallShellWindowsPlatform();
        mosaro::StartThemes();
    }
    void TearDown() override { mosaro::StopThemes(); }
};

[[maybe_unused]] ::testing::Environment* const shellPlatform =
    ::testing::AddGlobalTestEnvironment(new ShellPlatformEnvironment);

}  // namespace
