// TWindowLife: the main window's flags of its life, from creation to close: what it is doing now
// (starting up, setting up a game, running the start script), what the player asked for (to
// exit, without the quit question), whether the page of an action closes after it, and how it
// ended (the application asked to terminate; the window closed).
#pragma once

namespace mosaro {

struct TWindowLife {
    bool StartingUp = false;          // FormCreate runs: the first game starts with the splash
    bool SettingUp = false;           // a game is being set up: commands are ignored meanwhile
    bool RunningStartScript = false;  // the start script's pages are shown modally
    bool ExitRequested = false;
    bool NoConfirmQuit = false;  // the window closes without the quit question
    bool CloseHtmlAfterAction = false;
    bool TerminateRequested = false;
    bool Closed = false;
};

}  // namespace mosaro
