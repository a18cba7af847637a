// AssistantTexts: the text tables and their assembly.
#include "assistant/AssistantTexts.h"

#include <algorithm>
#include <array>

#include "assistant/AssistantFeatures.h"
#include "assistant/AssistantGate.h"
#include "assistant/AssistantPolicy.h"
#include "assistant/script/ScriptError.h"
#include "base/text/InvariantNumber.h"
#include "core/Unicode.h"
#include "core/Utf.h"

namespace {

using Text = std::u16string;

// One phrase in both languages. The views point at literals, which live as long as the program,
// and Of copies the chosen one into a string that the caller can extend.
struct Pair {
    std::u16string_view english;
    std::u16string_view portuguese;
    Text Of(bool pt) const { return Text(pt ? portuguese : english); }
};

// The index is the action kind's number, so a new name must go at its kind's position; inserting
// one elsewhere would shift all the names after it.
constexpr std::array<Pair, 14> ActionNames = {{
    {u"All actions", u"A\u00E7\u00F5es ao todo"},
    {u"Walk requests", u"Pedidos de passo"},
    {u"Using objects", u"Usar objetos"},
    {u"Using skills", u"Usar habilidades"},
    {u"Casting spells", u"Lan\u00E7ar magias"},
    {u"Picking up items", u"Pegar itens"},
    {u"Picking up after a pile", u"Pegar itens depois de uma pilha"},
    {u"Dropping and equipping items", u"Soltar e equipar itens"},
    {u"Targeting", u"Escolher alvos"},
    {u"Speech", u"Falar"},
    {u"Answering windows", u"Responder janelas"},
    {u"Looking at items and characters", u"Consultar itens e personagens"},
    {u"Attacking", u"Atacar"},
    {u"Buying and selling", u"Comprar e vender"},
}};
// Used for a kind number outside the table, so a limit for an unknown kind still gets a readable
// line.
constexpr Pair OtherActions = {u"Other actions", u"Outras a\u00E7\u00F5es"};

// The features the rules' description names when the shard turned them off, in bit order.
constexpr std::array<std::pair<std::uint32_t, Pair>, 5> FeatureNames = {{
    {AssistantFeatures::Hotkeys, {u"hotkeys", u"teclas"}},
    {AssistantFeatures::Macros, {u"macros", u"macros"}},
    {AssistantFeatures::Scripts, {u"scripts", u"scripts"}},
    {AssistantFeatures::Routines, {u"routines", u"rotinas"}},
    {AssistantFeatures::Walking, {u"walking by itself", u"andar sozinho"}},
}};

// Rule numbers start at 1, so rule 1 is the first row and Notice subtracts one.
constexpr std::array<Pair, 6> NoticeRules = {{
    {u"The server asked for slower steps.", u"O servidor pediu passos mais lentos."},
    {u"The server got too many actions in a short time.",
     u"O servidor recebeu a\u00E7\u00F5es demais em pouco tempo."},
    {u"The server asked for slower item pickups.", u"O servidor pediu mais calma ao pegar itens."},
    {u"This spot's resources have run out for now.", u"Os recursos deste lugar acabaram por enquanto."},
    {u"Repeating the same action on the same target is paying less.",
     u"Repetir a mesma a\u00E7\u00E3o no mesmo alvo est\u00E1 rendendo menos."},
    {u"Away for a while: skills are not rising.",
     u"Sem jogar h\u00E1 algum tempo: as habilidades n\u00E3o est\u00E3o subindo."},
}};
// How a recording ended, from 1 (the player ended it, and any reason not listed).
constexpr std::array<Pair, 5> RecordOpenings = {{
    {u"Recording stopped. ", u"Grava\u00E7\u00E3o parada. "},
    {u"Recording stopped: the character died. ", u"Grava\u00E7\u00E3o parada: o personagem morreu. "},
    {u"Recording stopped: you left the game. ", u"Grava\u00E7\u00E3o parada: voc\u00EA saiu do jogo. "},
    {u"Recording stopped: the Assistant was switched off. ",
     u"Grava\u00E7\u00E3o parada: o Assistente foi desligado. "},
    {u"Recording stopped: this server does not allow macros. ",
     u"Grava\u00E7\u00E3o parada: este servidor n\u00E3o permite macros. "},
}};

// Stands in for rule 0, negative numbers and numbers past the end of the table.
constexpr Pair OtherNotice = {u"A notice from the server to the Assistant.",
                              u"Aviso do servidor ao Assistente."};

Text Number(std::int64_t value) {
    return InvariantNumber::ToString(value);
}

Text Quoted(std::u16string_view text) {
    return u"\"" + Text(text) + u"\"";
}

// "1 step" / "1 passo", else the count and " steps" / " passos".
Text StepCount(std::int32_t steps, bool pt) {
    if (steps == 1)
        return pt ? u"1 passo" : u"1 step";
    return Number(steps) + (pt ? u" passos" : u" steps");
}

// Pads with a zero, so 5 gives "05", as the clock and the hundredths need.
Text TwoDigits(std::int64_t value) {
    return InvariantNumber::ToString(value, u"00");
}

Text StepsLine(const AssistantPolicy& rules, bool pt) {
    // The same condition under which the gate leaves the speed of steps unchecked.
    if (rules.StepCreditMs < 1)
        return pt ? u"Passos: o servidor n\u00E3o confere a velocidade."
                  : u"Steps: the server does not check their speed.";
    // Taken from the gate's own step times so that the text follows them: 1000 / 100 gives 10
    // steps a second mounted, and 1000 / 200 gives 5 on foot.
    const Text mounted = Number(1000 / AssistantGate::MinStepMs(true, true));
    const Text onFoot = Number(1000 / AssistantGate::MinStepMs(false, true));
    Text line =
        pt ? u"Passos: correndo, at\u00E9 " + mounted + u" por segundo montado e " + onFoot + u" a p\u00E9"
           : u"Steps: running, up to " + mounted + u" a second mounted and " + onFoot + u" on foot";
    // "Half" holds because MinStepMs gives walking twice the time of running, 200 and 400 ms
    // against 100 and 200. The wording is fixed, so it must change if that ratio does.
    if (rules.CheckWalking)
        line += pt ? u"; andando, a metade." : u"; walking, half that.";
    else
        line += u".";
    line += pt ? u" O cliente segura um passo que o servidor recusaria."
               : u" The client holds back a step the server would refuse.";
    return line;
}

Text AwayLine(const AssistantPolicy& rules, bool pt) {
    if (rules.AwaySeconds <= 0)
        return pt ? u"Aus\u00EAncia: sem regra. As habilidades sobem mesmo com voc\u00EA longe do teclado."
                  : u"Away: no rule. Skills rise even while you are away from the keyboard.";
    // Widened to 64 bits so that adding 59 below can't overflow.
    const std::int64_t seconds = rules.AwaySeconds;
    // Minutes are rounded up: 59 stays "59 s", 60 gives "1 min" and 90 gives (90 + 59) / 60 = 2
    // min.
    const Text time = seconds < 60 ? Number(seconds) + u" s" : Number((seconds + 59) / 60) + u" min";
    return pt ? u"Aus\u00EAncia: depois de " + time + u" sem jogar, as habilidades n\u00E3o sobem."
              : u"Away: after " + time + u" without playing, skills do not rise.";
}

} // namespace

// Hundredths, rounded half up: H = (ms + 5) / 10; whole seconds S = H / 100; a fraction of tenths is
// written with one digit.
std::u16string AssistantTexts::Seconds(std::int64_t ms, bool pt) {
    // Negative times count as 0. For 333 ms this is 338 / 10 = 33, shown as "0.33"; 1500 ms gives
    // 150, shown as "1.5"; and 995 ms rounds up to 100, shown as "1".
    const std::int64_t hundredths = (std::max<std::int64_t>(ms, 0) + 5) / 10;
    const std::int64_t whole = hundredths / 100;
    const std::int64_t fraction = hundredths - 100 * whole;
    if (fraction == 0)
        return Number(whole);
    // A fraction of 5 hundredths needs its leading zero, or 1050 ms would read "1.5" instead of
    // "1.05".
    const Text digits = fraction % 10 == 0 ? Number(fraction / 10) : TwoDigits(fraction);
    return Number(whole) + (pt ? u"," : u".") + digits;
}

std::u16string AssistantTexts::ActionName(std::int32_t kind, bool pt) {
    // Checked while still signed, because the cast below would turn a negative kind into a huge
    // index.
    if (kind < 0 || kind >= std::int32_t(ActionNames.size()))
        return OtherActions.Of(pt);
    return ActionNames[std::size_t(kind)].Of(pt);
}

// Compares the whole value, so a combination of several bits, like an unknown bit, gives an empty
// text.
std::u16string AssistantTexts::FeatureName(std::uint32_t bit, bool pt) {
    for (const auto& [feature, name] : FeatureNames)
        if (feature == bit)
            return name.Of(pt);
    return {};
}

std::u16string AssistantTexts::Source(const AssistantPolicy& rules, bool pt) {
    if (rules.FromServer)
        return pt ? u"Regras recebidas do servidor ao entrar." : u"Rules received from the server at login.";
    return pt ? u"O servidor n\u00E3o enviou regras: valem as regras padr\u00E3o da Vesmar."
              : u"The server sent no rules: Vesmar's standard rules apply.";
}

// Builds the description from top to bottom: the features turned off, the steps, one line for each
// limit in force, the absence rule and the repetitions. The step and absence lines are always
// there, as they also say when there is no such rule.
std::vector<std::u16string> AssistantTexts::Rules(const AssistantPolicy& rules, bool pt) {
    std::vector<Text> lines;
    Text off;
    for (const auto& [feature, name] : FeatureNames) {
        // Only missing features are named; when none of the listed ones is missing, the line is
        // left out altogether.
        if ((rules.Features & feature) != 0)
            continue;
        off += (off.empty() ? u"" : u", ") + name.Of(pt);
    }
    if (!off.empty())
        lines.push_back((pt ? u"Desligado pelo servidor: " : u"Turned off by the server: ") + off + u".");

    lines.push_back(StepsLine(rules, pt));

    // A limit of 300 in 5000 ms reads "up to 300 every 5 s", and a gap of 333 ms reads "one every
    // 0.33 s". A limit with both joins them with a semicolon.
    for (const AssistantLimit& limit : rules.Limits) {
        Text parts;
        if (limit.HasRate())
            parts = pt ? u"at\u00E9 " + Number(limit.Max) + u" a cada " + Seconds(limit.WindowMs, pt) + u" s"
                       : u"up to " + Number(limit.Max) + u" every " + Seconds(limit.WindowMs, pt) + u" s";
        if (limit.HasGap()) {
            if (!parts.empty())
                parts += u"; ";
            parts += (pt ? u"um a cada " : u"one every ") + Seconds(limit.MinGapMs, pt) + u" s";
        }
        // A limit with neither a rate nor a gap restricts nothing and gets no line.
        if (!parts.empty())
            lines.push_back(ActionName(limit.Action, pt) + u": " + parts + u".");
    }

    lines.push_back(AwayLine(rules, pt));

    if (rules.RepeatCount > 0) {
        const Text count = Number(rules.RepeatCount), percent = Number(rules.RepeatPercent);
        lines.push_back(
            pt ? u"Repeti\u00E7\u00E3o: a mesma a\u00E7\u00E3o no mesmo alvo rende menos depois de " + count +
                     u" vezes, at\u00E9 " + percent + u"% da chance."
               : u"Repetition: the same action on the same target pays less after " + count +
                     u" times, down to " + percent + u"% of the chance.");
    }
    return lines;
}

// Joins two independent parts: what the server noticed, chosen by the rule, and what the Assistant
// does about it, chosen by the action.
std::u16string AssistantTexts::Notice(std::int32_t rule, std::int32_t action, std::uint32_t seconds,
                                      bool running, bool pt) {
    Text text = rule >= 1 && rule <= std::int32_t(NoticeRules.size())
                    ? NoticeRules[std::size_t(rule - 1)].Of(pt)
                    : OtherNotice.Of(pt);
    // With nothing running there is nothing to slow, pause or stop, so the second sentence is left
    // out.
    if (!running)
        return text;
    const Text s = Number(seconds);
    // The seconds matter only to actions 1 and 2. An unknown action adds nothing, and the notice
    // itself is still shown.
    switch (action) {
    case 1:
        return text + (pt ? u" O Assistente vai mais devagar por " + s + u" s."
                          : u" The Assistant goes slower for " + s + u" s.");
    case 2:
        return text +
               (pt ? u" O Assistente pausou por " + s + u" s." : u" The Assistant paused for " + s + u" s.");
    case 3:
        return text + (pt ? u" O Assistente parou tudo." : u" The Assistant stopped everything.");
    default:
        return text;
    }
}

std::u16string AssistantTexts::Stopped(AssistantStop reason, std::u16string_view title,
                                       const ScriptError* error, bool pt, bool routine) {
    // Every ending begins with this, so each case below adds only the rest of the sentence, with
    // its leading space.
    const Text prefix = Text(routine ? (pt ? u"Rotina" : u"Routine") : u"Script") + u" " + Quoted(title);
    switch (reason) {
    case AssistantStop::Finished:
        return prefix + (pt ? u" terminou." : u" finished.");
    case AssistantStop::Player:
        // The Portuguese participle agrees with its noun, feminine for "Rotina" and masculine for
        // "Script". The other endings use a verb and need no such choice.
        return prefix + (pt ? (routine ? u" parada." : u" parado.") : u" stopped.");
    case AssistantStop::Error:
        // The error may be null; the sentence then ends after saying that the run stopped.
        return prefix + (pt ? u" parou. " : u" stopped. ") + (error ? error->Text(pt) : Text());
    case AssistantStop::Death:
        return prefix + (pt ? u" parou: o personagem morreu." : u" stopped: the character died.");
    case AssistantStop::SwitchedOff:
        return prefix +
               (pt ? u" parou: o Assistente foi desligado." : u" stopped: the Assistant was switched off.");
    case AssistantStop::NotAllowed:
        // The one reason whose wording names what the server forbids, so routines and scripts need
        // separate sentences.
        if (routine)
            return prefix + (pt ? u" parou: este servidor n\u00E3o permite rotinas."
                                : u" stopped: this server does not allow routines.");
        return prefix + (pt ? u" parou: este servidor n\u00E3o permite scripts."
                            : u" stopped: this server does not allow scripts.");
    case AssistantStop::Server:
        return prefix + (pt ? u" parou: o servidor pediu." : u" stopped: the server asked.");
    case AssistantStop::LowHealth:
        return prefix + (pt ? u" parou: a vida do personagem caiu abaixo do limite escolhido nos ajustes."
                            : u" stopped: the character's life fell below the limit set in the settings.");
    // None and Left have no wording of their own, and like an unknown value they give just the
    // kind of run and its title.
    default:
        return prefix;
    }
}

std::u16string AssistantTexts::RecordStopped(std::int32_t reason, std::int32_t steps,
                                             std::u16string_view macro, bool pt) {
    // A negative count means that the recording could not be saved. It is tested first, so the
    // reason for stopping isn't mentioned then.
    if (steps < 0)
        return pt ? u"N\u00E3o foi poss\u00EDvel gravar a grava\u00E7\u00E3o no disco."
                  : u"The recording could not be written to the disk.";
    // Reason 3 takes the row at index 2, "you left the game". Reason 1 and all numbers outside the
    // table take the first row.
    const Pair& opening = reason >= 2 && reason <= std::int32_t(RecordOpenings.size())
                              ? RecordOpenings[std::size_t(reason - 1)]
                              : RecordOpenings[0];
    // The opening already ends in a space. Three steps in a macro named Mine give: Recording
    // stopped. 3 steps in "Mine".
    return opening.Of(pt) + StepCount(steps, pt) + (pt ? u" em " : u" in ") + Quoted(macro) + u".";
}

std::u16string AssistantTexts::Recording(std::u16string_view macro, std::int32_t steps, bool pt) {
    return (pt ? u"Gravando " : u"Recording ") + Quoted(macro) + u" \u00B7 " + StepCount(steps, pt);
}

std::u16string AssistantTexts::Running(std::u16string_view title, std::int64_t elapsedMs, std::int32_t line,
                                       bool pausedByServer, bool pt, bool paused) {
    // Whole seconds, cut off rather than rounded, so the clock never shows a second that hasn't
    // passed. A negative time shows as zero.
    const std::int64_t seconds = std::max<std::int64_t>(elapsedMs, 0) / 1000;
    // 3725 seconds give 01:02:05. The hours aren't reduced to a day, so a run of 25 hours shows
    // 25.
    const Text clock =
        TwoDigits(seconds / 3600) + u":" + TwoDigits(seconds / 60 % 60) + u":" + TwoDigits(seconds % 60);
    Text state;
    // An ordinary pause is named before one by the server when both hold, and the line number
    // appears only when neither does.
    if (paused)
        state = pt ? u"pausado" : u"paused";
    else if (pausedByServer)
        state = pt ? u"pausado pelo servidor" : u"paused by the server";
    else
        state = (pt ? u"linha " : u"line ") + Number(line);
    return Text(title) + u" \u00B7 " + clock + u" \u00B7 " + state;
}

std::u16string AssistantTexts::Reference(bool pt, std::span<const std::u16string> resources) {
    // Sorted as a copy, because the caller's names are read-only. The sort is stable, so names
    // that differ only in case keep the order they came in.
    std::vector<Text> names(resources.begin(), resources.end());
    // Ordinal, ignoring case: the names compare by their upper-case forms.
    std::stable_sort(names.begin(), names.end(),
                     [](const Text& a, const Text& b) { return Unicode::ToUpper(a) < Unicode::ToUpper(b); });
    Text sentence;
    if (names.empty()) {
        sentence = pt ? u"Este shard ainda n\u00E3o publica nenhum recurso."
                      : u"This shard publishes no resource yet.";
    } else {
        sentence = pt ? u"Recursos deste shard: " : u"This shard's resources: ";
        for (std::size_t i = 0; i < names.size(); ++i)
            sentence += (i ? u", " : u"") + names[i];
        sentence += u".";
    }

    // The placeholder stands alone on its line.
    const Text manual = Utf::ToUtf16(EmbeddedManual(pt));
    // A line must equal this exactly to be replaced; the same characters inside a longer line are
    // copied unchanged.
    constexpr std::u16string_view placeholder = u"{resources}";
    Text out;
    std::size_t start = 0;
    // The start may equal the size: after a final line break one empty line is left, and the loop
    // must still handle it to end properly. An empty manual takes the same path.
    while (start <= manual.size()) {
        std::size_t end = manual.find(u'\n', start);
        const bool last = end == Text::npos;
        if (last)
            end = manual.size();
        const std::u16string_view line = std::u16string_view(manual).substr(start, end - start);
        out += line == placeholder ? std::u16string_view(sentence) : line;
        // Leaves before a line break is added, so the result has a break only where the manual had
        // one.
        if (last)
            break;
        out += u'\n';
        start = end + 1;
    }
    return out;
}
