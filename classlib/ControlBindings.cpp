// The headless control bindings and the installer.
#include "classlib/ControlBindings.h"

namespace mosaro {

namespace {

// Each Bind method hands out a fresh base binding whose members do nothing. Controls made under
// this set keep their state and events, and nothing is mirrored. A form gets a plain TFormBinding
// for the same reason.
class THeadlessControlBindings final : public IControlBindings {
public:
    std::unique_ptr<TControlBinding> BindLabel(TLabel&) override { return Plain(); }
    std::unique_ptr<TControlBinding> BindButton(TButton&) override { return Plain(); }
    std::unique_ptr<TControlBinding> BindEdit(TEdit&) override { return Plain(); }
    std::unique_ptr<TControlBinding> BindList(TCustomListControl&, bool) override { return Plain(); }
    std::unique_ptr<TControlBinding> BindPanel(TPanel&) override { return Plain(); }
    std::unique_ptr<TControlBinding> BindShape(TShape&) override { return Plain(); }
    std::unique_ptr<TControlBinding> BindImage(TImage&) override { return Plain(); }
    std::unique_ptr<TControlBinding> BindProgressBar(TProgressBar&) override { return Plain(); }
    std::unique_ptr<TControlBinding> BindStatusBar(TStatusBar&) override { return Plain(); }
    std::unique_ptr<TControlBinding> BindListView(TListView&) override { return Plain(); }
    std::unique_ptr<TFormBinding> BindForm(TForm&) override { return std::make_unique<TFormBinding>(); }

private:
    static std::unique_ptr<TControlBinding> Plain() { return std::make_unique<TControlBinding>(); }
};

// Stays null until SetControlBindings installs a set; while it is null, ControlBindings falls back
// to the headless set.
IControlBindings* g_installed = nullptr;

}  // namespace

IControlBindings& HeadlessControlBindings() {
    // A function-local static: made on the first call and shared by every caller after that.
    static THeadlessControlBindings bindings;
    return bindings;
}

IControlBindings& ControlBindings() { return g_installed ? *g_installed : HeadlessControlBindings(); }

// Passing nullptr brings back the headless fallback. The previous pointer, which may be nullptr,
// lets a caller reinstall what it replaced. Controls made earlier keep the bindings they got at
// construction.
IControlBindings* SetControlBindings(IControlBindings* bindings) {
    IControlBindings* previous = g_installed;
    g_installed = bindings;
    return previous;
}

}  // namespace mosaro
