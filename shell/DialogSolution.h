// "Solution": the finished picture, kept hidden from the main window's start and shown or
// hidden on request. On showing, the form takes the picture's proportions at its height.
#pragma once

#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"

namespace mosaro {

class TBitmap;

class TfrmSolution : public TForm {
public:
    explicit TfrmSolution(TComponent* owner = nullptr);
    TImage* Image1;

    // The play area's finished picture, nullptr when there is no play area.
    const TBitmap* SolutionBitmap = nullptr;

private:
    void FormShow();
};

}  // namespace mosaro
