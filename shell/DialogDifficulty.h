// "Change Difficulty": a choice of four piece-count ranges. The caller sets the range before
// showing and reads it back after OK.
#pragma once

#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"

namespace mosaro {

class TfrmDifficulty : public TForm {
public:
    explicit TfrmDifficulty(TComponent* owner = nullptr);
    TLabel* Label1;
    TComboBox* ComboBox1;
    TButton* Button1;  // 1
    TButton* Button2;  // 2

    int NumPiecesMin = 0;
    int NumPiecesMax = 24;

private:
    void FormShow();
    void LineChanged();
};

}  // namespace mosaro
