// The program's main block: the application, the main window and the message loop.
#include <windows.h>

#include <memory>

#include "classlib/Application.h"
#include "shell/FormShellDialogs.h"
#include "shell/GameRules.h"
#include "shell/MainForm.h"
#include "shell/win32/WindowsPlatform.h"
#include "themes/win32/ThemesStartup.h"
#include "toolbars/win32/TBAccWin.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    using namespace mosaro;
    InstallGameWindowsPlatforms();
    Application().SetTitle("Vandrelok Mosaro");
    try {
        StartThemes();
    } catch (const std::exception& e) {
        // The game runs on without themes.
        Application().ShowException(e);
    }
    char path[MAX_PATH * 2] = {};
    GetModuleFileNameA(nullptr, path, sizeof path);
    TFormShellDialogs dialogs;
    auto form = MakeComponent<TfrmMain>(path, SplitCommandLine(GetCommandLineA()), dialogs);
    try {
        form->FormCreate();
    } catch (const std::exception& e) {
        Application().ShowException(e);
    }
    SetApplicationMainForm(form.get());
    if (!form->TerminateRequested()) {
        if (!form->Visible()) {
            // A start script keeps the window hidden until one of its commands shows it.
            if (!form->Project || form->Project->StartScript.ScriptCount() == 0) form->Show();
        }
        Application().Run();
    }
    SetApplicationMainForm(nullptr);
    form.reset();
    // What the window released on its way out goes while the platform still stands.
    Application().RunPostedCalls();
    // Accessibility clients may still hold objects of the menus: cut them loose before COM goes.
    FinalizeOleAcc();
    StopThemes();
    return 0;
}
