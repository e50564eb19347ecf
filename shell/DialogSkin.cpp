/*
 * Builds the skin chooser. Each time it is shown, it decodes every skin picture of the project
 * into a thumbnail, lists one line per skin, and selects the line at SkinIndex. Clicking a line
 * shows that line's thumbnail, and OK copies the selected line back into SkinIndex. With no
 * project set, the list and the picture stay empty.
 */
#include "shell/DialogSkin.h"

#include "classlib/Exceptions.h"
#include "classlib/Streams.h"
#include "data/Project.h"
#include "shell/DialogImages.h"
#include "shell/DialogParts.h"

namespace mosaro {

TfrmSelectSkin::TfrmSelectSkin(TComponent* owner) : TForm(owner) {
    SetUpDialogForm(*this, "Select Skin", 300, 180);
    SetBorderStyle(bsSingle);
    ListBox1 = new TListBox(this);
    ListBox1->SetParent(this);
    ListBox1->SetBounds(8, 8, 140, 128);
    Image1 = new TImage(this);
    Image1->SetParent(this);
    Image1->SetBounds(160, 8, kThumbnailSize, kThumbnailSize);
    btnOk = AddButton(*this, *this, "Ok", mrOk, 66, 146);
    btnOk->SetDefault(true);
    btnCancel = AddButton(*this, *this, "Cancel", mrCancel, 159, 146);
    btnCancel->SetCancel(true);
    ListBox1->OnClick = [this](TObject*) { ShowThumbnail(); };
    // Only OK writes SkinIndex, so Cancel leaves the value given before showing; with no line
    // selected it becomes -1.
    btnOk->OnClick = [this](TObject*) { SkinIndex = ListBox1->ItemIndex(); };
    OnShow = [this](TObject*) { FormShow(); };
    DoCreate();
}

void TfrmSelectSkin::FormShow() {
    // Clearing both lists first keeps thumbnails_ and the list lines in step, position for
    // position, which ShowThumbnail relies on.
    thumbnails_.clear();
    ListBox1->Items().Clear();
    if (project) {
        for (std::size_t i = 0; i < project->Skins.size(); ++i) {
            TMemoryStream stream(project->Skins[i].Bitmap);
            TBitmap picture;
            try {
                // An empty skin loads nothing but still gets a thumbnail and a line, so the list
                // positions keep matching project->Skins.
                if (!project->Skins[i].Bitmap.empty()) picture.LoadFromStream(stream);
            } catch (const Exception&) {
                // A skin picture that does not read gets an empty thumbnail; the others are listed.
                picture.SetSize(0, 0);
            }
            auto thumbnail = std::make_unique<TBitmap>();
            MakeThumbnail(picture, *thumbnail, kThumbnailSize);
            thumbnails_.push_back(std::move(thumbnail));
            ListBox1->Items().Add("Skin #" + std::to_string(i + 1));
        }
    }
    ListBox1->SetItemIndex(SkinIndex);
    ShowThumbnail();
}

void TfrmSelectSkin::ShowThumbnail() {
    const int line = ListBox1->ItemIndex();
    // With no selection (-1) or a line past the thumbnails, the picture is cleared instead of
    // indexing out of range.
    if (line < 0 || line >= static_cast<int>(thumbnails_.size())) {
        Image1->Picture().SetGraphic(nullptr);
        return;
    }
    Image1->Picture().SetGraphic(thumbnails_[static_cast<std::size_t>(line)].get());
}

}  // namespace mosaro
