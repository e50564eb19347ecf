// The end-of-game dialogs: the win (or loss) dialog, "Play Again ?" and "Continue With Next
// Bitmap ?". Their buttons close them with the results the game flow reads.
#pragma once

#include "classlib/ComCtrls.h"
#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"

namespace mosaro {

class TfrmWin : public TForm {
public:
    explicit TfrmWin(TComponent* owner = nullptr);
    TLabel* Label4;   // the headline
    TLabel* Label6;   // the time's label
    TPanel* PNClock;  // the time
    TButton* btnOk;   // 1
};

class TfrmPlayAgain : public TForm {
public:
    explicit TfrmPlayAgain(TComponent* owner = nullptr);
    TLabel* Lbl1;
    TButton* btnTrayAgain;  // 1
    TButton* btnStop;       // 2
};

class TfrmNextBitmap : public TForm {
public:
    explicit TfrmNextBitmap(TComponent* owner = nullptr);
    TLabel* Lbl1;
    TButton* btnPlayNext;     // 1
    TButton* btnPlayCurrent;  // 6
    TButton* btnStop;         // 2
};

// Shared form making: a dialog-bordered form centred on the screen with the given client size,
// and controls placed on a parent.
void SetUpDialogForm(TForm& form, const std::string& caption, int clientWidth, int clientHeight);
TLabel* AddLabel(TForm& form, TWinControl& parent, const std::string& text, int left, int top, int width,
                 int height);
TButton* AddButton(TForm& form, TWinControl& parent, const std::string& caption, int modalResult, int left,
                   int top, int width = 75, int height = 25);

}  // namespace mosaro
