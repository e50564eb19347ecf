// A watch that learns when a component is freed (it registers for the component's free
// notification), for tests of who frees what, and when.
#pragma once

#include "classlib/Persistent.h"

namespace mosaro::testing {

class FreeWatch : public TComponent {
public:
    explicit FreeWatch(TComponent& watched) { watched.FreeNotification(this); }
    bool Gone() const { return gone_; }

protected:
    void Notification(TComponent*, bool inserted) override { gone_ |= !inserted; }

private:
    bool gone_ = false;
};

}  // namespace mosaro::testing
