// The common controls: TProgressBar, TStatusBar (panels of fixed widths) and TListView (report
// style: columns and rows of text). Their state lives here; their bindings show it in the
// platform's common controls on Windows (see StdCtrls.h for the pattern).
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "classlib/ControlBindings.h"
#include "classlib/Controls.h"
#include "classlib/StdCtrls.h"

namespace mosaro {

class TProgressBar : public TWinControl {
public:
    explicit TProgressBar(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TProgressBar"; }

    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const { return position_; }
    void SetMin(int value) { SetRange(value, std::max(value, max_)); }
    void SetMax(int value) { SetRange(std::min(min_, value), value); }
    // Max below Min becomes Min; the position is kept inside the range.
    void SetRange(int min, int max);
    void SetPosition(int value);

    void CreateParams(TCreateParams& Params) const override { binding_->CreateParams(Params); }
    void CreateWnd() override { binding_->CreateWnd(); }

private:
    void SyncWindow() { binding_->Sync(); }
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    std::unique_ptr<TControlBinding> binding_;
};

struct TStatusPanel {
    std::string Text;
    int Width = 50;
};

// A bar at the bottom of its form (aligned to the bottom) showing panels side by side; the last
// panel takes the rest of the width.
class TStatusBar : public TWinControl {
public:
    explicit TStatusBar(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TStatusBar"; }

    int PanelCount() const { return static_cast<int>(panels_.size()); }
    const TStatusPanel& Panel(int index) const;
    int AddPanel(int width, std::string text = {});
    void SetPanelText(int index, const std::string& text);
    void ClearPanels();

    void CreateParams(TCreateParams& Params) const override { binding_->CreateParams(Params); }
    void CreateWnd() override { binding_->CreateWnd(); }

private:
    void SyncWindow() { binding_->Sync(); }
    std::vector<TStatusPanel> panels_;
    std::unique_ptr<TControlBinding> binding_;
};

struct TListColumn {
    std::string Caption;
    int Width = 50;
    TAlignment Alignment = taLeftJustify;
};

struct TListItem {
    std::string Caption;
    std::vector<std::string> SubItems;
};

// A list view in report style: a header of columns and rows whose first cell is the caption.
class TListView : public TWinControl {
public:
    explicit TListView(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TListView"; }

    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    const TListColumn& Column(int index) const;
    void AddColumn(std::string caption, int width, TAlignment alignment = taLeftJustify);

    int ItemCount() const { return static_cast<int>(items_.size()); }
    const TListItem& Item(int index) const;
    int AddItem(std::string caption, std::vector<std::string> subItems = {});
    void ClearItems();

    void CreateParams(TCreateParams& Params) const override { binding_->CreateParams(Params); }
    void CreateWnd() override { binding_->CreateWnd(); }

private:
    void SyncWindow() { binding_->Sync(); }
    std::vector<TListColumn> columns_;
    std::vector<TListItem> items_;
    std::unique_ptr<TControlBinding> binding_;
};

}  // namespace mosaro
