// Fuzz target: the kept names of the assistant as the character's profile stores them, read by a
// host over an empty world.
//
// The contract: no crash, hang or leak; every entry read has a trimmed name that is not empty and
// holds neither "=" nor ";", and a serial that is not 0; the host takes one entry a name (case
// ignored), the last one read; the text it writes back reads as the same table; new names through
// the commands stop at 64, and once that many are kept the next new one is refused, while loading
// itself takes every stored name.
#include "assistant/AssistantGate.h"
#include "assistant/AssistantJournal.h"
#include "assistant/commands/AssistantHost.h"
#include "assistant/script/ScriptError.h"
#include "config/Profile.h"
#include "core/Utf.h"
#include "game/NullWorldServices.h"
#include "game/World.h"
#include "network/NetClient.h"
#include "support/FuzzCheck.h"
#include "support/FuzzFolder.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using Entries = std::vector<std::pair<std::u16string, std::uint32_t>>;

bool SameTable(const Entries& read, const std::vector<AssistantHost::KeptName>& table) {
    if (read.size() != table.size())
        return false;
    for (std::size_t i = 0; i < read.size(); ++i)
        if (read[i].first != table[i].Name || read[i].second != table[i].Serial)
            return false;
    return true;
}

// The world is made once: making one costs far more than a run.
struct Fixture {
    NullWorldServices services;
    NetClient net;
    World world{services, net};
    AssistantGate gate;
    AssistantJournal journal;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::UseOwnProgramFolder();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::u16string wide = Utf::ToUtf16(text);

    const Entries entries = AssistantHost::ParseAliases(wide);
    std::unordered_map<std::u16string, std::uint32_t> last;
    for (const auto& [name, serial] : entries) {
        Fuzz::Require(!name.empty() && name == ScriptText::Trim(name), "a name is trimmed and not empty");
        Fuzz::Require(name.find_first_of(u"=;") == std::u16string::npos, "a name holds neither = nor ;");
        Fuzz::Require(serial != 0, "no entry keeps the serial 0");
        last[ScriptText::Key(name)] = serial;
    }

    static Fixture fixture;
    AssistantHost host(fixture.world, fixture.gate, fixture.journal, nullptr);
    auto profile = std::make_shared<Profile>();
    profile->VesmarAssistantAliases = text;
    host.UseProfile(profile);

    Fuzz::Require(host.Aliases.size() == last.size(), "one kept name a name, case ignored");
    for (const AssistantHost::KeptName& kept : host.Aliases)
        Fuzz::Require(last.at(ScriptText::Key(kept.Name)) == kept.Serial, "the last entry of a name wins");
    Fuzz::Require(
        SameTable(AssistantHost::ParseAliases(AssistantHost::SaveAliases(host.Aliases)), host.Aliases),
        "the stored form reads back as the table");

    // One change through the commands: the profile then holds the table.
    try {
        host.StoreAlias(u"added", 0x40000000u);
        Fuzz::Require(host.FindKeptName(u"added") != nullptr, "a kept name can be found");
    } catch (const ScriptError&) {
        Fuzz::Require(host.Aliases.size() >= AssistantHost::MaxAliases,
                      "a new name is refused only at the limit");
    }
    Fuzz::Require(
        SameTable(AssistantHost::ParseAliases(Utf::ToUtf16(profile->VesmarAssistantAliases)), host.Aliases),
        "the profile holds the table after every change");

    // New names up to the limit and one past it, on a host without a profile (nothing is written).
    AssistantHost filling(fixture.world, fixture.gate, fixture.journal, nullptr);
    filling.LoadAliases(wide);
    const std::size_t loaded = filling.Aliases.size();
    std::size_t added = 0;
    // Each name skipped is one that was loaded, so the loop ends.
    for (std::size_t i = 0; i <= AssistantHost::MaxAliases + loaded; ++i) {
        const std::u16string name = u"added" + Utf::ToUtf16(std::to_string(i));
        if (filling.FindKeptName(name))
            continue;
        try {
            filling.StoreAlias(name, 0x40000000u + std::uint32_t(i));
            ++added;
        } catch (const ScriptError&) {
            break;
        }
    }
    Fuzz::Require(loaded >= AssistantHost::MaxAliases ? added == 0
                                                      : loaded + added == AssistantHost::MaxAliases,
                  "the commands keep at most 64 names");
    return 0;
}
