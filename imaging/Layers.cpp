/*
 * Implements the layer collection, which holds no layers: hit tests find nothing and drawing draws
 * nothing. Clear and Assign empty the items and drop the listener inside an update pair, then send
 * a single Changed.
 */
#include "imaging/Layers.h"

#include "imaging/ThreadPersistent.h"

namespace mosaro {

void TLayerCollection::Clear() {
    if (items_.empty()) return;
    BeginUpdate();
    items_.clear();
    mouseListener_ = nullptr;
    EndUpdate();
    Changed();
}

void TLayerCollection::SetMouseEvents(bool value) {
    mouseEvents_ = value;
    // Turning mouse events off also releases the listening layer.
    if (!value) mouseListener_ = nullptr;
}

TCustomLayer* TLayerCollection::HitTest(int, int) const { return nullptr; }

void TLayerCollection::DrawLayers(TBitmap32&, uint32_t) const {}

void TLayerCollection::EndUpdate() {
    if (updateCount_ < 1) throw EAssertionFailed("Unpaired EndUpdate");
    --updateCount_;
}

void TLayerCollection::Changed() {
    // Skipped, not deferred, while an update is open.
    if (updateCount_ == 0 && OnChange) OnChange(*this);
}

void TLayerCollection::Assign(const TPersistent& source) {
    // The source holds no layers either: no layer class exists to copy.
    const auto copy = [this](const TLayerCollection&) {
        BeginUpdate();
        items_.clear();
        mouseListener_ = nullptr;
        EndUpdate();
        Changed();
    };
    if (!AssignAs<TLayerCollection>(source, copy)) TPersistent::Assign(source);
}

}  // namespace mosaro
