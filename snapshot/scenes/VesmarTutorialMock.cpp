// VesmarTutorialMock: the sample steps and the chat command.
#include "snapshot/scenes/VesmarTutorialMock.h"

#include <algorithm>
#include <optional>

#include "core/Unicode.h"
#include "core/Utf.h"
#include "ui/IVesmarToasts.h"

namespace {

// One text in both languages. A Pair written as {} holds two null pointers, and Of would then
// return null, so Make tests second.english before it uses that pair.
struct Pair {
    const char16_t* english;
    const char16_t* portuguese;
    const char16_t* Of(bool pt) const { return pt ? portuguese : english; }
};

struct SampleStep {
    std::uint32_t id;
    std::int32_t stage; // 0: none
    Pair title;
    Pair first;
    Pair second; // empty: one objective
    // The counter of the step's own objective (the second one when there are two).
    std::int32_t needed;
    // The counter shown until the step is done: 4 with a needed of 10 reads as 4 of 10.
    std::int32_t inProgress;
};

const SampleStep Samples[VesmarTutorialMock::Steps] = {
    {400, 1, {u"Welcome to Vesmar", u"Bem-vindo a Vesmar"}, {u"Leave the ship", u"Desça do navio"},
     {u"Talk to the harbour master", u"Fale com o mestre do porto"}, 1, 0},
    {400, 2, {u"Your first steps", u"Seus primeiros passos"}, {u"Walk to the square", u"Caminhe até a praça"}, {}, 1, 0},
    {401, 3, {u"The town's market", u"O mercado da vila"}, {u"Buy a loaf of bread", u"Compre um pão"}, {}, 1, 0},
    {403, 0, {u"Gather some wood", u"Junte um pouco de lenha"}, {u"Chop logs", u"Corte toras"}, {}, 10, 4},
    {405, 4, {u"Ready for the road", u"Pronto para a estrada"}, {u"Equip a weapon", u"Equipe uma arma"},
     {u"Defeat the rats in the cellar", u"Derrote os ratos do porão"}, 3, 1},
    {406, 5, {u"The lighthouse", u"O farol"}, {u"Visit the lighthouse keeper", u"Visite o faroleiro"}, {}, 1, 0},
};

// The category line of a step, such as "Stage 2 of 5" or "Etapa 2 de 5". Stage 0 gives an empty
// text.
std::u16string Stage(std::int32_t stage, bool pt) {
    if (stage == 0)
        return {};
    const std::u16string number = Utf::ToUtf16(std::to_string(stage));
    return (pt ? u"Etapa " : u"Stage ") + number + (pt ? u" de 5" : u" of 5");
}

} // namespace

VesmarTutorialMock::VesmarTutorialMock(std::weak_ptr<VesmarTutorial> tutorial,
                                       std::function<IVesmarToasts*()> toasts, std::function<bool()> portuguese)
    : tutorial_(std::move(tutorial)), toasts_(std::move(toasts)), portuguese_(std::move(portuguese)) {}

VesmarTutorial::Step VesmarTutorialMock::Make(std::int32_t step, bool done, bool portuguese) {
    // A step out of range is pulled to the nearest end before it indexes the table: -1 reads row 0
    // and 9 reads row 5.
    const SampleStep& sample = Samples[std::clamp(step, 0, Steps - 1)];
    VesmarTutorial::Step result;
    result.Title = sample.title.Of(portuguese);
    result.Category = Stage(sample.stage, portuguese);
    result.Quest = sample.id;
    result.Count = 1;
    // Only the last objective's counter varies. Row 4 gives 1 of 3 in progress and 3 of 3 when
    // done, while its first objective is 1 of 1 either way.
    const std::int32_t own = done ? sample.needed : sample.inProgress;
    if (sample.second.english) {
        result.Objectives.emplace_back(sample.first.Of(portuguese), 1, 1);
        result.Objectives.emplace_back(sample.second.Of(portuguese), own, sample.needed);
    } else {
        result.Objectives.emplace_back(sample.first.Of(portuguese), own, sample.needed);
    }
    return result;
}

void VesmarTutorialMock::Advance(World& world) {
    const std::shared_ptr<VesmarTutorial> tutorial = tutorial_.lock();
    if (!tutorial)
        return;
    // Kept for the panel's Next, whose callback takes no arguments and so cannot be handed the
    // world.
    world_ = &world;
    // From -1 this gives 0, the first sample, and from 5 it wraps to 0.
    current_ = (current_ + 1) % Steps;
    // Built once. The callback is stored in this object, so it captures a weak pointer: a shared
    // one would make the object keep itself alive. An object not owned by a shared_ptr gets an
    // empty weak pointer, and Next then does nothing.
    if (!next_)
        next_ = [weak = weak_from_this()] {
            if (const std::shared_ptr<VesmarTutorialMock> mock = weak.lock(); mock && mock->world_)
                mock->Advance(*mock->world_);
        };
    // Set again at each step, because the off command clears it.
    tutorial->Next = next_;
    tutorial->Show(world, Make(current_, false, portuguese_ && portuguese_()));
}

void VesmarTutorialMock::Command(World& world, const std::vector<std::u16string>& words) {
    // The bare command leaves sub empty, which, like an unknown word, ends in the last branch and
    // advances.
    const std::u16string sub = words.size() > 1 ? Unicode::ToLower(words[1]) : std::u16string();
    const std::shared_ptr<VesmarTutorial> tutorial = tutorial_.lock();
    if (sub == u"off") {
        // Reset even when the tutorial is gone, so the next advance starts from the first sample.
        current_ = -1;
        if (tutorial) {
            tutorial->Next = nullptr;
            tutorial->Close();
        }
    } else if (sub == u"done") {
        // Shows the current step again with full counters. current_ stays, so the next advance
        // goes on from here.
        if (current_ >= 0 && tutorial)
            tutorial->Show(world, Make(current_, true, portuguese_ && portuguese_()));
    } else if (sub == u"hint" || sub == u"dica") {
        std::u16string text;
        // Joins the words after the sub-command with single spaces: "tutorial hint Open the map"
        // gives "Open the map".
        for (std::size_t i = 2; i < words.size(); ++i)
            text += (i > 2 ? u" " : u"") + words[i];
        if (IVesmarToasts* toasts = toasts_ ? toasts_() : nullptr; toasts && !text.empty())
            toasts->Show(world, text, std::nullopt, 0, 1);
    } else {
        Advance(world);
    }
}
