// What the themed containers (toolbars, tool windows, docks, floating frames, popups) share: the
// two questions every one of them answers (its view type, message kTXGetViewTypeMessage, and the
// colour it really shows, kTXGetEffectiveColorMessage), and the portable ways of asking them.
#pragma once

#include <memory>
#include <optional>

#include "classlib/Graphics.h"
#include "themes/TXThemeTypes.h"

namespace mosaro {

class TControl;
class TWinControl;
class TForm;
class TTBView;
class TTXTheme;
class TTBCustomDockableWindow;
class TTBFloatingWindowParent;

// A themed container answers these (and the two messages with the same answers).
class ITXThemedContainer {
public:
    virtual TTXViewType ThemedViewType() = 0;
    virtual TColor EffectiveColor() = 0;

protected:
    ~ITXThemedContainer() = default;
};

// The colour Control shows: a themed container's effective colour, any other control's Color
// (a form's own colour); clBtnFace without a control.
TColor GetEffectiveColor(TControl* control);
// The view type of the window that shows View (0 for a window that is not themed).
TTXViewType GetViewType(TTBView* view);
// The view type Window answers (0 when it answers nothing).
TTXViewType GetWinViewType(TWinControl* window);

// The current theme, or nil while the themes are not started.
TTXTheme* ContainerTheme();

// What a themed toolbar and a themed tool window work out alike from their dockable window: the
// colour it shows for its view type, and the record the theme paints its docked frame from.
TColor DockableEffectiveColor(TTBCustomDockableWindow& window, TTXViewType viewType);
void FillDockableToolbarInfo(TTBCustomDockableWindow& window, TTXViewType viewType, bool closePushed,
                             bool closeHot, TColor effectiveColor, TTXToolbarInfo& info);
// And for the frame it floats in: the theme's border of its floating view type (nothing while no
// theme is current: the framework's border holds), the themed frame that snaps at SnapDistance,
// and a new snap distance (negative values stored as 0) stored and handed to the frame it has.
std::optional<TSize> DockableFloatingBorderSize(TTXViewType viewType);
TComponentPtr<TTBFloatingWindowParent> NewDockableFloatingFrame(TTBCustomDockableWindow& window, TForm* parentForm,
                                                                  int snapDistance);
// Returns the distance to store.
int SetDockableSnapDistance(TTBCustomDockableWindow& window, int value);

// Answers the two questions for a container in its window procedure; true when Msg was one.
bool AnswerContainerQuery(ITXThemedContainer& container, uint32_t msg, intptr_t& result);

}  // namespace mosaro
