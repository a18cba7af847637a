// AssistantInfo: the inspector's rows and script line, by the kind of thing shown.
#include "assistant/commands/AssistantInfo.h"

#include <string>

#include "assistant/script/ScriptValue.h"
#include "core/Utf.h"

namespace {

std::u16string Decimal(std::int64_t value) {
    return Utf::ToUtf16(std::to_string(value));
}

// Hue 0 is written as plain "0" and not as "0x0000"; any other hue gets four digits, so 33 becomes
// "0x0021". The Hue row and the findtype line both go through here and so agree.
std::u16string HueText(std::uint16_t hue) {
    return hue == 0 ? u"0" : AssistantInfo::Hex(hue, 4);
}

// Coordinates 100, 200, -5 become "100 200 -5", the form targettile takes in ScriptLine. Rows puts
// the same text in the copy field of the rows that show a position.
std::u16string Spaced(const InspectedThing& thing) {
    return Decimal(thing.X) + u" " + Decimal(thing.Y) + u" " + Decimal(thing.Z);
}

} // namespace

// `digits` is a minimum and not a width: 0x1F with 4 digits gives "0x001F", while 0x12345 with 4
// digits keeps its five.
std::u16string AssistantInfo::Hex(std::uint32_t value, std::int32_t digits) {
    static constexpr char16_t hex[] = u"0123456789ABCDEF";
    std::u16string text;
    // The lowest four bits are taken first, so each digit goes in front of the ones before it. A
    // value of 0 skips the loop and gets its digits from the padding below.
    for (; value != 0; value >>= 4)
        text.insert(text.begin(), hex[value & 0xF]);
    // The emptiness test matters when `digits` is 0 or less, where a value of 0 still has to give
    // "0x0". The size is compared as a signed number so that a negative `digits` does not turn
    // into a huge one.
    while (std::int32_t(text.size()) < digits || text.empty())
        text.insert(text.begin(), u'0');
    return u"0x" + text;
}

std::vector<AssistantInfoRow> AssistantInfo::Rows(bool portuguese, const InspectedThing& thing) {
    auto say = [portuguese](const char16_t* english, const char16_t* portugueseText) {
        return std::u16string(portuguese ? portugueseText : english);
    };
    std::vector<AssistantInfoRow> rows;
    // For rows whose copied text is the shown text. The copy is taken before `shown` is moved into
    // the row; rows that copy something else are pushed directly.
    auto add = [&rows](std::u16string label, std::u16string shown) {
        std::u16string copy = shown;
        rows.push_back({std::move(label), std::move(shown), std::move(copy)});
    };
    const std::int32_t kind = thing.Kind;
    const bool place = kind == InspectedThing::MapPlace;
    const bool creature = kind == InspectedThing::Creature || kind == InspectedThing::Player;
    // Trimmed first, so a name made only of white space also shows as "-".
    const std::u16string name = ScriptText::Trim(thing.Name);
    add(say(u"Name", u"Nome"), name.empty() ? u"-" : name);
    if (!place)
        add(u"Serial", Hex(thing.Serial, 8));
    add(creature ? say(u"Body", u"Corpo") : say(u"Graphic", u"Gráfico"), Hex(thing.Graphic, 4));
    if (!place)
        add(say(u"Hue", u"Cor"), HueText(thing.Hue));
    if (!place && !creature)
        add(say(u"Amount", u"Quantidade"), Decimal(thing.Amount));

    // The comma form is for reading. The rows that use it copy the form of Spaced instead.
    const std::u16string p = Decimal(thing.X) + u", " + Decimal(thing.Y) + u", " + Decimal(thing.Z);
    const std::u16string where = say(u"Where", u"Onde");
    switch (kind) {
    case InspectedThing::OnGround:
        rows.push_back({where, say(u"on the ground, at ", u"no chão, em ") + p, Spaced(thing)});
        break;
    case InspectedThing::InBackpack:
        add(where, say(u"in the backpack", u"na mochila"));
        break;
    case InspectedThing::InBank:
        add(where, say(u"in the bank", u"no banco"));
        break;
    case InspectedThing::Worn:
        add(where, say(u"worn or in hand", u"vestido ou na mão"));
        break;
    case InspectedThing::InContainer:
        add(where, say(u"inside ", u"dentro de ") + Hex(thing.Container, 8));
        break;
    case InspectedThing::Creature:
        rows.push_back({where, say(u"at ", u"em ") + p, Spaced(thing)});
        break;
    case InspectedThing::Player:
        rows.push_back({where, say(u"you, at ", u"você, em ") + p, Spaced(thing)});
        break;
    case InspectedThing::MapPlace:
        rows.push_back({where, say(u"a place of the map, at ", u"lugar do mapa, em ") + p, Spaced(thing)});
        break;
    // A kind outside the list gets no Where row, but the rows added so far are still returned.
    default:
        break;
    }
    return rows;
}

// The first switch answers the kinds that have a command of their own. The rest share the findtype
// start and differ only in the place word at the end.
std::u16string AssistantInfo::ScriptLine(const InspectedThing& thing) {
    switch (thing.Kind) {
    case InspectedThing::Creature:
        return u"findmobile " + Hex(thing.Graphic, 4);
    case InspectedThing::Player:
        return u"target self";
    case InspectedThing::MapPlace:
        // Land is named by its position alone, while a static also needs its graphic: "targettile
        // 100 200 5" against "targettile 100 200 5 0x001A".
        return thing.IsLand ? u"targettile " + Spaced(thing)
                            : u"targettile " + Spaced(thing) + u" " + Hex(thing.Graphic, 4);
    default:
        break;
    }
    // The hue is written even when it is 0, because the place word after it is read by position,
    // and because AssistantHost::Find takes a missing hue as any hue.
    std::u16string line = u"findtype " + Hex(thing.Graphic, 4) + u" " + HueText(thing.Hue);
    switch (thing.Kind) {
    case InspectedThing::OnGround:
        return line + u" ground";
    case InspectedThing::InBank:
        return line + u" bank";
    case InspectedThing::Worn:
        return line + u" self";
    case InspectedThing::InContainer:
        return line + u" " + Hex(thing.Container, 8);
    // Things in the backpack end here without a place word, since AssistantHost::Find searches the
    // backpack when none is given.
    default:
        return line;
    }
}
