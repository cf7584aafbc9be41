#include "framework/Singleton.h"

#include <gtest/gtest.h>

namespace framework {
namespace {

// A service whose constructor only Singleton may call. Each test uses its own type: the instance is
// static state that outlives the test.
template <int Tag>
class Service {
public:
    static inline int constructed = 0;
    static inline int destroyed = 0;
    static inline const Service* seenWhileBuilding = nullptr;
    int value = 0;

    ~Service() { ++destroyed; }

private:
    friend class Singleton<Service>;
    Service() {
        ++constructed;
        seenWhileBuilding = Singleton<Service>::Instance();
    }
};

TEST(Singleton, InstanceIsEmptyUntilCreateAndDoesNotCreate) {
    using S = Service<1>;
    EXPECT_EQ(Singleton<S>::Instance(), nullptr);
    EXPECT_EQ(Singleton<S>::Instance(), nullptr);
    EXPECT_EQ(S::constructed, 0);
    S& made = Singleton<S>::Create();
    EXPECT_EQ(Singleton<S>::Instance(), &made);
    EXPECT_EQ(Singleton<S>::Instance(), &made);
    EXPECT_EQ(S::constructed, 1);
}

TEST(Singleton, DestroyEmptiesTheSlotButACachedPointerStaysUsable) {
    using S = Service<2>;
    S* cached = &Singleton<S>::Create();
    cached->value = 5;
    Singleton<S>::Destroy();
    EXPECT_EQ(Singleton<S>::Instance(), nullptr);
    EXPECT_EQ(S::destroyed, 0);
    cached->value += 1;
    EXPECT_EQ(cached->value, 6);
    Singleton<S>::Destroy();  // nothing left to clear
    EXPECT_EQ(S::destroyed, 0);
}

TEST(Singleton, CreateReplacesTheInstanceAndKeepsTheOldOneAlive) {
    using S = Service<3>;
    S* first = &Singleton<S>::Create();
    first->value = 1;
    S* second = &Singleton<S>::Create();
    EXPECT_NE(first, second);
    EXPECT_EQ(Singleton<S>::Instance(), second);
    EXPECT_EQ(S::seenWhileBuilding, first);  // the old one is current until the new one is built
    EXPECT_EQ(S::constructed, 2);
    EXPECT_EQ(S::destroyed, 0);
    EXPECT_EQ(first->value, 1);
    EXPECT_EQ(second->value, 0);
}

}  // namespace
}  // namespace framework
