// AssistantMacroActions: the four assistant actions of the client's macros (run a saved script,
// run a routine, stop, switch the assistant), with what they tell the player.
#pragma once

#include <optional>
#include <string>

class MacroObject;
class VesmarAssistant;
class World;

class AssistantMacroActions {
public:
    static constexpr std::uint16_t FailureHue = 33;
    static constexpr std::uint16_t NoticeHue = 946;

    // Runs the step and prints its text in the world; the text and its hue, none when silent.
    struct Result {
        std::u16string Text;
        std::uint16_t Hue = FailureHue;
    };
    static std::optional<Result> Run(VesmarAssistant& assistant, World* world, const MacroObject& step);
};
