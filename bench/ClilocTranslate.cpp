// Translate of a three-argument message: a number, a "#" lookup and an item word through the item names;
// and loading the table of 200,000 texts that the full-size folder holds.
#include "base/clilocs/ClilocLoader.h"
#include "base/data/EOFileManager.h"
#include "base/text/Vesmar.h"
#include "support/BenchFolder.h"
#include "support/GameDataWriter.h"
#include "support/TextDataWriter.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using TestSupport::GameDataWriter;
using T = TestSupport::TextDataWriter;

// The static local writes the folder on the first call and every later call returns the same path,
// so the benchmarks that share it pay for the files once. The table has 30,000 item names from
// 1020000 to 1049999, 5,000 messages from 500000 to 504999 and the message 1060000, with no number
// used twice.
const std::filesystem::path& Folder() {
    static const TestSupport::BenchFolder folder("cliloc", [](const std::filesystem::path& root) {
        std::vector<T::Cliloc> entries;
        // A table of game size: every item name and a few thousand messages.
        for (std::int32_t i = 0; i < 30000; ++i)
            entries.push_back({1020000 + i, "item name " + std::to_string(i)});
        for (std::int32_t i = 0; i < 5000; ++i)
            entries.push_back({500000 + i, "message ~1_A~ with ~2_B~ and ~3_C~ number " + std::to_string(i)});
        entries.push_back({1060000, "You see ~1_AMOUNT~ ~2_ITEM~ from ~3_WHO~."});
        GameDataWriter::WriteFile(root / "Cliloc.enu", T::ClilocFile(entries));
    });
    return folder.Path();
}

// Loading happens before the loop, so only Translate is timed. The argument selects the capitalize
// flag, and the two registered values run the same message with it off and on.
void BM_Translate(benchmark::State& state) {
    EOFileManager manager(0x07003200, Folder(), EOFilesOverrideMap(""));
    ClilocLoader& clilocs = *manager.get_Clilocs();
    clilocs.set_TranslationSource(&Vesmar::Clilocs);
    clilocs.set_ItemNameSource(&Vesmar::Names);
    clilocs.Load("PTB");
    // Tabs separate the arguments: 25 goes to ~1_AMOUNT~, the text of number 1020123, written as
    // "item name 123", to ~2_ITEM~, and the last part to ~3_WHO~.
    const std::u16string arguments = u"25\t#1020123\tthe town crier";
    for (auto _ : state)
        benchmark::DoNotOptimize(clilocs.Translate(1060000, arguments, state.range(0) != 0));
    // Comes last because clilocs is a reference to the loader obtained from this manager.
    manager.Dispose();
}
BENCHMARK(BM_Translate)->Arg(0)->Arg(1)->ArgName("capitalize");

void BM_TranslateItemWord(benchmark::State& state) {
    EOFileManager manager(0x07003200, Folder(), EOFilesOverrideMap(""));
    ClilocLoader& clilocs = *manager.get_Clilocs();
    clilocs.set_TranslationSource(&Vesmar::Clilocs);
    clilocs.set_ItemNameSource(&Vesmar::Names);
    clilocs.Load("PTB");
    // 1050039: amount and an item name that goes through the item-name patterns.
    const std::u16string arguments = u"3\tsmall spined hides\tx";
    for (auto _ : state)
        benchmark::DoNotOptimize(clilocs.Translate(1050039, arguments));
    manager.Dispose();
}
BENCHMARK(BM_TranslateItemWord);

// Kept apart from Folder so that the translation benchmarks do not have to load this larger table.
// The numbers run without gaps from 500000 to 699999.
const std::filesystem::path& LargeFolder() {
    static const TestSupport::BenchFolder folder("cliloc-large", [](const std::filesystem::path& root) {
        std::vector<T::Cliloc> entries;
        for (std::int32_t i = 0; i < 200000; ++i)
            entries.push_back(
                {500000 + i, "text " + std::to_string(i) + " of the sword and the town ~1_NAME~"});
        GameDataWriter::WriteFile(root / "Cliloc.enu", T::ClilocFile(entries));
    });
    return folder.Path();
}

// A fresh manager in each iteration makes every load start from nothing, so creating and disposing
// of the manager is part of the time.
void BM_Load(benchmark::State& state) {
    for (auto _ : state) {
        EOFileManager manager(0x07003200, LargeFolder(), EOFilesOverrideMap(""));
        ClilocLoader& clilocs = *manager.get_Clilocs();
        clilocs.Load("enu");
        benchmark::DoNotOptimize(clilocs.get_Entries().size());
        manager.Dispose();
    }
    // The 200000 repeats the entry count in LargeFolder; the two have to change together for the
    // rate per text to be right.
    state.SetItemsProcessed(state.iterations() * 200000);
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

} // namespace
