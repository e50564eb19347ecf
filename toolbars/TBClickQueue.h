// The per-thread deferred-click queue: a menu command is queued while the menu's modal loop runs
// and carried out from a posted message after the loop has unwound, so that a command which frees
// its own item (a new game rebuilds the menus) never runs with the loop's frames still live.
//
// Items and viewers count themselves in and out of their thread's block; when the last one goes,
// the queue's window is destroyed and the list freed. An object freed while pending is marked and
// skipped when its message arrives.
//
// The window comes through ITBClickPlatform: a hidden window posting itself messages on Windows;
// headless (and in tests) a stand-in whose posted clicks are delivered by explicit calls.
#pragma once

#include <cstdint>

namespace mosaro {

// What the queue delivers to: an item (its Click) or a viewer (its deferred accessibility action).
class ITBClickTarget {
public:
    virtual void DeferredClick(bool argument) = 0;

protected:
    ~ITBClickTarget() = default;
};

class ITBClickPlatform {
public:
    virtual ~ITBClickPlatform() = default;
    // Makes the calling thread's queue window (when missing) and posts a click message carrying
    // Argument and the slot Index; the message later calls DeliverQueuedClick.
    virtual void PostClick(bool argument, int index) = 0;
    // Destroys the calling thread's queue window; clicks still in flight are dropped.
    virtual void DestroyClickWindow() = 0;
};

// The platform in use: the one installed last, else the headless one.
ITBClickPlatform& TBClickPlatform();
// Installs Platform (nullptr: the headless one) and returns the one it replaces. The caller keeps
// it alive while installed.
ITBClickPlatform* SetTBClickPlatform(ITBClickPlatform* platform);
// Without a window system: a click message is a call posted to the application's queue.
ITBClickPlatform& HeadlessTBClickPlatform();

// Queues Target; its DeferredClick runs from the thread's click message.
void QueueClick(ITBClickTarget* target, bool argument);
// Marks every pending slot holding Target as destroyed (called by destructors).
void RemoveFromClickQueue(ITBClickTarget* target);
// The click message: takes slot Index (an index outside the list is ignored), frees the slot and
// trailing free slots, and calls the target. Nothing of the queue is touched after the call.
void DeliverQueuedClick(bool argument, intptr_t index);
// Pending slots of the calling thread (tests).
int PendingClickCount();

// The item and viewer count of the calling thread.
void TBObjectCreated();
void TBObjectDestroyed();
int TBObjectCount();

}  // namespace mosaro
