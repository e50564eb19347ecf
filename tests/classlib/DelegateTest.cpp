/*
 * Tests TDelegate<void(int)> bound either to a member function or to a free function with an
 * object pointer. An empty delegate is false, a call forwards its argument, and two delegates are
 * equal only when both the target and the object match.
 */
#include <gtest/gtest.h>

#include "classlib/Delegate.h"

namespace mosaro {
namespace {

struct Counter {
    int n = 0;
    void Add(int v) { n += v; }
    void Sub(int v) { n -= v; }
};

// A free function that takes the object first, so D::Of(&Twice, &b) calls Twice(&b, v); with v = 2
// it adds 4 to b.n.
void Twice(Counter* c, int v) { c->n += 2 * v; }

TEST(Delegate, CallsAndComparesByObjectAndMethod) {
    Counter a, b;
    using D = TDelegate<void(int)>;
    const D addA = D::Of<&Counter::Add>(&a);
    EXPECT_FALSE(D());
    EXPECT_TRUE(addA);
    addA(3);
    EXPECT_EQ(a.n, 3);
    EXPECT_TRUE(addA == D::Of<&Counter::Add>(&a));
    EXPECT_FALSE(addA == D::Of<&Counter::Sub>(&a));
    EXPECT_FALSE(addA == D::Of<&Counter::Add>(&b));
    EXPECT_FALSE(addA == D());
    const D twice = D::Of(&Twice, &b);
    twice(2);
    EXPECT_EQ(b.n, 4);
    EXPECT_TRUE(twice == D::Of(&Twice, &b));
    EXPECT_FALSE(twice == D::Of(&Twice, &a));
}

}  // namespace
}  // namespace mosaro
