// VesmarHotbarNames: the slot texts in English and Portuguese.
#include "features/hotbar/VesmarHotbarNames.h"

#include <fmt/format.h>

#include "base/maps/TileDataLoader.h"
#include "base/text/Vesmar.h"
#include "base/text/VesmarNames.h"
#include "core/Utf.h"
#include "features/hotbar/HotbarRequirement.h"
#include "features/widgets/VesmarShopStyle.h"
#include "game/PlayerMobile.h"
#include "game/Skill.h"
#include "game/SpellDefinition.h"
#include "game/World.h"
#include "ui/KeysTranslator.h"

namespace {

// Strips spaces and tabs only. The result is a view into the caller's text, which must outlive it;
// a text of nothing but blanks gives an empty view.
std::u16string_view Trim(std::u16string_view text) {
    while (!text.empty() && (text.front() == u' ' || text.front() == u'\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == u' ' || text.back() == u'\t'))
        text.remove_suffix(1);
    return text;
}

// Joins the words from `from` up to but not including `to`, with one space between them; `to` must
// not exceed the number of words. An equal pair gives an empty string.
std::u16string Join(const std::vector<std::u16string>& words, std::size_t from, std::size_t to) {
    std::u16string out;
    for (std::size_t i = from; i < to; ++i) {
        if (!out.empty())
            out += u' ';
        out += words[i];
    }
    return out;
}

// Fitting a text with a measure of the caller's (the font's widths in the running client).
std::u16string FitWith(std::u16string_view text, std::int32_t width,
                       const std::function<std::int32_t(std::u16string_view)>& measure) {
    if (measure(text) <= width)
        return std::u16string(text);
    // Reached only when the whole text is too wide. The cut is judged by the same measure, and a
    // count of 0, when no cut fits, gives an empty string.
    const std::size_t count =
        VesmarShopStyle::LongestCut(text, [&](const std::u16string& cut) { return measure(cut) <= width; });
    return count == 0 ? std::u16string() : VesmarShopStyle::Cut(text, count);
}

} // namespace

// The world is needed only for skills, whose names come from the player's own list; without a
// player, or with an Id outside that list, the name is empty. Spells without a definition and
// empty slots give an empty name too.
std::u16string VesmarHotbarNames::Of(const HotbarSlot& slot, const World* world) {
    switch (slot.Kind) {
    case HotbarKind::Spell: {
        const SpellDefinition& spell = SpellDefinition::FullIndexGetSpell(slot.Id);
        // An unknown spell is recognised by address: the lookup's result is compared with the one
        // EmptySpell object, not by its content.
        if (slot.Id == 0 || &spell == &SpellDefinition::EmptySpell)
            return {};
        return VesmarNames::Cliloc(VesmarNames::SpellCliloc(spell.Id), spell.Name);
    }
    case HotbarKind::Skill: {
        const PlayerMobile* player = world ? world->Player.get() : nullptr;
        if (!player || slot.Id < 0 || std::size_t(slot.Id) >= player->Skills.size() ||
            !player->Skills[std::size_t(slot.Id)])
            return {};
        return player->Skills[std::size_t(slot.Id)]->Name;
    }
    case HotbarKind::Item:
        // Three sources in turn: the translated name, the tile data name, then the graphic as at
        // least four hex digits, so an item always gets some text. Graphic 3854 would read 0x0F0E.
        if (std::optional<std::u16string> name = Vesmar::TranslatedItemName(slot.Graphic);
            name && !name->empty())
            return *name;
        if (slot.Graphic < TileDataLoader::StaticData.size() &&
            !TileDataLoader::StaticData[slot.Graphic].Name.empty())
            return TileDataLoader::StaticData[slot.Graphic].Name;
        return Utf::ToUtf16(fmt::format("0x{:04X}", slot.Graphic));
    case HotbarKind::Macro:
        return slot.Macro.value_or(u"");
    case HotbarKind::None:
        break;
    }
    return {};
}

std::array<std::u16string, 2> VesmarHotbarNames::TwoLines(std::u16string_view text, std::int32_t width) {
    return TwoLines(text, width, [](std::u16string_view part) { return VesmarShopStyle::Width(part); });
}

// Splits at a word boundary where it can. The first line takes as many whole words as fit and the
// second the rest, cut to the width. Counting one unit per character and a width of 12, "Greater
// Heal All" gives "Greater Heal" and "All".
std::array<std::u16string, 2>
VesmarHotbarNames::TwoLines(std::u16string_view text, std::int32_t width,
                            const std::function<std::int32_t(std::u16string_view)>& measure) {
    const std::u16string_view trimmed = Trim(text);
    if (measure(trimmed) <= width)
        return {std::u16string(trimmed), u""};
    std::vector<std::u16string> words;
    std::size_t start = 0;
    // Repeated spaces make end equal start and add no word. After the last word start becomes size
    // + 1, which ends the loop.
    while (start <= trimmed.size()) {
        const std::size_t space = trimmed.find(u' ', start);
        const std::size_t end = space == std::u16string_view::npos ? trimmed.size() : space;
        if (end > start)
            words.emplace_back(trimmed.substr(start, end - start));
        start = end + 1;
    }
    std::size_t fit = 0;
    while (fit < words.size() && measure(Join(words, 0, fit + 1)) <= width)
        ++fit;
    if (fit > 0)
        return {Join(words, 0, fit), FitWith(Join(words, fit, words.size()), width, measure)};
    // Not even the first word fits, so the text is cut inside it. The first line keeps at least
    // one character however narrow the width is. At one unit per character and a width of 5,
    // "Abracadabra" gives "Abrac", and "adabra" is then shortened to fit the second line.
    std::size_t cut = 1;
    while (cut < trimmed.size() && measure(trimmed.substr(0, cut + 1)) <= width)
        ++cut;
    return {std::u16string(trimmed.substr(0, cut)), FitWith(Trim(trimmed.substr(cut)), width, measure)};
}

// Asks for the name without modifiers, and falls back to the code in decimal when the translator
// has none.
std::u16string VesmarHotbarNames::KeyName(std::int32_t code) {
    std::u16string name = KeysTranslator::TryGetKey(code, 0);
    return name.empty() ? Utf::ToUtf16(std::to_string(code)) : name;
}

// The short form for a narrow space, which gives up detail in steps. With Ctrl and Alt on a key
// named F5 it tries "CA+F5", then "CAF5" without the plus, and at last lets Fit shorten that.
// Unlike KeyFull, it has no special text for code 0.
std::u16string VesmarHotbarNames::KeyLabel(const HotbarKey& key, std::int32_t width) {
    std::u16string prefix;
    if (key.Mods & HotbarKey::Ctrl)
        prefix += u'C';
    if (key.Mods & HotbarKey::Alt)
        prefix += u'A';
    if (key.Mods & HotbarKey::Shift)
        prefix += u'S';
    const std::u16string name = KeyName(key.Code);
    std::u16string label = prefix.empty() ? name : prefix + u"+" + name;
    if (!prefix.empty() && VesmarShopStyle::Width(label) > width)
        label = prefix + name;
    return VesmarShopStyle::Fit(label, width);
}

std::u16string VesmarHotbarNames::KeyFull(const HotbarKey& key) {
    if (key.Code == 0)
        return Vesmar::Text(u"none", u"nenhum");
    // HotbarKey's own modifier bits are turned into the mask that KeysTranslator takes, where each
    // modifier sets two bits: Ctrl with Shift gives 192 | 3 = 195.
    std::uint16_t mask = 0;
    if (key.Mods & HotbarKey::Shift)
        mask |= 3;
    if (key.Mods & HotbarKey::Ctrl)
        mask |= 192;
    if (key.Mods & HotbarKey::Alt)
        mask |= 768;
    std::u16string name = KeysTranslator::TryGetKey(key.Code, mask);
    return name.empty() ? Utf::ToUtf16(std::to_string(key.Code)) : name;
}

std::u16string VesmarHotbarNames::Target(HotbarTarget mode) {
    switch (mode) {
    case HotbarTarget::Self:
        return Vesmar::Text(u"Me", u"Em mim");
    case HotbarTarget::Last:
        return Vesmar::Text(u"Last target", u"Último alvo");
    case HotbarTarget::Cursor:
        // Cursor shares the final return with any value outside the enum, and reads the same in
        // both languages.
        break;
    }
    return u"Cursor";
}

// Gathers the lines first and joins them at the end. The block reason and the item count come
// ready in state; nothing is counted here.
std::u16string VesmarHotbarNames::Tooltip(const HotbarSlot& slot, const VesmarHotbar::SlotState& state,
                                          const World* world) {
    std::vector<std::u16string> lines;
    const std::u16string hotkey = Vesmar::Text(u"Hotkey: ", u"Atalho: ");
    if (slot.get_IsEmpty()) {
        lines.push_back(Vesmar::Text(u"Empty slot. Drag a spell, skill, item or macro here.",
                                     u"Espaço vazio. Arraste uma magia, habilidade, item ou macro para cá."));
        lines.push_back(Vesmar::Text(u"Right click: hotkey", u"Botão direito: atalho"));
        if (slot.Key.Code != 0)
            lines.push_back(hotkey + KeyFull(slot.Key));
    } else {
        lines.push_back(Of(slot, world));
        if (slot.Kind == HotbarKind::Spell) {
            const SpellDefinition& spell = SpellDefinition::FullIndexGetSpell(slot.Id);
            if (&spell != &SpellDefinition::EmptySpell) {
                // The cost shown is the one HotbarRequirement works out from the spell's own, and
                // a cost of 0 gets no line.
                if (const std::int32_t mana = HotbarRequirement::ManaCost(slot.Id, spell.ManaCost); mana > 0)
                    lines.push_back(u"Mana: " + Utf::ToUtf16(std::to_string(mana)));
                // A list that starts with None counts as having no reagents.
                if (!spell.ReagentList.empty() && spell.ReagentList.front() != Reagents::None)
                    lines.push_back(Vesmar::Text(u"Reagents: ", u"Reagentes: ") +
                                    spell.CreateReagentListString(u", "));
            }
            // Block is read for spells only, and values other than 1 and 2 add no line.
            if (state.Block == 1)
                lines.push_back(Vesmar::Text(u"Not enough mana", u"Mana insuficiente"));
            else if (state.Block == 2)
                lines.push_back(Vesmar::Text(u"Missing reagents", u"Faltam reagentes"));
        } else if (slot.Kind == HotbarKind::Item) {
            lines.push_back(Vesmar::Text(u"In the backpack: ", u"Na mochila: ") +
                            Utf::ToUtf16(std::to_string(state.Count)));
        } else if (slot.Kind == HotbarKind::Macro) {
            lines.push_back(u"Macro");
        }
        // The default Cursor mode is left unsaid, and a macro shows no target even if its slot
        // holds one.
        if (slot.Kind != HotbarKind::Macro && slot.Target != HotbarTarget::Cursor)
            lines.push_back(Vesmar::Text(u"Target: ", u"Alvo: ") + Target(slot.Target));
        if (slot.Key.Code != 0)
            lines.push_back(hotkey + KeyFull(slot.Key));
        lines.push_back(Vesmar::Text(u"Right click: hotkey and target", u"Botão direito: atalho e alvo"));
    }
    std::u16string text;
    for (const std::u16string& line : lines) {
        // The break is added only once there is some text, so an empty name from Of, such as a
        // skill without a player, leaves no blank line at the top.
        if (!text.empty())
            text += u'\n';
        text += line;
    }
    return text;
}
