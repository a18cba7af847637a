// One refresh of the values window while its rows stay the same: the rows read from the controller
// and its host (a running script holding as many kept names and timers as the host allows) and
// compared with the shown ones, without a rebuild.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "assistant/AssistantFeatures.h"
#include "assistant/AssistantJournal.h"
#include "assistant/VesmarAssistant.h"
#include "assistant/commands/AssistantHost.h"
#include "assistant/windows/VesmarAssistantValuesGump.h"
#include "assistant/windows/VesmarAssistantWindowContext.h"
#include "config/Profile.h"
#include "core/Utf.h"
#include "support/TestPaths.h"
#include "support/TestWorld.h"

namespace {

// Starts a script that only pauses, fills its host with aliases and timers, and opens the values
// window on it. One forced refresh builds the rows; the timed loop then makes unforced ones. The
// build count checked at the end proves that none of them rebuilt the window, as the figure would
// otherwise measure something else.
void RefreshWithUnchangedRows(benchmark::State& state) {
    TestSupport::TestWorld world;
    world.EnterWorld(1000, 1000);
    AssistantJournal journal;
    auto profile = std::make_shared<Profile>();
    profile->VesmarAssistantOn = true;
    // The clock stays at 1000 throughout, so the script's pause does not run out and time changes
    // no row.
    std::uint32_t now = 1000;
    VesmarAssistant::Services services;
    services.frameClock = [&now] { return now; };
    services.profile = [profile] { return profile; };
    services.scriptsFolder = [] { return TestSupport::ScratchDir("values-refresh") / "scripts"; };
    VesmarAssistant assistant(journal, std::move(services));
    assistant.SetPolicy(AssistantPolicy(AssistantFeatures::AllParts, 0, 0, 0, 0, 0, false, {}, true));
    assistant.Update(&world.Get());
    std::u16string error;
    // The long pause keeps the script running while its host is filled and read.
    if (!assistant.StartScript(&world.Get(), u"bench", u"pause 600000\n", error)) {
        state.SkipWithError("the script did not start");
        return;
    }
    assistant.Update(&world.Get());
    AssistantHost& host = assistant.Host(world.Get());
    // Each name is distinct (name0, name1 and so on), so no entry replaces an earlier one and the
    // limit is reached.
    for (std::size_t i = 0; i < AssistantHost::MaxAliases; ++i)
        host.StoreAlias(u"name" + Utf::ToUtf16(std::to_string(i)), 0x40000000u + std::uint32_t(i));
    for (std::size_t i = 0; i < AssistantHost::MaxTimers; ++i)
        host.SetTimer(u"timer" + Utf::ToUtf16(std::to_string(i)), 0);

    auto context = std::make_shared<VesmarAssistantWindowContext>();
    context->assistant = [&assistant] { return &assistant; };
    auto values = std::make_shared<VesmarAssistantValuesGump>(world.Get(), context);
    // Makes the single build expected below, outside the timed loop.
    values->Refresh(true);
    for (auto _ : state) {
        values->Refresh(false);
        benchmark::DoNotOptimize(values->get_Rows().data());
    }
    // Any count other than 1 voids the result.
    if (values->get_Builds() != 1)
        state.SkipWithError("the window was rebuilt");
    state.counters["rows"] = double(values->get_Rows().size());
    values->Dispose();
}
BENCHMARK(RefreshWithUnchangedRows)->Unit(benchmark::kMicrosecond);

} // namespace
