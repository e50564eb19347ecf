/*
 * Keeps each thread's deferred clicks in a slot vector, and a slot's index travels inside the
 * posted message. QueueClick reuses the first free slot, RemoveFromClickQueue marks a dying
 * target's slots Destroyed, and DeliverQueuedClick frees the slot before calling the target. The
 * per-thread object count ties the vector's life to the items and viewers: when the last one goes,
 * the click window is destroyed and the storage released. The platform is a swappable global that
 * posts to the application queue by default.
 */
#include "toolbars/TBClickQueue.h"

#include <utility>
#include <vector>

#include "classlib/Application.h"

namespace mosaro {

namespace {

// Destroyed keeps a slot occupied, so its index is not reused before the message already posted
// for it arrives.
enum class SlotState : uint8_t { Free, Pending, Destroyed };

struct ClickSlot {
    SlotState State = SlotState::Free;
    ITBClickTarget* Target = nullptr;
};

struct ThreadBlock {
    std::vector<ClickSlot> Slots;
    int ObjectCount = 0;
};

thread_local ThreadBlock block;
ITBClickPlatform* installed = nullptr;

// Without a window system the click message is a call posted to the application's queue.
class PostedCallClickPlatform final : public ITBClickPlatform {
public:
    void PostClick(bool argument, int index) override {
        Application().PostCall([argument, index] { DeliverQueuedClick(argument, index); });
    }
    void DestroyClickWindow() override {}
};

}  // namespace

ITBClickPlatform& HeadlessTBClickPlatform() {
    static PostedCallClickPlatform platform;
    return platform;
}

ITBClickPlatform& TBClickPlatform() { return installed ? *installed : HeadlessTBClickPlatform(); }
ITBClickPlatform* SetTBClickPlatform(ITBClickPlatform* platform) { return std::exchange(installed, platform); }

void QueueClick(ITBClickTarget* target, bool argument) {
    auto& slots = block.Slots;
    std::size_t index = 0;
    while (index < slots.size() && slots[index].State != SlotState::Free) ++index;
    if (index == slots.size()) slots.emplace_back();
    slots[index] = {SlotState::Pending, target};
    TBClickPlatform().PostClick(argument, static_cast<int>(index));
}

void RemoveFromClickQueue(ITBClickTarget* target) {
    for (auto& slot : block.Slots) {
        if (slot.State == SlotState::Pending && slot.Target == target) {
            slot.State = SlotState::Destroyed;
            slot.Target = nullptr;
        }
    }
}

void DeliverQueuedClick(bool argument, intptr_t index) {
    auto& slots = block.Slots;
    if (index < 0 || static_cast<std::size_t>(index) >= slots.size()) return;
    ClickSlot& slot = slots[static_cast<std::size_t>(index)];
    ITBClickTarget* target = slot.State == SlotState::Pending ? slot.Target : nullptr;
    // The slot is cleared and trailing free slots dropped before the call, because the target may
    // queue new clicks or free itself.
    slot = {};
    while (!slots.empty() && slots.back().State == SlotState::Free) slots.pop_back();
    if (target) target->DeferredClick(argument);
}

int PendingClickCount() {
    int n = 0;
    for (const auto& slot : block.Slots) n += slot.State == SlotState::Pending;
    return n;
}

void TBObjectCreated() { ++block.ObjectCount; }

void TBObjectDestroyed() {
    if (--block.ObjectCount == 0) {
        TBClickPlatform().DestroyClickWindow();
        std::vector<ClickSlot>().swap(block.Slots);
    }
}

int TBObjectCount() { return block.ObjectCount; }

}  // namespace mosaro
