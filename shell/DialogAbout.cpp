/*
 * Builds the about form, which shows either a text panel with an OK button or a bare, borderless
 * picture; SetUpAbout picks the look from whether picture bytes are given. With Tag 0, Esc and a
 * click on the picture close the form; any other Tag leaves both ignored.
 */
#include "shell/DialogAbout.h"

#include "classlib/Bitmap.h"
#include "shell/DialogImages.h"
#include "shell/DialogParts.h"

namespace mosaro {

namespace {
constexpr uint16_t kEscape = 0x1B;
}  // namespace

TfrmAbout::TfrmAbout(TComponent* owner) : TForm(owner) {
    SetUpDialogForm(*this, "About", 320, 210);
    Shape1 = new TShape(this);
    Shape1->SetParent(this);
    Shape1->SetBounds(8, 8, 304, 150);
    Shape1->SetBrushClear(true);
    Shape1->SetPenColor(0x808080);
    Image1 = new TImage(this);
    Image1->SetParent(this);
    Image1->SetBounds(0, 0, 105, 105);
    // The image starts hidden until ShowPicture sizes and shows it.
    Image1->SetVisible(false);
    Label1 = AddLabel(*this, *this, "Mosaro", 16, 16, 288, 28);
    Label1->SetAlignment(taCenter);
    TFontSpec title;
    title.Size = 16;
    title.Bold = true;
    Label1->SetFont(title);
    Label2 = AddLabel(*this, *this, "A jigsaw puzzle game", 16, 50, 288, 16);
    Label2->SetAlignment(taCenter);
    Lbl1 = AddLabel(*this, *this, "Choose a picture and a number of pieces,", 16, 76, 288, 16);
    Lbl2 = AddLabel(*this, *this, "then drag the pieces into place.", 16, 92, 288, 16);
    Lbl3 = AddLabel(*this, *this, "Right click turns a piece.", 16, 108, 288, 16);
    Lbl4 = AddLabel(*this, *this, "The clock runs while you play;", 16, 124, 288, 16);
    Lbl5 = AddLabel(*this, *this, "the best times enter the high-score table.", 16, 140, 288, 16);
    Panel1 = new TPanel(this);
    Panel1->SetParent(this);
    Panel1->SetBounds(0, 168, 320, 42);
    Panel1->SetAlign(alBottom);
    Panel1->SetBevelOuter(bvNone);
    // With mrNone the button itself ends no modal showing; its click handler closes the form
    // instead.
    BtnOK = AddButton(*this, *Panel1, "OK", mrNone, 122, 8);
    BtnOK->SetDefault(true);
    BtnOK->SetCancel(true);
    BtnOK->OnClick = [this](TObject*) { Close(); };
    Image1->OnClick = [this](TObject*) { CloseUnlessSplash(); };
    SetKeyPreview(true);
    // Key preview lets the form see Esc before its controls do; the key is cleared once it has
    // closed the form.
    OnKeyDown = [this](TObject*, uint16_t& key, TShiftState) {
        if (key == kEscape && Tag() == 0) {
            key = 0;
            Close();
        }
    };
    DoCreate();
}

void TfrmAbout::CloseUnlessSplash() {
    if (Tag() == 0) Close();
}

void TfrmAbout::ShowPicture(const TBitmap& picture) {
    Label1->Hide();
    Panel1->Hide();
    for (TControl* text : {static_cast<TControl*>(Label2), static_cast<TControl*>(Lbl1), static_cast<TControl*>(Lbl2),
                           static_cast<TControl*>(Lbl3), static_cast<TControl*>(Lbl4), static_cast<TControl*>(Lbl5),
                           static_cast<TControl*>(Shape1)})
        text->Hide();
    Image1->Show();
    SetBorderStyle(bsNone);
    Image1->Picture().SetGraphic(&picture);
    // The image and then the client area take the picture's size, so a 400 by 300 picture gives a
    // 400 by 300 window with nothing else visible.
    Image1->SetBounds(0, 0, picture.Width(), picture.Height());
    SetClientSize(picture.Width(), picture.Height());
}

void TfrmAbout::ShowText() {
    Label1->Show();
    Panel1->Show();
    for (TControl* text : {static_cast<TControl*>(Label2), static_cast<TControl*>(Lbl1), static_cast<TControl*>(Lbl2),
                           static_cast<TControl*>(Lbl3), static_cast<TControl*>(Lbl4), static_cast<TControl*>(Lbl5),
                           static_cast<TControl*>(Shape1)})
        text->Show();
    Image1->Hide();
    SetBorderStyle(bsDialog);
}

void TfrmAbout::SetUpAbout(const std::vector<uint8_t>& aboutPicture) {
    // No bytes means the text look. Otherwise the bytes are decoded as a JPEG, and a decoding
    // error leaves this method before the look changes.
    if (aboutPicture.empty()) {
        ShowText();
        return;
    }
    TBitmap picture;
    LoadJpegBitmap(aboutPicture, picture);
    ShowPicture(picture);
}

}  // namespace mosaro
