// "Select Skin": the project's skins as "Skin #1", "Skin #2", ... with a 128 by 128 thumbnail of
// the selected one. OK stores the selected position in SkinIndex.
#pragma once

#include <memory>
#include <vector>

#include "classlib/Bitmap.h"
#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"

namespace mosaro {

class TMosaroProject2;

class TfrmSelectSkin : public TForm {
public:
    static constexpr int kThumbnailSize = 128;

    explicit TfrmSelectSkin(TComponent* owner = nullptr);
    TListBox* ListBox1;
    TImage* Image1;
    TButton* btnOk;      // 1
    TButton* btnCancel;  // 2

    const TMosaroProject2* project = nullptr;
    // The current skin before showing; the chosen one after OK.
    int SkinIndex = 0;

    // The thumbnails, one per skin (the image list).
    const std::vector<std::unique_ptr<TBitmap>>& ImageList1() const { return thumbnails_; }

private:
    void FormShow();
    void ShowThumbnail();

    std::vector<std::unique_ptr<TBitmap>> thumbnails_;
};

}  // namespace mosaro
