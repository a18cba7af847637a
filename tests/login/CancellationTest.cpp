/*
 * Checks that a cancellation reaches linked objects, whether it comes from a request or from a
 * time limit, and that callbacks and waits react to it. Time is the fixture's own number, so a
 * limit passes when a test adds milliseconds to it. The last test puts the real clock back first,
 * because another thread ends its wait.
 */
#include "login/Cancellation.h"

#include <gtest/gtest.h>

#include <thread>

#include "core/Clock.h"
#include "login/CancelledError.h"

namespace {

using namespace std::chrono_literals;
using VesmarInstall::Cancellation;
using Cause = Cancellation::Cause;

class CancellationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock reads the member through this object, so TearDown has to reset it before the
        // fixture is gone.
        Clock::SetMonotonicSource([this] { return now; });
    }
    void TearDown() override { Clock::ResetForTests(); }

    std::int64_t now = 1000;
};

TEST_F(CancellationTest, ALinkedOneFollowsItsParentButNeverTheOtherWay) {
    Cancellation parent;
    Cancellation child = Cancellation::LinkedTo(parent);
    Cancellation grandchild = Cancellation::LinkedTo(child);
    child.Cancel();
    EXPECT_FALSE(parent.IsCancelled());
    // The request passes through both links, while the parent above stays untouched.
    EXPECT_EQ(grandchild.GetCause(), Cause::Requested);

    Cancellation other = Cancellation::LinkedTo(parent);
    parent.Cancel();
    EXPECT_EQ(other.GetCause(), Cause::Requested);
    EXPECT_TRUE(Cancellation::LinkedTo(parent).IsCancelled()) << "linked to one already cancelled";
    EXPECT_THROW(other.ThrowIfCancelled(), VesmarInstall::CancelledError);
}

TEST_F(CancellationTest, ATimeLimitCancelsItAndThoseLinkedToItAsTimedOut) {
    Cancellation parent;
    parent.CancelAfter(500ms);
    Cancellation child = Cancellation::LinkedTo(parent);
    child.CancelAfter(2s);
    // The nearer limit counts: the parent's 500 ms beat the child's own 2 s.
    EXPECT_EQ(child.TimeLeft(), 500ms);
    EXPECT_EQ(Cancellation().TimeLeft(), std::nullopt);
    // The clock goes from 1000 to 1499 and then 1500, so the limit counts as passed at exactly 500
    // ms.
    now += 499;
    EXPECT_FALSE(child.IsCancelled());
    now += 1;
    EXPECT_EQ(child.GetCause(), Cause::TimedOut);
    EXPECT_EQ(child.TimeLeft(), 0ms);
    EXPECT_FALSE(Cancellation::LinkedTo(Cancellation()).IsCancelled());
    child.Cancel();
    EXPECT_EQ(child.GetCause(), Cause::Requested) << "a request wins over a passed limit";
}

TEST_F(CancellationTest, CallbacksRunOnceAndNotAfterTheirRegistrationWent) {
    Cancellation parent;
    Cancellation child = Cancellation::LinkedTo(parent);
    int kept = 0;
    int dropped = 0;
    const Cancellation::Registration registration = child.OnCancel([&] { ++kept; });
    {
        // The registration ends with this block, which takes its callback off the list before the
        // parent is cancelled.
        const Cancellation::Registration gone = child.OnCancel([&] { ++dropped; });
    }
    parent.Cancel();
    parent.Cancel();
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(dropped, 0);
    int late = 0;
    const Cancellation::Registration after = child.OnCancel([&] { ++late; });
    EXPECT_EQ(late, 1) << "registered after the cancellation: runs at once";
}

TEST_F(CancellationTest, WaitEndsWhenCancelledAndAWaitSourceStandsInForSleeping) {
    Clock::ResetForTests();
    Cancellation cancellation;
    std::thread canceller([&] {
        std::this_thread::sleep_for(10ms);
        cancellation.Cancel();
    });
    // Wait returns true when a cancellation ends it and false when the whole delay has passed, as
    // in the linked case below.
    EXPECT_TRUE(cancellation.Wait(1h));
    canceller.join();

    Cancellation recorded;
    std::vector<std::chrono::milliseconds> waits;
    recorded.SetWaitSource([&](std::chrono::milliseconds delay) { waits.push_back(delay); });
    // The link uses its parent's wait source, so the 20 s are only recorded and no time passes.
    const Cancellation linked = Cancellation::LinkedTo(recorded);
    EXPECT_FALSE(linked.Wait(20s));
    EXPECT_EQ(waits, std::vector<std::chrono::milliseconds>{20s});
}

} // namespace
