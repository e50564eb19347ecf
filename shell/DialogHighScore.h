// The high-score table and the name entry ("Best Top Ten").
#pragma once

#include "classlib/ComCtrls.h"
#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"

namespace mosaro {

// The table of one level, filled by the caller: "No", "Name", "Time".
class TfmHighScore : public TForm {
public:
    explicit TfmHighScore(TComponent* owner = nullptr);
    TListView* ListView1;
    TButton* btnOk;  // 1
};

// The caller reads edName after the dialog closed (whatever closed it).
class TfmBestTopTen : public TForm {
public:
    explicit TfmBestTopTen(TComponent* owner = nullptr);
    TLabel* Lbl1;
    TEdit* edName;  // at most 30 characters
    TButton* btnOk;  // 1
};

}  // namespace mosaro
