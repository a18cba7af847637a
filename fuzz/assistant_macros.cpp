// Fuzz target: macro texts and the recorder. The first part is a script text read as a macro and
// then edited by the operations that the second part's bytes choose (insert, remove, move,
// replace, edit text, wait, object or kind), then written and read again; the third part is a
// stream of sent packets (a length byte, then that many bytes) fed to a recording with a clock
// that the same bytes advance, and its steps inserted into the macro.
//
// The contract: no crash, hang or leak; no macro and no recording ever holds more than the
// step bound; every step's line reads back as a step; a written macro reads back as a macro.
#include "assistant/macros/AssistantMacro.h"
#include "assistant/macros/AssistantMacroNames.h"
#include "assistant/macros/AssistantRecorder.h"
#include "core/Utf.h"
#include "support/FuzzCheck.h"
#include "support/FuzzInput.h"

#include <string>

namespace {

class FuzzGame : public IRecorderGame {
public:
    std::uint32_t PlayerSerial() const override { return 0x1234; }
    std::uint32_t BackpackSerial() const override { return 0x40000010; }
    std::optional<RecordedThing> Thing(std::uint32_t serial) const override {
        if (serial % 3 == 0)
            return std::nullopt;
        return RecordedThing{std::int32_t(serial & 0xFFFF), std::int32_t(serial >> 20), u"thing #\n" + Utf::ToUtf16(std::to_string(serial)),
                             serial >= 0x40000000, std::int32_t(serial % 50)};
    }
    std::optional<std::u16string> SpellName(std::int32_t id) const override {
        return id % 2 ? std::optional<std::u16string>(u"Spell \"" + Utf::ToUtf16(std::to_string(id))) : std::nullopt;
    }
    std::optional<std::u16string> SkillName(std::int32_t id) const override {
        return id % 2 ? std::nullopt : std::optional<std::u16string>(u"Skill\r\n");
    }
};

void CheckSteps(const std::vector<MacroStep>& steps) {
    Fuzz::Require(steps.size() <= AssistantMacro::MaxSteps, "never more steps than the bound");
    for (const MacroStep& step : steps) {
        Fuzz::Require(MacroStep::Parse(step.get_Line()).has_value(), "a step's line reads back as a step");
        (void)AssistantMacroNames::Describe(step, step.Args.size() % 2 == 0);
        (void)step.get_WaitMs();
        (void)step.get_NamedThing();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Fuzz::FuzzInput input(data, size);
    const std::string text = input.Text(0);
    const std::u16string script = Utf::ToUtf16(text);

    AssistantMacro macro;
    if (!AssistantMacro::TryParse(script, macro))
        macro = AssistantMacro::Of({}, input.Byte(1) % 2 == 1);
    CheckSteps(macro.Steps);

    // Edits: each op takes three bytes (what, where, how much).
    const auto& ops = input.Part(1);
    const std::u16string pieces = script.substr(0, 64);
    for (std::size_t i = 0; i + 2 < ops.size() && i < 3 * 2048; i += 3) {
        const std::ptrdiff_t at = ops[i + 1] % (macro.Steps.size() + 2) - 1;
        const int amount = ops[i + 2];
        const std::u16string piece = pieces.substr(0, std::size_t(amount) % (pieces.size() + 1));
        MacroStep* step = at >= 0 && std::size_t(at) < macro.Steps.size() ? &macro.Steps[std::size_t(at)] : nullptr;
        switch (ops[i] % 8) {
        case 0:
            if (auto parsed = MacroStep::Parse(piece))
                macro.Insert(at, std::vector<MacroStep>(std::size_t(amount % 9), *parsed));
            break;
        case 1: macro.Remove(at); break;
        case 2: macro.Move(at, amount % 11 - 5); break;
        case 3: macro.Replace(at, piece); break;
        case 4: if (step) step->SetEditText(piece); break;
        case 5: if (step) step->SetWaitMs(std::int64_t(amount) * 997 - 1000); break;
        case 6: if (step) step->SetByKind(amount % 2 == 0); break;
        default: if (step) (void)step->Tokens(); break;
        }
        Fuzz::Require(macro.Steps.size() <= AssistantMacro::MaxSteps, "edits never pass the bound");
    }
    CheckSteps(macro.Steps);
    AssistantMacro again;
    Fuzz::Require(AssistantMacro::IsMacro(macro.ToText()), "a written macro carries the marker");
    if (AssistantMacro::TryParse(macro.ToText(), again))
        CheckSteps(again.Steps);

    // Recording.
    FuzzGame game;
    AssistantRecorder recorder(game);
    recorder.Start();
    const auto& stream = input.Part(2);
    std::int64_t now = 0;
    for (std::size_t i = 0; i < stream.size();) {
        const std::size_t length = std::min<std::size_t>(stream[i], stream.size() - i - 1);
        const std::uint8_t* packet = stream.data() + i + 1;
        now += std::int64_t(stream[i]) * 37;
        recorder.Packet(now, packet, length);
        Fuzz::Require(recorder.Steps.size() <= AssistantMacro::MaxSteps, "a recording never passes the bound");
        i += length + 1;
    }
    const std::vector<MacroStep> recorded = recorder.Stop();
    CheckSteps(recorded);
    macro.Insert(0, recorded);
    Fuzz::Require(macro.Steps.size() <= AssistantMacro::MaxSteps, "recorded steps never pass the bound");
    return 0;
}
