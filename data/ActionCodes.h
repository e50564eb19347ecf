// The game's numbered commands: the action code a script item carries (menu items, skin buttons,
// banners, page links and the project's scripts), by name. The shell's dispatcher runs them; the
// page actions and the skin buttons name them here too. The numbers are stored in projects and
// must never change.
#pragma once

#include <cstdint>

namespace mosaro {

enum TActionCode : int32_t {
    acClosePage = -1,           // inside a page window: close the page
    acNone = 0,                 // does nothing
    acOpenSavedGame = 1,        // load a saved game (".msr")
    acSaveGame = 2,             // save the running game
    acExit = 3,                 // close the main window, asking first
    acHelp = 4,                 // the help file beside the program
    acAbout = 5,                // the about dialog
    acSolutionWindow = 6,       // show or hide the solution window
    acSolveAllAsking = 7,       // solve the whole puzzle, asking first
    acSoundOnOff = 8,           // switch the sounds on or off
    acSelectSkin = 9,           // choose another skin
    acSolveOnePiece = 10,       // bring one piece to its place
    acOpenDocumentHidden = 11,  // open the string parameter (a web address or a document) through the system shell
    acHighScoreTable = 12,      // show the high-score table of the current level
    acHtmlPage = 13,            // show the page "file[,width,height]"
    acPlayPicture = 14,         // play the picture at the integer parameter's place in the play list
    acNewGame = 15,             // start a new game
    acExitNoConfirm = 16,       // close the main window without asking
    acOpenDocumentShown = 17,   // as acOpenDocumentHidden (both open in a normal window); from a
                                // page's run link, the file it names in the page's folder
    acAskPlayAgain = 18,        // does nothing; a win script that starts with it asks "Play again?"
    acSolveAllNotAsking = 19,   // solve the whole puzzle without asking
    acTimerOnOff = 20,          // switch the clock on or off
    acSavePicture = 21,         // save the play area's picture
    acBuildExecutable = 22,     // build a stand-alone game
    acDifficulty = 23,          // choose the difficulty and restart the picture
    acPauseOnOff = 24,          // pause or resume the game
    acSelectAll = 25,           // select every piece
    acSelectNone = 26,          // select no piece
    // On the high-score entry page, the confirmation of the name entered carries this code.
    acConfirmHighScoreEntry = acOpenDocumentShown,
    // A menu record with this code gives an item that does nothing when clicked.
    acNoMenuCommand = acClosePage,
};

}  // namespace mosaro
