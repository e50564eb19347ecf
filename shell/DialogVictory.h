// The end-of-game dialogs: the win (or loss) dialog, "Play Again ?" and "Continue With Next
// Bitmap ?". Their buttons close them with the results the game flow reads.
#pragma once

#include "classlib/ComCtrls.h"
#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"
#include "shell/DialogParts.h"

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

}  // namespace mosaro
