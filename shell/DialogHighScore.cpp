/*
 * Lays out the high-score table and the name-entry dialog; neither fills nor reads its controls,
 * which is left to the caller.
 */
#include "shell/DialogHighScore.h"

#include "shell/DialogParts.h"

namespace mosaro {

TfmHighScore::TfmHighScore(TComponent* owner) : TForm(owner) {
    SetUpDialogForm(*this, "High Score", 430, 290);
    ListView1 = new TListView(this);
    ListView1->SetParent(this);
    ListView1->SetBounds(8, 8, 414, 236);
    ListView1->AddColumn("No", 40);
    ListView1->AddColumn("Name", 250);
    ListView1->AddColumn("Time", 120, taCenter);
    btnOk = AddButton(*this, *this, "OK", mrOk, 177, 256);
    // OK is both default and cancel, so Enter and Esc each close the table with mrOk.
    btnOk->SetDefault(true);
    btnOk->SetCancel(true);
    DoCreate();
}

TfmBestTopTen::TfmBestTopTen(TComponent* owner) : TForm(owner) {
    SetUpDialogForm(*this, "Best Top Ten", 300, 100);
    Lbl1 = AddLabel(*this, *this, "Enter Your Name :", 8, 12, 284, 16);
    edName = new TEdit(this);
    edName->SetParent(this);
    edName->SetBounds(8, 32, 284, 21);
    // Typing stops at 30 characters.
    edName->SetMaxLength(30);
    btnOk = AddButton(*this, *this, "OK", mrOk, 112, 66);
    btnOk->SetDefault(true);
    btnOk->SetCancel(true);
    DoCreate();
}

}  // namespace mosaro
