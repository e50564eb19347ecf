// The progress display shown (modeless) while a picture is cut into pieces.
#pragma once

#include "classlib/ComCtrls.h"
#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"

namespace mosaro {

class TfrmProgressInfo : public TForm {
public:
    explicit TfrmProgressInfo(TComponent* owner = nullptr);
    TLabel* Lbl1;
    TProgressBar* ProgressBar1;
};

}  // namespace mosaro
