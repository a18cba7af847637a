// AssistantMacroNames: the step list's wording in both languages and the seconds of the waits.
#include "assistant/macros/AssistantMacroNames.h"

#include <array>
#include <cmath>
#include <vector>

#include "assistant/script/ScriptValue.h"
#include "base/text/InvariantNumber.h"

namespace {

// The views point at string literals, so copies of a Pair stay valid for the whole run.
struct Pair {
    std::u16string_view En;
    std::u16string_view Pt;
    std::u16string_view Of(bool pt) const { return pt ? Pt : En; }
};

// How Describe words the arguments after the label. Verbs that read alike share a shape, and a new
// value needs its own case in Describe's switch.
enum class Shape { Note, Text, Spell, Skill, Wait, Label, Thing, Kind, Move, War, Reply, Menu, Tile, Relative };

struct Row {
    std::u16string_view Verb;
    Pair Label;
    Shape Form;
};

// A verb that is not listed here is shown as its plain script line. waitforjournal has the Text
// shape rather than Wait because its first argument, the awaited text, is what the player needs to
// see.
constexpr std::array Rows{
    Row{u"#", {u"Note", u"Nota"}, Shape::Note},
    Row{u"say", {u"Say", u"Falar"}, Shape::Text},
    Row{u"yell", {u"Yell", u"Gritar"}, Shape::Text},
    Row{u"emote", {u"Emote", u"Gesto"}, Shape::Text},
    Row{u"whisper", {u"Whisper", u"Sussurrar"}, Shape::Text},
    Row{u"cast", {u"Cast", u"Lançar"}, Shape::Spell},
    Row{u"useskill", {u"Use skill", u"Usar perícia"}, Shape::Skill},
    Row{u"pause", {u"Pause", u"Pausa"}, Shape::Wait},
    Row{u"waitfortarget", {u"Wait for target", u"Esperar alvo"}, Shape::Wait},
    Row{u"waitforgump", {u"Wait for window", u"Esperar janela"}, Shape::Wait},
    Row{u"waitforjournal", {u"Wait for the journal", u"Esperar no diário"}, Shape::Text},
    Row{u"canceltarget", {u"Cancel target", u"Cancelar alvo"}, Shape::Label},
    Row{u"useobject", {u"Use", u"Usar"}, Shape::Thing},
    Row{u"attack", {u"Attack", u"Atacar"}, Shape::Thing},
    Row{u"target", {u"Target", u"Alvo"}, Shape::Thing},
    Row{u"equip", {u"Equip", u"Equipar"}, Shape::Thing},
    Row{u"usetype", {u"Use any", u"Usar qualquer"}, Shape::Kind},
    Row{u"targettype", {u"Target any", u"Alvo em qualquer"}, Shape::Kind},
    Row{u"equiptype", {u"Equip any", u"Equipar qualquer"}, Shape::Kind},
    Row{u"moveitem", {u"Move", u"Mover"}, Shape::Move},
    Row{u"warmode", {u"War mode", u"Modo de guerra"}, Shape::War},
    Row{u"replygump", {u"Window: button", u"Janela: botão"}, Shape::Reply},
    Row{u"contextmenu", {u"Context menu", u"Menu de contexto"}, Shape::Menu},
    Row{u"targettile", {u"Target: the tile", u"Alvo: o lugar"}, Shape::Tile},
    Row{u"targetrelative", {u"Target: the ground", u"Alvo: o chão"}, Shape::Relative},
};

struct WordRow {
    std::u16string_view Token;
    Pair Text;
};

// Tokens must be written in lower case here: FindWord lowers the token it is given, not the
// table's side.
constexpr std::array Words{
    WordRow{u"self", {u"me", u"em mim"}},
    WordRow{u"last", {u"the last target", u"o último alvo"}},
    WordRow{u"lasttarget", {u"the last target", u"o último alvo"}},
    WordRow{u"lastobject", {u"the last item used", u"o último item usado"}},
    WordRow{u"backpack", {u"the backpack", u"a mochila"}},
    WordRow{u"bank", {u"the bank box", u"a caixa do banco"}},
    WordRow{u"found", {u"what was found", u"o que foi achado"}},
    WordRow{u"ground", {u"the ground", u"o chão"}},
    WordRow{u"lefthand", {u"the left hand", u"a mão esquerda"}},
    WordRow{u"righthand", {u"the right hand", u"a mão direita"}},
};

// The pointer leads into the constant table, so it stays valid; null means the token is no known
// word.
const WordRow* FindWord(std::u16string_view token) {
    const std::u16string lower = ScriptText::Lower(token);
    for (const WordRow& row : Words)
        if (row.Token == lower)
            return &row;
    return nullptr;
}

// The written text stays when there is no namer, when it knows no name, or when the name is empty.
// Testing the namer first matters because calling an empty std::function throws.
std::u16string Shown(const AssistantMacroNames::Namer& namer, const std::u16string& written) {
    if (namer)
        if (std::optional<std::u16string> name = namer(written); name && !name->empty())
            return *name;
    return written;
}

// A missing or unknown argument reads as a toggle; 1 and 0 read like on and off.
std::u16string WarState(const std::vector<MacroStep::Token>& tokens, bool pt) {
    const std::u16string_view first = tokens.empty() ? std::u16string_view() : tokens.front().Text;
    if (first == u"on" || first == u"1")
        return pt ? u"ligado" : u"on";
    if (first == u"off" || first == u"0")
        return pt ? u"desligado" : u"off";
    return pt ? u"alternar" : u"toggle";
}

// Needed for a move without a destination, which would otherwise end in a dangling space after
// "to".
std::u16string TrimEnd(std::u16string text) {
    while (!text.empty() && ScriptText::IsWhiteSpace(text.back()))
        text.pop_back();
    return text;
}

} // namespace

// Mixes the same three fields that equality compares, so equal kinds get equal hashes. The shifts
// of the running seed make the order of the fields count.
std::size_t AssistantMacroNames::Kind::Hash() const {
    const std::hash<std::u16string> hash;
    std::size_t seed = hash(English);
    for (const std::u16string* text : {&Portuguese, &Line})
        seed ^= hash(*text) + 0x9E3779B97F4A7C15ULL + (seed << 6) + (seed >> 2);
    return seed;
}

std::u16string AssistantMacroNames::Kind::ToString() const {
    return u"Kind { English = " + English + u", Portuguese = " + Portuguese + u", Line = " + Line + u" }";
}

std::span<const AssistantMacroNames::Kind> AssistantMacroNames::Kinds() {
    // Built on the first call and kept for the whole run, which is what keeps the returned span
    // valid.
    static const std::vector<Kind> kinds{
        {u"Pause", u"Pausa", u"pause 1000"},
        {u"Wait for target", u"Esperar alvo", u"waitfortarget 3000"},
        {u"Wait for window", u"Esperar janela", u"waitforgump 5000"},
        {u"Cast a spell", u"Lançar magia", u"cast \"Magic Arrow\""},
        {u"Use a skill", u"Usar perícia", u"useskill \"Hiding\""},
        {u"Use an item", u"Usar item", u"useobject backpack"},
        {u"Target: me", u"Alvo: em mim", u"target self"},
        {u"Target: last target", u"Alvo: último alvo", u"target last"},
        {u"Cancel target", u"Cancelar alvo", u"canceltarget"},
        {u"Attack: last target", u"Atacar: último alvo", u"attack last"},
        {u"Say", u"Falar", u"say \"Hello\""},
        {u"War mode: on", u"Modo de guerra: ligado", u"warmode on"},
        {u"Note", u"Nota", u"# note"},
    };
    return kinds;
}

std::u16string AssistantMacroNames::Word(std::u16string_view token, bool portuguese) {
    const WordRow* row = FindWord(token);
    // An unknown token comes back as written, in its own letter case.
    return row ? std::u16string(row->Text.Of(portuguese)) : std::u16string(token);
}

std::u16string AssistantMacroNames::Thing(const MacroStep& step, std::u16string_view token, bool portuguese) {
    // Known words win over the name held by the step, so "self" reads as "me" even if the step
    // also names a thing.
    if (FindWord(token))
        return Word(token, portuguese);
    if (const auto thing = step.get_NamedThing(); thing && !thing->Name.empty())
        return thing->Name;
    return std::u16string(token);
}

std::u16string AssistantMacroNames::KindOfThing(const MacroStep& step, std::u16string_view token, bool portuguese) {
    // Unlike Thing, this does not try the word table, since the token is a graphic. Without a
    // name, 0x0F3F reads as "graphic 0x0F3F".
    if (const auto thing = step.get_NamedThing(); thing && !thing->Name.empty())
        return thing->Name;
    return (portuguese ? u"gráfico " : u"graphic ") + std::u16string(token);
}

std::u16string AssistantMacroNames::SecondsField(std::int64_t ms, bool portuguese) {
    // At most two decimals, and none when they are zero: 1500 gives "1.5", or "1,5" in Portuguese,
    // and 3000 gives "3". Finer parts are lost, so 1234 shows as 1.23.
    return InvariantNumber::FormatDouble(double(ms) / 1000.0, u"0.##",
                                         portuguese ? NumberCulture::PtBr : NumberCulture::Invariant);
}

std::u16string AssistantMacroNames::Seconds(std::int64_t ms, bool portuguese) {
    return SecondsField(ms, portuguese) + u" s";
}

bool AssistantMacroNames::TryParseSeconds(std::u16string_view text, std::int32_t& ms) {
    // Set before parsing, so a failed call leaves 0 and not the caller's earlier value.
    ms = 0;
    std::u16string value = ScriptText::Trim(text);
    // A comma is a decimal sign here, never a thousands separator: "1,500" means one and a half
    // seconds, 1500 ms.
    for (char16_t& c : value)
        if (c == u',')
            c = u'.';
    double seconds = 0;
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. The
    // upper limit keeps the result at 3,600,000 ms or less, well inside 32 bits.
    if (!InvariantNumber::TryParse(std::u16string_view(value), seconds) || !(seconds >= 0 && seconds <= 3600))
        return false;
    // Rounded rather than cut, because a product such as 1.001 * 1000 can land just below the
    // whole number and would lose a millisecond.
    ms = std::int32_t(std::nearbyint(seconds * 1000.0));
    return true;
}

std::u16string AssistantMacroNames::Describe(const MacroStep& step, bool pt, const Namer& spellName,
                                             const Namer& skillName) {
    const Row* row = nullptr;
    // The loop runs to the end without a break; the verbs in the table are distinct, so at most
    // one row matches.
    for (const Row& candidate : Rows)
        if (candidate.Verb == step.Verb)
            row = &candidate;
    if (!row)
        return step.get_Line();
    const std::vector<MacroStep::Token> tokens = step.Tokens();
    // Absent arguments become empty strings, so the cases below can use t0 and t1 without indexing
    // past the tokens.
    const std::u16string t0 = tokens.empty() ? std::u16string() : tokens[0].Text;
    const std::u16string t1 = tokens.size() < 2 ? std::u16string() : tokens[1].Text;
    const std::u16string label(row->Label.Of(pt));
    switch (row->Form) {
    case Shape::Note:
        // Takes the whole argument text, not the first token, so a note of several words is shown
        // complete.
        return label + u": " + step.Args;
    case Shape::Text:
        return label + u": " + t0;
    case Shape::Spell:
        return label + u": " + Shown(spellName, t0);
    case Shape::Skill:
        return label + u": " + Shown(skillName, t0);
    case Shape::Wait:
        // The time comes from the step, not from t0, because a recorded waitforgump has the
        // window's id as its first argument. "pause 1000" reads "Pause (1 s)".
        return label + u" (" + Seconds(step.get_WaitMs(), pt) + u")";
    case Shape::Label:
        return label;
    case Shape::Thing:
        return label + u": " + Thing(step, t0, pt);
    case Shape::Kind:
        return label + u": " + KindOfThing(step, t0, pt);
    case Shape::Move:
        // "moveitem backpack ground 5" reads "Move: the backpack to the ground"; the amount is not
        // shown.
        return TrimEnd(label + u": " + Thing(step, t0, pt) + (pt ? u" para " : u" to ") +
                       (tokens.size() < 2 ? std::u16string() : Word(t1, pt)));
    case Shape::War:
        return label + u": " + WarState(tokens, pt);
    case Shape::Reply:
        // Only the button is shown; the window's id in the second argument is left out.
        return tokens.empty() ? label : label + u" " + t0;
    case Shape::Menu:
        if (tokens.size() < 2)
            return label;
        // "contextmenu self 3" reads "Menu of me: entry 3". Word is used here, so a serial stays
        // as written even if the step names the thing.
        return (pt ? u"Menu de " : u"Menu of ") + Word(t0, pt) + u": " + (pt ? u"opção " : u"entry ") + t1;
    case Shape::Tile:
        if (tokens.size() < 2)
            return label;
        // "targettile 100 200 5 0" reads "Target: the ground at (100, 200)"; the height and the
        // graphic are left out.
        return (pt ? u"Alvo: o chão em (" : u"Target: the ground at (") + t0 + u", " + t1 + u")";
    case Shape::Relative:
        return tokens.size() < 2 ? label : label + u" (" + t0 + u", " + t1 + u")";
    }
    // Each shape returns inside the switch; this covers a value outside the enum.
    return step.get_Line();
}
