/*
 * Shows the finished picture at the form's current height, with the width scaled to keep the
 * picture's proportions. This is recomputed on every showing.
 */
#include "shell/DialogSolution.h"

#include "classlib/Bitmap.h"
#include "classlib/Numbers.h"
#include "shell/DialogImages.h"

namespace mosaro {

TfrmSolution::TfrmSolution(TComponent* owner) : TForm(owner) {
    SetCaption("Solution");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetBounds(0, 0, 320, 240);
    Image1 = new TImage(this);
    Image1->SetParent(this);
    Image1->SetAlign(alClient);
    OnShow = [this](TObject*) { FormShow(); };
    DoCreate();
}

void TfrmSolution::FormShow() {
    const TBitmap* picture = SolutionBitmap;
    // A picture without height has no proportions to take.
    if (!picture || picture->Empty()) return;
    // Example: a 400 by 300 picture at a form height of 240 gives a width of 400 * 240 / 300 =
    // 320.
    const int width = static_cast<int>(Round(double(picture->Width()) * Height() / picture->Height()));
    SetWidth(width);
    TBitmap& bitmap = Image1->Picture().Bitmap();
    bitmap.SetSize(Width(), Height());
    StretchBitmap(*picture, bitmap, {0, 0, width, Height()});
    Image1->Invalidate();
}

}  // namespace mosaro
