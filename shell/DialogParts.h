// Making the game's dialog forms: a dialog-bordered form centred on the screen with the given
// client size, and labels and buttons placed on a parent.
#pragma once

#include <string>

#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"

namespace mosaro {

void SetUpDialogForm(TForm& form, const std::string& caption, int clientWidth, int clientHeight);
TLabel* AddLabel(TForm& form, TWinControl& parent, const std::string& text, int left, int top, int width,
                 int height);
TButton* AddButton(TForm& form, TWinControl& parent, const std::string& caption, int modalResult, int left,
                   int top, int width = 75, int height = 25);

}  // namespace mosaro
