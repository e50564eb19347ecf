// The platform's side of the standard controls, the common controls and forms: which window the
// platform makes for a control, how the control's state gets into that window, what the window
// tells the control, and how the drawn controls paint.
//
// Every such control holds a binding, made when the control is made by the bindings installed
// then. Windows: TWindowsControlBindings (win32/), installed by InstallClasslibWindowsPlatform:
// each control is the platform's own control (static text, button, edit, lists, progress bar,
// status bar, list view), or drawn with GDI (panel, shape, image), and a form's frame, region and
// icon are the window's. Headless: HeadlessControlBindings(), whose bindings do nothing (the
// controls keep their state and events, there is nothing to mirror or draw), in use until a program
// installs others.
#pragma once

#include <cstdint>
#include <memory>

#include "classlib/Controls.h"

namespace mosaro {

class TButton;
class TCustomListControl;
class TEdit;
class TForm;
class TImage;
class TLabel;
class TListView;
class TPanel;
class TProgressBar;
class TShape;
class TStatusBar;

// One control's binding. The control's own window-layer members (CreateParams, CreateWnd,
// WndProc, Paint) hand over to it; the base does nothing.
class TControlBinding {
public:
    virtual ~TControlBinding() = default;
    // The platform's window class and style bits for the control's window.
    virtual void CreateParams(TWinControl::TCreateParams& params) const { static_cast<void>(params); }
    // The window exists: the control's state goes into it.
    virtual void CreateWnd() {}
    // The control's state changed: it goes into the window, when there is one.
    virtual void Sync() {}
    // A platform message for the control (see TWinControl::WndProc); true when handled.
    virtual bool WndProc(uint32_t msg, uintptr_t wParam, intptr_t lParam, intptr_t& result) {
        static_cast<void>(msg), static_cast<void>(wParam), static_cast<void>(lParam), static_cast<void>(result);
        return false;
    }
    // Paints the control on its canvas.
    virtual void Paint() {}
};

// A form's binding: also its window's frame, region, icon and state.
class TFormBinding : public TControlBinding {
public:
    virtual void ApplyBorder() {}
    virtual void ApplyRegion() {}
    // Takes the form's icon bytes (none: no icon) into the window, freeing the icons it replaces.
    virtual void ApplyIcon() {}
    virtual void ApplyWindowState() {}
};

class IControlBindings {
public:
    virtual ~IControlBindings() = default;
    virtual std::unique_ptr<TControlBinding> BindLabel(TLabel& label) = 0;
    virtual std::unique_ptr<TControlBinding> BindButton(TButton& button) = 0;
    virtual std::unique_ptr<TControlBinding> BindEdit(TEdit& edit) = 0;
    // A list box, or a combo box when ComboBox.
    virtual std::unique_ptr<TControlBinding> BindList(TCustomListControl& list, bool comboBox) = 0;
    virtual std::unique_ptr<TControlBinding> BindPanel(TPanel& panel) = 0;
    virtual std::unique_ptr<TControlBinding> BindShape(TShape& shape) = 0;
    virtual std::unique_ptr<TControlBinding> BindImage(TImage& image) = 0;
    virtual std::unique_ptr<TControlBinding> BindProgressBar(TProgressBar& bar) = 0;
    virtual std::unique_ptr<TControlBinding> BindStatusBar(TStatusBar& bar) = 0;
    virtual std::unique_ptr<TControlBinding> BindListView(TListView& view) = 0;
    virtual std::unique_ptr<TFormBinding> BindForm(TForm& form) = 0;
};

// The bindings in use: the ones installed last, else the headless ones.
IControlBindings& ControlBindings();
// Installs Bindings (nullptr: the headless ones) and returns the ones it replaces. A control keeps
// the binding it was made with.
IControlBindings* SetControlBindings(IControlBindings* bindings);
IControlBindings& HeadlessControlBindings();

}  // namespace mosaro
