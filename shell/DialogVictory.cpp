/*
 * Builds the three end-of-game dialogs with fixed layouts. Each button carries the modal result
 * that closes its dialog, so ShowModal returns mrOk, mrYes or mrCancel for the caller to read.
 */
#include "shell/DialogVictory.h"

namespace mosaro {

TfrmWin::TfrmWin(TComponent* owner) : TForm(owner) {
    SetUpDialogForm(*this, "You Win!", 360, 190);
    Label4 = AddLabel(*this, *this, "You Win!", 8, 10, 344, 60);
    Label4->SetAlignment(taCenter);
    TFontSpec headline;
    headline.Size = 36;
    headline.Bold = true;
    Label4->SetFont(headline);
    // The time label and the clock panel start empty; the caller fills in their text before
    // showing.
    Label6 = AddLabel(*this, *this, "", 8, 84, 344, 16);
    Label6->SetAlignment(taCenter);
    PNClock = new TPanel(this);
    PNClock->SetParent(this);
    PNClock->SetBounds(120, 104, 120, 30);
    PNClock->SetBevelOuter(bvLowered);
    // The only button is both default and cancel, so Enter and Esc both close the win dialog with
    // mrOk.
    btnOk = AddButton(*this, *this, "OK", mrOk, 142, 152);
    btnOk->SetDefault(true);
    btnOk->SetCancel(true);
    DoCreate();
}

TfrmPlayAgain::TfrmPlayAgain(TComponent* owner) : TForm(owner) {
    SetUpDialogForm(*this, "Play", 250, 90);
    Lbl1 = AddLabel(*this, *this, "Play Again ?", 8, 14, 234, 16);
    Lbl1->SetAlignment(taCenter);
    btnTrayAgain = AddButton(*this, *this, "Play Again", mrOk, 36, 52);
    btnTrayAgain->SetDefault(true);
    // Esc stops, as closing the window does.
    btnStop = AddButton(*this, *this, "Stop", mrCancel, 139, 52);
    btnStop->SetCancel(true);
    DoCreate();
}

TfrmNextBitmap::TfrmNextBitmap(TComponent* owner) : TForm(owner) {
    SetUpDialogForm(*this, "Next Bitmap", 380, 90);
    Lbl1 = AddLabel(*this, *this, "Continue With Next Bitmap ?", 8, 14, 364, 16);
    Lbl1->SetAlignment(taCenter);
    btnPlayNext = AddButton(*this, *this, "Play Next Bitmap", mrOk, 8, 52, 115);
    btnPlayNext->SetDefault(true);
    // mrYes tells replaying the current picture apart from mrOk for the next one. This button is
    // neither default nor cancel.
    btnPlayCurrent = AddButton(*this, *this, "Play Current Bitmap", mrYes, 131, 52, 125);
    btnStop = AddButton(*this, *this, "Stop", mrCancel, 264, 52, 108);
    btnStop->SetCancel(true);
    DoCreate();
}

}  // namespace mosaro
