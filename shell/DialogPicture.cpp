#include "shell/DialogPicture.h"

#include "classlib/Bitmap.h"
#include "classlib/Jpeg.h"
#include "data/Project.h"
#include "shell/DialogImages.h"
#include "shell/DialogParts.h"

namespace mosaro {

TfrmChooseBitmap::TfrmChooseBitmap(TComponent* owner) : TForm(owner) {
    SetUpDialogForm(*this, "Choose Image to Play", 480, 310);
    Label1 = AddLabel(*this, *this, "Bitmap List :", 8, 8, 190, 16);
    ListBox1 = new TListBox(this);
    ListBox1->SetParent(this);
    ListBox1->SetBounds(8, 28, 200, 255);
    Label2 = AddLabel(*this, *this, "Preview :", 216, 8, 190, 16);
    Panel1 = new TPanel(this);
    Panel1->SetParent(this);
    Panel1->SetBounds(216, 28, 255, 255);
    Panel1->SetBevelOuter(bvLowered);
    image1 = new TImage(this);
    image1->SetParent(Panel1);
    image1->SetBounds(1, 1, 253, 253);
    image1->SetStretch(true);
    btnPlay = AddButton(*this, *this, "Play", mrOk, 396, 288 - 4, 75, 25);
    // The only button: Enter and Esc both play the selected picture, as closing the window does.
    btnPlay->SetDefault(true);
    btnPlay->SetCancel(true);
    SetClientHeight(318);
    ListBox1->OnClick = [this](TObject*) { Preview(); };
    btnPlay->OnClick = [this](TObject*) { TakeSelection(); };
    OnShow = [this](TObject*) { FormShow(); };
    OnHide = [this](TObject*) { TakeSelection(); };
    ListBox1->SetItemIndex(0);
    DoCreate();
}

void TfrmChooseBitmap::FormShow() {
    // The lines are made afresh at every showing, so that they match the noted indices.
    indices_.clear();
    ListBox1->Items().Clear();
    if (project) {
        for (std::size_t i = 0; i < project->Pictures.size(); ++i) {
            const TBMPData& picture = project->Pictures[i];
            if (picture.ID > 65535) continue;
            indices_.push_back(static_cast<int>(i));
            ListBox1->Items().Add(picture.Name);
        }
    }
    ListBox1->SetItemIndex(0);
    Preview();
}

void TfrmChooseBitmap::Preview() {
    const int line = ListBox1->ItemIndex();
    if (!project || line < 0 || line >= static_cast<int>(indices_.size())) return;
    const TBMPData& picture = project->Pictures[static_cast<std::size_t>(indices_[static_cast<std::size_t>(line)])];
    TBitmap decoded;
    try {
        LoadJpegBitmap(picture.Stream, decoded);
    } catch (const EJPEG&) {
        // A picture that does not decode has no preview; the other lines still can be chosen.
        image1->Picture().SetGraphic(nullptr);
        return;
    }
    image1->Picture().SetGraphic(&decoded);
}

void TfrmChooseBitmap::TakeSelection() {
    const int line = ListBox1->ItemIndex();
    if (line >= 0 && line < static_cast<int>(indices_.size())) BitmapIndex = indices_[static_cast<std::size_t>(line)];
}

}  // namespace mosaro
