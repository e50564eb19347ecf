// The about form, also the splash (Tag 1). In about mode (Tag 0) a click on the picture or the
// Esc key closes it; the splash ignores both.
#pragma once

#include <cstdint>
#include <vector>

#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"

namespace mosaro {

class TBitmap;

class TfrmAbout : public TForm {
public:
    explicit TfrmAbout(TComponent* owner = nullptr);
    TLabel* Label1;
    TLabel* Label2;
    TLabel* Lbl1;
    TLabel* Lbl2;
    TLabel* Lbl3;
    TLabel* Lbl4;
    TLabel* Lbl5;
    TShape* Shape1;
    TPanel* Panel1;
    TButton* BtnOK;
    TImage* Image1;

    // The picture look: no border, no text panel, the picture alone with the client area its
    // size.
    void ShowPicture(const TBitmap& picture);
    // The text look: the text panel and OK button under a dialog border.
    void ShowText();
    // The about command's form for a project's about picture (a JPEG file's bytes; none: the
    // text look).
    void SetUpAbout(const std::vector<uint8_t>& aboutPicture);

private:
    void CloseUnlessSplash();
};

}  // namespace mosaro
