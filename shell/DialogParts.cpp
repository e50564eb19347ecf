/*
 * Shared setup for the dialog forms. Each label or button is created with the form as owner but
 * placed on the given parent, which may be a panel inside it.
 */
#include "shell/DialogParts.h"

namespace mosaro {

void SetUpDialogForm(TForm& form, const std::string& caption, int clientWidth, int clientHeight) {
    form.SetCaption(caption);
    form.SetBorderStyle(bsDialog);
    form.SetPosition(poScreenCenter);
    form.SetClientSize(clientWidth, clientHeight);
}

TLabel* AddLabel(TForm& form, TWinControl& parent, const std::string& text, int left, int top, int width,
                 int height) {
    auto* label = new TLabel(&form);
    label->SetParent(&parent);
    label->SetBounds(left, top, width, height);
    label->SetCaption(text);
    return label;
}

TButton* AddButton(TForm& form, TWinControl& parent, const std::string& caption, int modalResult, int left,
                   int top, int width, int height) {
    auto* button = new TButton(&form);
    button->SetParent(&parent);
    button->SetBounds(left, top, width, height);
    button->SetCaption(caption);
    // A click ends a modal showing with this result; mrNone leaves the click to the button's own
    // handler.
    button->SetModalResult(modalResult);
    return button;
}

}  // namespace mosaro
