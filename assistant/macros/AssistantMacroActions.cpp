/*
 * Carries out the macro steps that belong to the assistant: starting a script or a routine,
 * stopping, and switching the assistant on or off. Run picks the action by the step's code and
 * hands the trimmed text to a helper, which answers with nothing on success or with a message
 * saying why it could not start. That message becomes the result, which is printed in the world,
 * if there is one, and returned. An empty result therefore means that nothing needs saying, which
 * is also the answer for a code not handled here.
 */
#include "assistant/macros/AssistantMacroActions.h"

#include "assistant/VesmarAssistant.h"
#include "assistant/script/AssistantRoutines.h"
#include "assistant/script/AssistantStore.h"
#include "assistant/script/ScriptValue.h"
#include "base/enums/MacroType.h"
#include "game/GameActions.h"
#include "game/MacroObject.h"
#include "game/MacroObjectString.h"

namespace {

constexpr std::uint8_t SystemMessage = 1;

// Both texts are already built when this is called, so neither may depend on the language chosen.
std::u16string Pick(bool portuguese, std::u16string english, std::u16string translated) {
    return portuguese ? std::move(translated) : std::move(english);
}

std::optional<std::u16string> RunScript(VesmarAssistant& assistant, World* world, const std::u16string& name) {
    // Asked before the store is read, so a general refusal comes ahead of a message about the
    // script's name.
    if (std::optional<std::u16string> refused = assistant.CannotRun(world, false))
        return refused;
    const std::optional<std::u16string> text = assistant.get_Store().Read(name);
    const bool pt = assistant.get_Portuguese();
    if (!text)
        return Pick(pt, u"The script \"" + name + u"\" is not saved.", u"O script \"" + name + u"\" não está salvo.");
    // Filled by the assistant when the start fails and passed on unchanged, so it reaches the
    // player as it is.
    std::u16string error;
    if (!assistant.StartScript(world, name, text, error))
        return error;
    return std::nullopt;
}

std::optional<std::u16string> RunRoutine(VesmarAssistant& assistant, World* world, const std::u16string& id) {
    if (std::optional<std::u16string> refused = assistant.CannotRun(world, true))
        return refused;
    // This copy of the pointer keeps the set alive while the raw pointer to one of its routines is
    // in use below, so it must last until StartRoutine returns. No set at all is answered like an
    // unknown id.
    const std::shared_ptr<const AssistantRoutineSet> routines = assistant.get_Routines();
    const AssistantRoutine* routine = routines ? routines->Routine(id) : nullptr;
    if (!routine)
        return Pick(assistant.get_Portuguese(), u"This routine is not in the game's data.",
                    u"Esta rotina não está nos dados do jogo.");
    std::u16string error;
    if (!assistant.StartRoutine(world, routine, assistant.RoutineScript(routine), error))
        return error;
    return std::nullopt;
}

} // namespace

std::optional<AssistantMacroActions::Result> AssistantMacroActions::Run(VesmarAssistant& assistant, World* world,
                                                                        const MacroObject& step) {
    const auto* withText = dynamic_cast<const MacroObjectString*>(&step);
    // A step of a kind without text gives an empty argument, and so gets the same "nothing picked"
    // message as one left blank.
    const std::u16string argument = withText ? ScriptText::Trim(withText->Text) : std::u16string();
    const bool pt = assistant.get_Portuguese();
    std::optional<Result> result;
    switch (step.Code) {
    case MacroType::AssistantRunScript:
        if (argument.empty())
            result = Result{Pick(pt, u"This macro step has no script picked.", u"Este passo do macro não tem script escolhido.")};
        else if (std::optional<std::u16string> text = RunScript(assistant, world, argument))
            result = Result{std::move(*text)};
        break;
    case MacroType::AssistantRunRoutine:
        if (argument.empty())
            result = Result{Pick(pt, u"This macro step has no routine picked.", u"Este passo do macro não tem rotina escolhida.")};
        else if (std::optional<std::u16string> text = RunRoutine(assistant, world, argument))
            result = Result{std::move(*text)};
        break;
    case MacroType::AssistantStop:
        // A recording that runs alone keeps running.
        if (assistant.Runner().Run)
            assistant.StopAll();
        break;
    // Unlike the start steps, this one has a message when it succeeds, with its own hue. The new
    // state is set first, and the text names that state.
    case MacroType::AssistantToggle: {
        const bool on = !assistant.get_Enabled();
        assistant.set_Enabled(on);
        result = Result{on ? Pick(pt, u"Vesmar's Assistant: on", u"Assistente da Vesmar: ligado")
                           : Pick(pt, u"Vesmar's Assistant: off", u"Assistente da Vesmar: desligado"),
                        NoticeHue};
        break;
    }
    default:
        break;
    }
    // Without a world nothing is printed, but the caller still gets the text.
    if (result && world)
        GameActions::Print(*world, result->Text, result->Hue, SystemMessage, 3, true);
    return result;
}
