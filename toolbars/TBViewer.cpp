// TTBItemViewer: sizes, hints, execution and the mouse reactions of one item in one view.
#include <algorithm>

#include "toolbars/TBAcc.h"
#include "toolbars/TBControlItem.h"
#include "toolbars/TBPainter.h"
#include "toolbars/TBPopup.h"
#include "toolbars/TBText.h"
#include "toolbars/TBView.h"

namespace mosaro {

namespace {

// Factories that the viewer class records below point to, one per viewer type.
std::unique_ptr<TTBItemViewer> NewItemViewer(TTBView& view, TTBCustomItem& item, int groupLevel) {
    return std::make_unique<TTBItemViewer>(view, item, groupLevel);
}
std::unique_ptr<TTBItemViewer> NewSeparatorViewer(TTBView& view, TTBCustomItem& item, int groupLevel) {
    return std::make_unique<TTBSeparatorItemViewer>(view, item, groupLevel);
}

// The combo arrow width on toolbars, shared by CalcSize and IsPtInButtonPart so that sizing and
// hit testing agree.
constexpr int kToolbarComboArrow = 11;

}  // namespace

const TTBItemViewerClass TTBItemViewer::Class{"TTBItemViewer", &NewItemViewer};
const TTBItemViewerClass TTBSeparatorItemViewer::Class{"TTBSeparatorItemViewer", &NewSeparatorViewer};

// Ordinary items get plain viewers and separators get separator viewers; the view argument is not
// consulted.
const TTBItemViewerClass& TTBCustomItem::GetItemViewerClass(TTBView&) { return TTBItemViewer::Class; }
const TTBItemViewerClass& TTBSeparatorItem::GetItemViewerClass(TTBView&) { return TTBSeparatorItemViewer::Class; }

TTBItemViewer::TTBItemViewer(TTBView& view, TTBCustomItem& item, int groupLevel)
    : view_(&view), item_(&item), groupLevel_(groupLevel) {
    TBObjectCreated();
}

TTBItemViewer::~TTBItemViewer() {
    // The accessibility object is detached and the viewer leaves the click queue before it is
    // gone.
    TBAccClientGoing(accObject_);
    RemoveFromClickQueue(this);
    TBObjectDestroyed();
}

std::string TTBItemViewer::GetCaptionText() const {
    const std::string& c = item_->Caption();
    // The caption stops at its first tab; with no tab, find returns npos and the whole caption is
    // kept. For example, "&Open\tCtrl+O" gives "&Open".
    return c.substr(0, c.find('\t'));
}

int TTBItemViewer::GetAccRole() const {
    // Checked in order: control items, then separators, then any item in a popup or menu bar, and
    // only then submenu versus plain.
    if (dynamic_cast<const TTBControlItem*>(item_)) return 10;
    if (item_->ItemStyle() & tbisSeparator) return 21;
    if (view_->IsPopup() || (view_->Style & vsMenuBar)) return 12;
    return (item_->ItemStyle() & tbisSubmenu) ? 57 : 43;
}

bool TTBItemViewer::IsToolbarSize() const {
    return view_->IsToolbar() || (item_->EffectiveOptions() & tboToolbarSize);
}

bool TTBItemViewer::IsToolbarStyle() const {
    return view_->IsToolbar() || (item_->EffectiveOptions() & tboToolbarStyle);
}

bool TTBItemViewer::UsesSameWidth() const {
    const TTBItemOptions o = item_->EffectiveOptions();
    return (o & tboImageAboveCaption) && (o & tboSameWidth) && IsToolbarSize();
}

bool TTBItemViewer::IsPtInButtonPart(int x, int y) const {
    const uint16_t style = item_->ItemStyle();
    // Items without a submenu are all button, and a plain submenu has no button part. A combo is
    // split: on a toolbar, a 40-wide combo has its button part at x < 29 and its arrow beyond.
    if (!(style & tbisSubmenu)) return true;
    if (!(style & tbisCombo)) return false;
    const int arrow = IsToolbarStyle() ? kToolbarComboArrow : TBSysSettings().MenuCheckWidth();
    return x < BoundsRect.Width() - arrow;
}

bool TTBItemViewer::CaptionShown() const {
    if (GetCaptionText().empty()) return false;
    const TTBItemDisplayMode mode = item_->DisplayMode();
    // The caption shows whenever the item is not toolbar-sized, has no image, or is in text-only
    // or image-and-text mode. Otherwise it shows only with image-above-caption.
    if (!IsToolbarSize() || item_->ImageIndex() < 0 || mode == nbdmTextOnly || mode == nbdmImageAndText) return true;
    return (item_->EffectiveOptions() & tboImageAboveCaption) != 0;
}

bool TTBItemViewer::ImageShown() const {
    if (item_->ImageIndex() < 0) return false;
    const TTBItemDisplayMode mode = item_->DisplayMode();
    // In text-only-in-menus mode, the image shows only in toolbar style.
    return mode == nbdmDefault || mode == nbdmImageAndText || (mode == nbdmTextOnlyInMenus && IsToolbarStyle());
}

ITBImageList* TTBItemViewer::GetImageList() const {
    if (item_->Images()) return item_->Images();
    // Up through the parent views; bounded, as link chains may loop.
    int depth = 0;
    // Search order: the item's own images, then, for each view up the parent chain, its root
    // item's submenu images and then its parent item's. The walk stops after 64 views.
    for (TTBView* v = view_; v && depth < 64; v = v->ParentView(), ++depth) {
        if (v->RootItem() && v->RootItem()->SubMenuImages()) return v->RootItem()->SubMenuImages();
        if (v->ParentItem() && v->ParentItem()->SubMenuImages()) return v->ParentItem()->SubMenuImages();
    }
    return nullptr;
}

bool TTBItemViewer::IsRotated() const {
    return view_->Orientation() == voVertical &&
           !(item_->EffectiveOptions() & (tboNoRotation | tboImageAboveCaption));
}

void TTBItemViewer::CalcSize(TTBMeasure& measure, int& width, int& height) {
    const bool toolbarStyle = IsToolbarStyle();
    ITBImageList* images = GetImageList();
    const TTBTextMetrics tm = measure.Metrics();
    // Toolbar style starts at 6 pixels each way for the button's border; menu style starts from 0.
    width = height = toolbarStyle ? 6 : 0;
    // Menus always measure the caption, even when CaptionShown is false.
    if (!toolbarStyle || CaptionShown()) {
        // A vertical caption is measured with the turned font it is drawn with.
        const std::string caption = StripAccelChars(GetCaptionText());
        const int textWidth = IsRotated() ? measure.RotatedTextWidth(caption) : measure.TextWidth(caption);
        // A rotated caption runs down the item: its text length adds to the height and the font
        // height adds to the width.
        if (IsRotated()) {
            width += tm.Height;
            height += textWidth + (toolbarStyle ? 6 : 0);
        } else {
            height += tm.Height;
            width += textWidth + (toolbarStyle ? 6 : 0);
        }
    }
    if (toolbarStyle) {
        if (ImageShown() && images) {
            // An image above the caption (or along a rotated one) stacks the heights. Beside the
            // caption, it adds width+1 and keeps the height at least image+6. Example: a 40-wide
            // caption, 13-high font and 16×16 image beside it give a width of 6+46+17=69 and a
            // height of max(19,22)=22.
            if (IsRotated() || (item_->EffectiveOptions() & tboImageAboveCaption)) {
                height += images->Height();
                width = std::max(width, images->Width() + 7);
            } else {
                width += images->Width() + 1;
                height = std::max(height, images->Height() + 6);
            }
        }
        if (item_->ItemStyle() & tbisSubmenu) {
            if (item_->ItemStyle() & tbisCombo) {
                width += kToolbarComboArrow;
            } else if (item_->EffectiveOptions() & tboDropdownArrow) {
                // The dropdown arrow adds 8 pixels along the view's direction.
                if (view_->Orientation() == voVertical) {
                    height += 8;
                } else {
                    width += 8;
                }
            }
        }
    } else {
        // A menu row is the text height plus external leading plus 4, and at least the image
        // height plus 3.
        height += tm.ExternalLeading + 4;
        int column;
        if (images) {
            height = std::max(height, images->Height() + 3);
            // The image column scales the image width+3 by the row height over the image height+3.
            // For a 16×16 image in a 22-high row, MulDiv(19,22,19)=22; without images the column
            // is square.
            column = MulDiv(images->Width() + 3, height, images->Height() + 3);
        } else {
            column = height;
        }
        width += column + 6;
        const std::string shortCut = item_->GetShortCutText();
        // A shortcut adds its text width plus a gap of the row height minus 6; a last column of
        // the row height is always added.
        if (!shortCut.empty()) width += measure.TextWidth(shortCut) + height - 6;
        width += height;
    }
}

void TTBSeparatorItemViewer::CalcSize(TTBMeasure& measure, int& width, int& height) {
    if (IsToolbarStyle()) {
        width = height = 6;
    } else {
        width = 0;
        // A menu separator is two thirds of the font height, rounded up (13 gives 9), with no
        // width of its own.
        height = DivRoundUp(2 * measure.Metrics().Height, 3);
    }
}

std::string TTBItemViewer::GetHintText() const {
    const std::string& hint = item_->Hint();
    // Only the part before the first '|' is the hint, so "Open|Opens a file" gives "Open".
    std::string text = hint.substr(0, hint.find('|'));
    // With no hint and auto hints allowed, the caption is used, stripped of trailing punctuation
    // and accelerator marks. A plain submenu whose caption is already shown gets none.
    if (text.empty() && !(item_->EffectiveOptions() & tboNoAutoHint)) {
        const bool plainSubmenu = (item_->ItemStyle() & tbisSubmenu) && !(item_->ItemStyle() & tbisCombo);
        if (!(plainSubmenu && CaptionShown())) text = StripAccelChars(StripTrailingPunctuation(GetCaptionText()));
    }
    // An action whose DoHint returns false suppresses the hint.
    if (auto* action = dynamic_cast<TCustomAction*>(item_->Action()); action && !action->DoHint(text)) text.clear();
    if (!text.empty() && TBHintsShowShortCuts()) {
        const std::string sc = item_->GetShortCutText();
        // The shortcut is appended as " (shortcut)" only to a non-empty hint, and only while the
        // global setting is on.
        if (!sc.empty()) text += " (" + sc + ")";
    }
    return text;
}

bool TTBItemViewer::DoExecute() {
    // Executing ends the view's modal loop with this viewer as the click. Returning true lets
    // Execute give the viewer priority when asked.
    view_->EndModalWithClick(this);
    return true;
}

void TTBItemViewer::Execute(bool givePriority) {
    TTBView* view = view_;
    if (DoExecute() && givePriority) view->GivePriority(this);
}

void TTBItemViewer::Entering(TTBItemViewer*) {
    if (item_->OnSelect) {
        // The handler is called with true on entering and with false in Leaving.
        const TTBSelectEvent handler = item_->OnSelect;
        handler(item_, this, true);
    }
}

void TTBItemViewer::Leaving() {
    if (item_->OnSelect) {
        const TTBSelectEvent handler = item_->OnSelect;
        handler(item_, this, false);
    }
}

void TTBItemViewer::LosingCapture() { view_->InvalidateViewer(this); }

TPoint TTBItemViewer::ScreenToClient(TPoint p) const {
    TPoint c = view_->Window() ? view_->Window()->ScreenToClient(p) : p;
    // The result is relative to the viewer's top-left corner; without a window, the screen point
    // is used as the client point.
    return {c.X - BoundsRect.Left, c.Y - BoundsRect.Top};
}

void TTBItemViewer::MouseDown(TShiftState shift, int x, int y, bool& mouseDownOnMenu) {
    TTBView* view = view_;
    // On a root toolbar (no parent view, not a popup), a press on a disabled item ends the modal
    // loop.
    const bool rootToolbar = !view->ParentView() && !view->IsPopup();
    if (!item_->Enabled()) {
        if (rootToolbar) view->EndModal();
        return;
    }
    // A press on the button part only arms it: in toolbar style, popups close, the view takes
    // capture and the viewer repaints. Execution waits for MouseUp.
    if (IsPtInButtonPart(x, y)) {
        if (IsToolbarStyle()) {
            view->CancelChildPopups();
            view->SetCapture();
            view->InvalidateViewer(this);
        }
        return;
    }
    // Whether this viewer's popup was already open is read before reopening. On a root toolbar
    // that marks the press so MouseUp ends the loop.
    const bool wasOpen = view->OpenViewer() == this;
    if (!view->OpenChildPopup(false)) return;
    if (wasOpen && rootToolbar) mouseDownOnMenu = true;
    // A double-click on a non-combo submenu runs the first item of the opened popup that is
    // visible, default, selectable and enabled.
    if ((shift & ssDouble) && !(item_->ItemStyle() & tbisCombo)) {
        TTBView* popup = view->OpenViewerView();
        if (!popup) return;
        for (int i = 0; i < popup->ViewerCount(); ++i) {
            TTBItemViewer* v = popup->Viewers(i);
            TTBCustomItem& it = v->Item();
            if (v->AccessibleVisible() && (it.EffectiveOptions() & tboDefault) && (it.ItemStyle() & tbisSelectable) &&
                it.Enabled() && it.Visible()) {
                v->Execute(true);
                break;
            }
        }
    }
}

void TTBItemViewer::MouseUp(int x, int y, bool mouseWasDownOnMenu) {
    TTBView* view = view_;
    // Capture is read before CancelCapture clears it.
    const bool hadCapture = view->Capture();
    view->CancelCapture();
    const bool rootToolbar = !view->ParentView() && !view->IsPopup();
    // Execution needs the mouse still over the selected, enabled item that is a button.
    if (view->MouseOverSelected() && item_->Enabled() && !(item_->ItemStyle() & tbisNotButton)) {
        if ((item_->ItemStyle() & tbisSubmenu) && !IsPtInButtonPart(x, y)) {
            // A release on a submenu's arrow part executes nothing. It ends the loop only when the
            // press was on an already open menu of a root toolbar.
            if (mouseWasDownOnMenu && rootToolbar) view->EndModal();
            return;
        }
        // Toolbar-style items execute only if their own press took capture, so a release dragged
        // in from elsewhere does nothing.
        if (IsToolbarStyle() && !hadCapture) return;
        Execute(true);
        return;
    }
    // Any other release on a root toolbar ends the modal loop.
    if (rootToolbar) view->EndModal();
}

namespace {
// A process-wide setting, off at start, read by GetHintText.
bool hintsShowShortCuts = false;
}

bool TBHintsShowShortCuts() { return hintsShowShortCuts; }
void SetTBHintsShowShortCuts(bool value) { hintsShowShortCuts = value; }

// The classic look's painting is the painter's.
void TTBItemViewer::DrawItemCaption(TTBCanvas& canvas, const TRect& r, const std::string& caption,
                                    bool useDisabledShadow, unsigned format) {
    TBPainter().DrawItemCaption(*this, canvas, r, caption, useDisabledShadow, format);
}
void TTBItemViewer::Paint(TTBCanvas& canvas, const TRect& clientAreaRect, bool isSelected, bool isPushed,
                          bool useDisabledShadow) {
    TBPainter().PaintItem(*this, canvas, clientAreaRect, isSelected, isPushed, useDisabledShadow);
}
void TTBSeparatorItemViewer::Paint(TTBCanvas& canvas, const TRect& clientAreaRect, bool, bool, bool) {
    TBPainter().PaintSeparator(*this, canvas, clientAreaRect);
}
void TTBView::DrawSubitems(TTBCanvas& canvas) { TBPainter().DrawSubitems(*this, canvas); }

}  // namespace mosaro
