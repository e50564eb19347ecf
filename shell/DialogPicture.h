// "Choose Image to Play": the project's puzzle pictures by name with a preview. BitmapIndex is
// the chosen picture's index in the project's picture list, set by the Play button and by any
// other way of closing.
#pragma once

#include <vector>

#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"

namespace mosaro {

class TMosaroProject2;

class TfrmChooseBitmap : public TForm {
public:
    explicit TfrmChooseBitmap(TComponent* owner = nullptr);
    TLabel* Label1;
    TListBox* ListBox1;
    TLabel* Label2;
    TPanel* Panel1;
    TImage* image1;
    TButton* btnPlay;  // 1

    const TMosaroProject2* project = nullptr;
    int BitmapIndex = 0;

    // The picture index of each line of ListBox1.
    const std::vector<int>& LineIndices() const { return indices_; }

private:
    void FormShow();
    void Preview();
    void TakeSelection();

    std::vector<int> indices_;
};

}  // namespace mosaro
