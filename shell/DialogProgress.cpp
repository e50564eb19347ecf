/*
 * Lays out the piece-building progress window with a status label and a bar; nothing here updates
 * either.
 */
#include "shell/DialogProgress.h"

#include "shell/DialogParts.h"

namespace mosaro {

TfrmProgressInfo::TfrmProgressInfo(TComponent* owner) : TForm(owner) {
    SetUpDialogForm(*this, "Creating Pieces Data...", 300, 64);
    Lbl1 = AddLabel(*this, *this, "Building ...", 8, 8, 284, 16);
    ProgressBar1 = new TProgressBar(this);
    ProgressBar1->SetParent(this);
    ProgressBar1->SetBounds(8, 32, 284, 18);
    DoCreate();
}

}  // namespace mosaro
