/*
 * Maps the caller's piece-count range to one of four combo lines when the form is shown. It writes
 * the range of a newly picked line back into NumPiecesMin and NumPiecesMax.
 */
#include "shell/DialogDifficulty.h"

#include "shell/DialogParts.h"

namespace mosaro {

namespace {
struct Range {
    int min, max;
};
// The ranges of the four combo lines, in line order.
constexpr Range kLineRanges[] = {{0, 24}, {25, 50}, {51, 100}, {101, 150}};
}  // namespace

TfrmDifficulty::TfrmDifficulty(TComponent* owner) : TForm(owner) {
    SetUpDialogForm(*this, "Change Difficulty", 260, 100);
    Label1 = AddLabel(*this, *this, "Change Your Pieces :", 8, 12, 244, 16);
    ComboBox1 = new TComboBox(this);
    ComboBox1->SetParent(this);
    ComboBox1->SetBounds(8, 32, 244, 21);
    for (const char* line : {"< 25 pieces", "25 - 50 pieces", "50 -100 pieces", ">100 pieces"})
        ComboBox1->Items().Add(line);
    ComboBox1->SetItemIndex(0);
    ComboBox1->OnChange = [this](TObject*) { LineChanged(); };
    Button1 = AddButton(*this, *this, "Ok", mrOk, 46, 66);
    Button1->SetDefault(true);
    Button2 = AddButton(*this, *this, "Cancel", mrCancel, 139, 66);
    Button2->SetCancel(true);
    OnShow = [this](TObject*) { FormShow(); };
    DoCreate();
}

void TfrmDifficulty::FormShow() {
    // The line of the range; a range that is none of the four keeps the current line.
    int line = -1;
    if (NumPiecesMin == 0 && NumPiecesMax == 24) line = 0;
    else if (NumPiecesMin == 25 && NumPiecesMax == 50) line = 1;
    else if (NumPiecesMin == 51 && NumPiecesMax == 100) line = 2;
    else if (NumPiecesMin > 100) line = 3;
    if (line >= 0) ComboBox1->SetItemIndex(line);
}

void TfrmDifficulty::LineChanged() {
    // This runs only on a change, so a range the caller set and the user never changed comes back
    // as it went in.
    const int line = ComboBox1->ItemIndex();
    if (line < 0 || line > 3) return;
    NumPiecesMin = kLineRanges[line].min;
    NumPiecesMax = kLineRanges[line].max;
}

}  // namespace mosaro
