/*
 * Checks TCP connects on the loopback interface: the order of addresses, a single attempt, and a
 * race that moves on to a further address when the stagger runs out or an attempt fails. A fake
 * resolver hands the race the addresses of local listeners that accept, refuse or stay silent, so
 * no name lookup takes part. Staggers of an hour against limits of seconds turn timing rules into
 * a plain pass or fail. Leaks show as a changed count of open descriptors, so the listeners must
 * exist before the first count.
 */
#include "login/VesmarInstallConnect.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "login/CancelledError.h"
#include "network/SocketErrors.h"
#include "support/LoopbackListener.h"
#include "support/WallClock.h"

namespace {

using namespace std::chrono_literals;
using VesmarInstall::Cancellation;
using VesmarInstall::CancelledError;
using VesmarInstall::ConnectContext;
using VesmarInstall::ConnectedSocket;
using Endpoint = VesmarInstall::Resolver::Endpoint;

using TestSupport::LoopbackListener;

Endpoint At(const char* address, std::uint16_t port) {
    return Endpoint(boost::asio::ip::make_address(address), port);
}

// Answers with the same list whatever it is asked, so the race connects to the listeners' own
// ports while 443 only shows up in asked.
class FakeResolver : public VesmarInstall::Resolver {
public:
    explicit FakeResolver(std::vector<Endpoint> answer) : answer_(std::move(answer)) {}
    std::vector<Endpoint> Resolve(const std::string& host, std::uint16_t port, const Cancellation&) override {
        asked.emplace_back(host, port);
        // A waiting thread may read only this atomic during the race, since asked has no lock.
        ++calls;
        return answer_;
    }
    std::vector<std::pair<std::string, std::uint16_t>> asked;
    // The calls so far, for a thread that waits for the race to begin.
    std::atomic<int> calls{0};

private:
    std::vector<Endpoint> answer_;
};

std::size_t OpenDescriptors() {
    std::size_t count = 0;
    // The iterator holds a descriptor of its own while it walks the directory. It is in each count
    // alike, so only the difference between two counts means anything.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

Endpoint PeerOf(const ConnectedSocket& socket) {
    Endpoint peer;
    // The full capacity goes in because the family is not known yet. The call writes back the real
    // length, which resize needs before the endpoint can be compared.
    socklen_t length = static_cast<socklen_t>(peer.capacity());
    ::getpeername(socket.Get(), peer.data(), &length);
    peer.resize(length);
    return peer;
}

// Every race in these tests ends within this limit unless it hangs.
Cancellation Bounded(std::chrono::milliseconds limit = 5s) {
    Cancellation cancellation;
    cancellation.CancelAfter(limit);
    return cancellation;
}

TEST(ConnectTest, AddressesAlternateByFamilyStartingWithIpv4) {
    const Endpoint v4a = At("127.0.0.1", 1), v4b = At("127.0.0.2", 1), v4c = At("127.0.0.3", 1);
    const Endpoint v6a = At("::1", 1), v6b = At("::1", 2);
    // The families take turns, and once one runs out the rest of the other follows: v6a, v4a, v4b,
    // v4c becomes v4a, v6a, v4b, v4c. Within a family the resolver's order stays, as {v4b, v4a}
    // shows.
    const struct {
        std::vector<Endpoint> resolved;
        std::vector<Endpoint> tried;
    } cases[] = {
        {{v6a, v4a, v4b, v4c}, {v4a, v6a, v4b, v4c}},
        {{v6a, v6b, v4a}, {v4a, v6a, v6b}},
        {{v4b, v4a}, {v4b, v4a}},
        {{}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VesmarInstall::OrderAddresses(c.resolved), c.tried);
}

TEST(ConnectTest, OneAttemptConnectsWithoutNagleOrFailsWithTheSocketError) {
    for (const char* address : {"127.0.0.1", "::1"}) {
        const LoopbackListener listening(LoopbackListener::Mode::Listening, address);
        const ConnectedSocket socket = VesmarInstall::ConnectOne(listening.Address(), Cancellation());
        ASSERT_TRUE(socket.IsOpen()) << address;
        // Starts at zero, so a getsockopt that fails also fails the check.
        int noDelay = 0;
        socklen_t length = sizeof noDelay;
        ::getsockopt(socket.Get(), IPPROTO_TCP, TCP_NODELAY, &noDelay, &length);
        EXPECT_NE(noDelay, 0) << address;
        EXPECT_EQ(PeerOf(socket), listening.Address());
    }
    const LoopbackListener refusing(LoopbackListener::Mode::Refusing);
    try {
        VesmarInstall::ConnectOne(refusing.Address(), Cancellation());
        FAIL() << "a refused connect succeeded";
    } catch (const SocketException& e) {
        EXPECT_EQ(e.Code(), SocketErrors::ConnectionRefused);
    }
}

TEST(ConnectTest, AHostWithoutAddressesFailsAsNotFound) {
    FakeResolver resolver({});
    try {
        VesmarInstall::ConnectRacing({"files.test", 443, &resolver, 1h}, Bounded());
        FAIL() << "no failure";
    } catch (const SocketException& e) {
        EXPECT_EQ(e.Code(), SocketErrors::HostNotFound);
    }
    EXPECT_EQ(resolver.asked, (std::vector<std::pair<std::string, std::uint16_t>>{{"files.test", 443}}));
}

TEST(ConnectTest, AnOnlyAddressThatRefusesFailsAtOnceWithTheRefusal) {
    const LoopbackListener refusing(LoopbackListener::Mode::Refusing);
    FakeResolver resolver({refusing.Address()});
    // An hour's stagger: an end that waited for it would fail as timed out instead.
    try {
        VesmarInstall::ConnectRacing({"files.test", 443, &resolver, 1h}, Bounded());
        FAIL() << "no failure";
    } catch (const SocketException& e) {
        EXPECT_EQ(e.Code(), SocketErrors::ConnectionRefused);
    }
}

TEST(ConnectTest, AFailedAttemptStartsTheNextAddressAtOnce) {
    const LoopbackListener refusing(LoopbackListener::Mode::Refusing);
    const LoopbackListener listening(LoopbackListener::Mode::Listening, "::1");
    // The IPv6 listener is listed first but tried second, because IPv4 leads. The refusal has to
    // start it: waiting out the hour would hit the five-second limit.
    FakeResolver resolver({listening.Address(), refusing.Address()});
    const ConnectedSocket socket =
        VesmarInstall::ConnectRacing({"files.test", 443, &resolver, 1h}, Bounded());
    EXPECT_EQ(PeerOf(socket), listening.Address());
}

TEST(ConnectTest, ASilentAddressHoldsTheNextOneBackForTheStaggerOnly) {
    const LoopbackListener silent(LoopbackListener::Mode::Silent);
    const LoopbackListener listening(LoopbackListener::Mode::Listening);
    FakeResolver resolver({silent.Address(), listening.Address()});

    // Within the stagger the second address is not tried.
    try {
        // 100 ms is far short of the hour, so the limit ends the race while the silent attempt is
        // still pending.
        VesmarInstall::ConnectRacing({"files.test", 443, &resolver, 1h}, Bounded(100ms));
        FAIL() << "connected";
    } catch (const CancelledError& e) {
        EXPECT_TRUE(e.IsTimeOut());
    }
    // A finished connect would still wait in the listener's queue, so an empty queue shows that
    // the second address was left alone.
    EXPECT_EQ(listening.Accept(0ms), -1);

    // After it, the second one wins and the silent attempt is stopped.
    const std::size_t before = OpenDescriptors();
    {
        const ConnectedSocket socket =
            VesmarInstall::ConnectRacing({"files.test", 443, &resolver, 20ms}, Bounded());
        EXPECT_EQ(PeerOf(socket), listening.Address());
    }
    // The winner was closed at the end of the block, so a surplus here would come from the silent
    // attempt.
    EXPECT_EQ(OpenDescriptors(), before);
}

TEST(ConnectTest, AttemptsThatConnectAfterTheWinnerAreClosed) {
    const LoopbackListener first(LoopbackListener::Mode::Listening);
    const LoopbackListener second(LoopbackListener::Mode::Listening);
    FakeResolver resolver({first.Address(), second.Address()});
    const std::size_t before = OpenDescriptors();
    // No stagger: both attempts run at once and both may connect.
    const ConnectedSocket socket =
        VesmarInstall::ConnectRacing({"files.test", 443, &resolver, 0ms}, Bounded());
    const bool firstWon = PeerOf(socket) == first.Address();
    const LoopbackListener& loser = firstWon ? second : first;
    // Timing decides the winner, and the loser may never have connected, so finding no connection
    // here is a pass too.
    if (const int late = loser.Accept(100ms); late >= 0) {
        // A closed peer reads as the end at once; an open one would stay silent.
        pollfd poll{late, POLLIN, 0};
        EXPECT_EQ(::poll(&poll, 1, 1000), 1) << "a late winner stayed open";
        char byte = 0;
        // Zero is an orderly close and -1 a reset. MSG_DONTWAIT keeps the test from hanging if
        // poll timed out.
        EXPECT_LE(::recv(late, &byte, 1, MSG_DONTWAIT), 0);
        ::close(late);
    }
    EXPECT_EQ(OpenDescriptors(), before + 1); // the winner only
    const LoopbackListener& winner = firstWon ? first : second;
    // Accepting opens a descriptor in this same process, so it has to come after the count above.
    const int accepted = winner.Accept(1s);
    ASSERT_GE(accepted, 0);
    // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that would
    // end the test run.
    EXPECT_EQ(::send(socket.Get(), "x", 1, MSG_NOSIGNAL), 1);
    char byte = 0;
    EXPECT_EQ(::recv(accepted, &byte, 1, 0), 1);
    ::close(accepted);
}

TEST(ConnectTest, TheCallersCancellationEndsTheRaceAsCancelled) {
    const LoopbackListener silent(LoopbackListener::Mode::Silent);
    FakeResolver resolver({silent.Address()});
    Cancellation cancellation;
    // The cancel comes once the race has resolved its addresses, so that it falls into the
    // connect window however slowly this thread reaches the race (a fixed sleep could fire
    // before the race began, or after a stagger of its own).
    std::thread canceller([&] {
        TestSupport::Eventually([&] { return resolver.calls.load() != 0; });
        cancellation.Cancel();
    });
    try {
        VesmarInstall::ConnectRacing({"files.test", 443, &resolver, 250ms}, cancellation);
        // FAIL would return from the test and destroy a thread that is still joinable, which
        // terminates the process. ADD_FAILURE goes on to the join.
        ADD_FAILURE() << "connected";
    } catch (const CancelledError& e) {
        EXPECT_EQ(e.GetCause(), Cancellation::Cause::Requested);
    }
    canceller.join();
}

} // namespace
