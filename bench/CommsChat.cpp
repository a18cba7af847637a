// The communication window's Channels tab at its busiest: a frame's chat refresh over a full channel
// (300 log lines, 60 channels, 100 members) when nothing changed must rebuild nothing, and a new line
// must add exactly one control to the log view instead of rebuilding it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/Utf.h"
#include "features/comms/VesmarCommsGump.h"
#include "features/mail/VesmarMailbox.h"
#include "features/voice/VesmarVoice.h"
#include "game/managers/ChatManager.h"
#include "support/TestWorld.h"
#include "ui/UIManager.h"
#include "ui/controls/ScrollArea.h"

namespace {

// Fills the chat before the window opens, so opening already shows the full channel and the
// benchmarks start from a settled view. The window gets the mailbox by address, so mailbox is
// declared before gump and outlives it.
struct Busy {
    explicit Busy(std::int32_t logCapacity) {
        world.EnterWorld();
        ChatManager& chat = *world->ChatManager;
        chat.ChatName = u"Ardan";
        chat.Status = 1;
        // Set before the lines are added, so that the log is filled under the limit the benchmark
        // asked for.
        chat.Log.Capacity = logCapacity;
        // Every third channel gets the flag, 20 of the 60, so both kinds appear in the list.
        for (int i = 0; i < 60; ++i)
            chat.AddChannel(u"Channel " + Utf::ToUtf16(std::to_string(i)), i % 3 == 0);
        chat.CurrentChannel = u"Channel 7";
        // The comparison gives 1 for every fifth member and 0 for the others, so 20 of the 100
        // differ from the rest.
        for (int i = 0; i < 100; ++i)
            chat.AddMember(u"Member " + Utf::ToUtf16(std::to_string(i)), std::uint16_t(i % 5 == 0));
        for (int i = 0; i < 300; ++i)
            chat.AddLine(ChatLineKind::Message, u"Member 3",
                         u"A line of the busy channel, number " + Utf::ToUtf16(std::to_string(i)));
        UIManager::Host host;
        host.ClientBounds = [] { return Platform::Rectangle{0, 0, 1000, 700}; };
        windows = std::make_shared<UIManager>(std::move(host));
        VesmarCommsGump::Services services;
        services.Mailbox = &mailbox;
        services.Voice = voice;
        services.Manager = windows;
        services.FrameNow = [] { return 1000u; };
        services.Now = [] { return std::int64_t(1000); };
        gump = VesmarCommsGump::Open(world.Get(), 0, services);
    }
    // Disposed controls can still be among the children until an update removes them, so only live
    // ones are counted; each true adds one.
    std::size_t LogControls() const {
        std::size_t live = 0;
        for (const auto& child : gump->get_ChannelsView().Log->get_Children())
            live += !child->get_IsDisposed();
        return live;
    }

    TestSupport::TestWorld world;
    VesmarMailbox mailbox;
    std::shared_ptr<VesmarVoice> voice = std::make_shared<VesmarVoice>(VesmarVoice::Host{});
    std::shared_ptr<UIManager> windows;
    std::shared_ptr<VesmarCommsGump> gump;
};

// Takes both counts after the window has opened, so the rebuilds of opening are not held against
// the loop.
void CommsRefreshChatUnchanged(benchmark::State& state) {
    Busy busy(ChatLog::DefaultCapacity);
    const std::int32_t rebuilds = busy.gump->get_ListRebuilds();
    const std::size_t controls = busy.LogControls();
    for (auto _ : state)
        busy.gump->RefreshChat(false);
    // Two checks are needed: the rebuild counter speaks for the lists, and the number of live
    // controls for the log view.
    if (busy.gump->get_ListRebuilds() != rebuilds || busy.LogControls() != controls)
        state.SkipWithError("an unchanged chat rebuilt the lists or the log");
    // The difference from the starting count, so a good run reports 0.
    state.counters["rebuilds"] = double(busy.gump->get_ListRebuilds() - rebuilds);
}
BENCHMARK(CommsRefreshChatUnchanged)->Unit(benchmark::kMicrosecond);

void CommsOneLineIntoAFullLog(benchmark::State& state) {
    // Room to grow: a line that dropped the oldest would rebuild the view, as it should.
    Busy busy(1 << 20);
    // The starting count is taken after Busy has opened the window, so it already includes the
    // controls of the first 300 lines.
    ChatManager& chat = *busy.world->ChatManager;
    std::size_t before = busy.LogControls();
    bool one = true;
    for (auto _ : state) {
        chat.AddLine(ChatLineKind::Message, u"Member 4", u"And one more line");
        busy.gump->RefreshChat(false);
        const std::size_t after = busy.LogControls();
        // Once false, one stays false, so a single wrong step fails the run even if later steps
        // are right. Since before moves along with after, each line is compared with the state
        // just ahead of it and a surplus cannot make up for an earlier lack.
        one = one && after == before + 1;
        before = after;
    }
    if (!one)
        state.SkipWithError("a new line did not add exactly one control");
}
// The log grows by a line in each iteration, so a fixed count keeps runs comparable: it always
// goes from 300 to 600 lines, far below the capacity of 1,048,576.
BENCHMARK(CommsOneLineIntoAFullLog)->Unit(benchmark::kMicrosecond)->Iterations(300);

} // namespace
