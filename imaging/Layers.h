// TLayerCollection: the layers drawn over an image control's bitmap. No layer class exists in
// this program, so the collection stays empty: hit tests find nothing and drawing draws nothing;
// it keeps the mouse-events flag, the listening layer and the change notifications.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "classlib/Persistent.h"

namespace mosaro {

class TBitmap32;
class TControl;
class TCustomLayer;

class TLayerCollection : public TPersistent {
public:
    explicit TLayerCollection(TControl* owner) : owner_(owner) {}
    std::string ClassName() const override { return "TLayerCollection"; }

    TControl* Owner() const { return owner_; }
    int Count() const { return static_cast<int>(items_.size()); }
    void Clear();

    // Whether the layers take part in mouse handling (default true).
    bool MouseEvents() const { return mouseEvents_; }
    void SetMouseEvents(bool value);
    // The layer that holds the mouse, or nullptr.
    TCustomLayer* MouseListener() const { return mouseListener_; }
    // The topmost layer at the point that wants the mouse: none here.
    TCustomLayer* HitTest(int X, int Y) const;
    // Paints every layer whose options share a bit with Mask onto Buffer.
    void DrawLayers(TBitmap32& Buffer, uint32_t Mask) const;

    void BeginUpdate() { ++updateCount_; }
    // Raises EAssertionFailed "Unpaired EndUpdate" on underflow.
    void EndUpdate();
    int UpdateCount() const { return updateCount_; }
    // Runs OnChange unless an update is in progress.
    void Changed();

    // From another collection: cleared, then a copy of each of its layers.
    void Assign(const TPersistent& source) override;

    std::function<void(TLayerCollection& sender)> OnChange;

private:
    TControl* owner_;
    std::vector<TCustomLayer*> items_;
    bool mouseEvents_ = true;
    TCustomLayer* mouseListener_ = nullptr;
    int updateCount_ = 0;
};

}  // namespace mosaro
