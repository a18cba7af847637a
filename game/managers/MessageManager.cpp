// MessageManager: routing messages to overhead texts, building those texts, and the message events.
#include "game/managers/MessageManager.h"

#include <algorithm>

#include "base/clilocs/ClilocLoader.h"
#include "base/clilocs/ItemNames.h"
#include "base/data/EOFileManager.h"
#include "base/fonts/FontsLoader.h"
#include "base/text/StringHelper.h"
#include "base/text/VesmarNames.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "config/Settings.h"
#include "core/Utf.h"
#include "game/Entity.h"
#include "game/Item.h"
#include "game/Mobile.h"
#include "game/SpellDefinition.h"
#include "game/TextObject.h"
#include "game/World.h"
#include "game/WorldServices.h"
#include "game/managers/PartyManager.h"
#include "network/NetClientExtPrompts.h"
#include "render/RenderedText.h"

namespace {

constexpr std::int32_t TextKindObject = 2;
// Layout hue of ASCII texts that are not object texts.
constexpr std::uint16_t AsciiLayoutHue = 0x7FFF;

// Only the first occurrence is replaced, so a second copy of a placeholder stays visible; text
// without it is left unchanged.
void ReplaceFirst(std::u16string& text, std::u16string_view what, std::u16string_view with) {
    const std::size_t at = text.find(what);
    if (at != std::u16string::npos)
        text.replace(at, what.size(), with);
}

} // namespace

// The low 14 bits hold the hue number and the top two bits are flags carried along. A zero number
// keeps only bit 0x8000, so 0x4000 becomes 0, while 0x8BB8 (3000 plus that flag) becomes 0x8001.
std::uint16_t MessageManager::NormalizeHue(std::uint16_t hue) {
    std::uint16_t low = hue & 0x3FFF;
    if (low == 0)
        return hue & 0x8000;
    if (low >= 3000)
        low = 1;
    return std::uint16_t((hue & 0xC000) | low);
}

// Returns an absolute time on the world clock, not a duration, and 0 without a profile. With
// SpeechDelay 100, three lines last 12000 past now when scaling is on and 4000 when it is off,
// where the line count is ignored.
std::int64_t MessageManager::CalculateTimeToLive(std::int32_t lines) const {
    const Profile* profile = CurrentProfile();
    if (!profile)
        return 0;
    const std::int64_t now = world.Now();
    if (profile->ScaleSpeechDelay) {
        const float delay = float(std::max(profile->SpeechDelay, 10));
        return now + std::int64_t(float(lines) * 4000.0f * delay / 100.0f);
    }
    // Widening to 64 bits and multiplying before dividing keeps the fraction: a delay of 33 gives
    // 1320, whereas 33 / 100 taken first would give 0.
    return now + std::int64_t(profile->SpeechDelay) * 4000 / 100;
}

// Rewrites both arguments in place, and only when the whole text exactly equals a key of the spell
// table. Text format and hue are separate profile options, so either can apply alone.
void MessageManager::FormatSpell(std::u16string& text, std::uint16_t& hue) const {
    const Profile* profile = CurrentProfile();
    if (!profile)
        return;
    const auto& spells = SpellDefinition::WordsToSpell();
    const auto found = spells.find(text);
    if (found == spells.end() || !found->second)
        return;
    const SpellDefinition& spell = *found->second;
    // A blank format is skipped because it would trim to nothing and erase the spoken words.
    if (profile->EnabledSpellFormat &&
        !StringHelper::TrimWhiteSpace(Utf::ToUtf16(profile->SpellDisplayFormat)).empty()) {
        std::u16string formatted = Utf::ToUtf16(profile->SpellDisplayFormat);
        // With the format "{power} [{spell}]", words "A B" and name "C", the result is "A B [C]".
        ReplaceFirst(formatted, u"{power}", spell.PowerWords);
        ReplaceFirst(formatted, u"{spell}",
                     VesmarNames::Cliloc(VesmarNames::SpellCliloc(spell.Id), spell.Name));
        text = std::u16string(StringHelper::TrimWhiteSpace(formatted));
    }
    if (profile->EnabledSpellHue) {
        if (spell.TargetKind == TargetFlags::Beneficial)
            hue = profile->BeneficHue;
        else if (spell.TargetKind == TargetFlags::Harmful)
            hue = profile->HarmfulHue;
        else
            hue = profile->NeutralHue;
    }
}

// Returns null while the file manager, the clilocs or the names are absent; HandleMessage then
// shows the label untranslated.
const ItemNames* MessageManager::LabelNames() const {
    // Asked each time: a language change replaces the translator.
    const EOFileManager* files = world.Services().FileManager();
    const ClilocLoader* clilocs = files ? files->get_Clilocs() : nullptr;
    return clilocs ? clilocs->get_ItemNames() : nullptr;
}

// Compares the name of the live mobile, not of the party entry, so a member whose mobile is not in
// the world is never found. The first exact match wins, and the world keeps ownership of the
// result.
Entity* MessageManager::PartyMemberNamed(const std::u16string& name) const {
    for (const auto& member : world.PartyManager->Members) {
        if (!member || member->Serial == 0)
            continue;
        const auto found = world.Mobiles.find(member->Serial);
        if (found != world.Mobiles.end() && found->second && found->second->Name == name)
            return found->second.get();
    }
    return nullptr;
}

// Adjusts text and font first, then routes by type to an overhead text, then notifies the
// listeners. A return ends the message entirely, while a break only skips the overhead text and
// still reaches the listeners. Empty text does neither.
void MessageManager::HandleMessage(Entity* parent, const std::u16string& text, const std::u16string& name,
                                   std::uint16_t hue, MessageType type, std::uint8_t font,
                                   std::int32_t textKind, bool unicode, const std::u16string& language) {
    if (text.empty())
        return;
    const Profile* profile = CurrentProfile();
    std::u16string shown = text;
    Item* parentItem = dynamic_cast<Item*>(parent);
    if (type == MessageType::Label && parentItem)
        if (const ItemNames* names = LabelNames())
            shown = names->Label(shown);

    // CreateMessage applies the same override itself; doing it here as well gives the listeners
    // the font that is actually drawn.
    if (profile && profile->OverrideAllFonts) {
        font = profile->ChatFont;
        unicode = profile->OverrideAllFontsIsUnicode;
    } else if (!parent) {
        unicode = true;
    }

    // With no IsIgnored callback set, nobody counts as ignored.
    const auto ignored = [&](Entity& entity) { return IsIgnored && IsIgnored(entity.Name); };

    switch (type) {
    case MessageType::Guild:
    case MessageType::Alliance: {
        const bool drop = profile && (type == MessageType::Guild ? profile->IgnoreGuildMessages
                                                                 : profile->IgnoreAllianceMessages);
        if (drop)
            return;
        break;
    }
    case MessageType::System:
    case MessageType::Command:
    case MessageType::Encoded:
    case MessageType::Party:
        if (profile && profile->OverheadPartyMessages) {
            // A parent found by name here is also the one passed to the listeners, since the
            // arguments are filled after the switch.
            if (!parent)
                parent = PartyMemberNamed(name);
            if (parent && !ignored(*parent))
                parent->AddMessage(CreateMessage(shown, hue, font, unicode, type, textKind));
        }
        break;
    case MessageType::Spell:
        // The new words and hue land in the local copies, so both the overhead text and the
        // listeners get them. The fall-through then skips the ignore check for spells.
        FormatSpell(shown, hue);
        [[fallthrough]];
    default:
        if (!parent)
            break;
        if (type != MessageType::Spell && ignored(*parent))
            break;
        {
            std::shared_ptr<TextObject> message = CreateMessage(shown, hue, font, unicode, type, textKind);
            // Must come before the move below, which leaves this pointer empty.
            message->Owner = parent;
            parent->AddMessage(std::move(message));
        }
        break;
    }

    MessageEventArgs args;
    args.Parent = parent;
    args.Text = shown;
    args.Name = name;
    args.Hue = hue;
    args.Type = type;
    args.Font = font;
    args.TextKind = textKind;
    args.IsUnicode = unicode;
    args.Language = language;
    // Holding the current list keeps it alive while handlers subscribe or unsubscribe, because
    // those calls swap in a new list. A handler removed during the loop is still called for this
    // message, and one added waits for the next.
    const auto subscribers = messageReceived_;
    for (const auto& s : *subscribers)
        if (s.handler)
            s.handler(parent, args);
}

std::shared_ptr<TextObject> MessageManager::CreateMessage(const std::u16string& text, std::uint16_t hue,
                                                          std::uint8_t font, bool unicode, MessageType type,
                                                          std::int32_t textKind) {
    if (const Profile* profile = CurrentProfile(); profile && profile->OverrideAllFonts) {
        font = profile->ChatFont;
        unicode = profile->OverrideAllFontsIsUnicode;
    }
    // Stays 0 when the text fits or no font loader is set; only a text wider than MaxOverheadWidth
    // gets a measured width limit.
    std::int32_t maxWidth = 0;
    if (FontsLoader* fonts = RenderedText::GetServices().Fonts) {
        const std::int32_t width =
            unicode ? fonts->GetWidthUnicode(font, text) : fonts->GetWidthASCII(font, text);
        if (width > MaxOverheadWidth)
            maxWidth = unicode ? fonts->GetWidthExUnicode(font, text, MaxOverheadWidth, TEXT_ALIGN_TYPE::Left,
                                                          FontStyle::Outline)
                               : fonts->GetWidthExASCII(font, text, MaxOverheadWidth, TEXT_ALIGN_TYPE::Left,
                                                        FontStyle::Outline);
    }
    const std::uint16_t normalized = NormalizeHue(hue);

    auto message = std::make_shared<TextObject>();
    message->Alpha = 255;
    message->Type = std::uint8_t(type);
    message->Hue = normalized;
    message->Text = text;
    message->Font = font;
    message->IsUnicode = unicode;
    // An ASCII text's hit mask is looked up under the layout hue, whatever hue it is drawn in.
    const std::uint16_t layoutHue = !unicode ? AsciiLayoutHue : hue;
    RenderedText* rendered =
        RenderedText::Create(text, layoutHue, font, unicode, FontStyle::Outline, TEXT_ALIGN_TYPE::Left,
                             maxWidth, 30, false, true, textKind == TextKindObject);
    // Applied after creation because the layout hue above can differ from the drawn one: ASCII
    // uses the fixed value and unicode the raw hue.
    rendered->set_Hue(normalized);
    message->RenderedText = rendered;
    message->Width = rendered->Width;
    message->Height = rendered->Height;
    // Counting at least one line keeps a scaled lifetime from shrinking to nothing when the layout
    // reports no lines.
    message->Time = CalculateTimeToLive(std::max(rendered->LinesCount, 1));
    return message;
}

// Answers the pending prompt, with empty text meaning cancel. A kind other than 1 or 2 sends
// nothing, yet the prompt is still cleared and the change announced.
void MessageManager::SendServerPromptResponse(std::u16string_view text) {
    // Packs the bytes with the first one most significant: zeros followed by 0x12, 0x34 give
    // 0x1234.
    std::uint64_t value = 0;
    for (const std::uint8_t byte : PromptData)
        value = value << 8 | byte;
    const bool cancel = text.empty();
    if (PromptKind == 1) {
        NetClientExt::Send_ASCIIPromptResponse(world.Net(), value, text, cancel);
    } else if (PromptKind == 2) {
        const std::string language = Settings::Current ? Settings::Current->Language : std::string();
        NetClientExt::Send_UnicodePromptResponse(world.Net(), value, text, Utf::ToUtf16(language), cancel);
    }
    // Cleared before the event so that handlers already see no pending prompt; the value was read
    // out above.
    PromptKind = 0;
    PromptData.fill(0);
    RaiseServerPromptChanged();
}

// Builds a new list instead of changing the shared one, so a loop running over the old list is
// undisturbed. The list pointer must not be null, as it is copied from here.
template <typename Handler>
int MessageManager::Subscribe(Subscribers<Handler>& list, Handler handler) {
    auto next = std::make_shared<std::vector<Subscriber<Handler>>>(*list);
    // One counter serves both events, so a token from one does not match a subscriber of the
    // other.
    const int token = nextToken_++;
    next->push_back({token, std::move(handler)});
    list = std::move(next);
    return token;
}

// An unknown or already removed token just yields an equal copy.
template <typename Handler>
void MessageManager::Unsubscribe(Subscribers<Handler>& list, int token) {
    auto next = std::make_shared<std::vector<Subscriber<Handler>>>(*list);
    std::erase_if(*next, [token](const Subscriber<Handler>& s) { return s.token == token; });
    list = std::move(next);
}

// The caller must keep the returned token, the only handle by which the handler can be removed.
int MessageManager::add_MessageReceived(MessageReceivedHandler handler) {
    return Subscribe(messageReceived_, std::move(handler));
}

void MessageManager::remove_MessageReceived(int token) {
    Unsubscribe(messageReceived_, token);
}

int MessageManager::add_ServerPromptChanged(PromptChangedHandler handler) {
    return Subscribe(promptChanged_, std::move(handler));
}

void MessageManager::remove_ServerPromptChanged(int token) {
    Unsubscribe(promptChanged_, token);
}

// Loops over a held snapshot as HandleMessage does, so a handler may unsubscribe itself while
// being called.
void MessageManager::RaiseServerPromptChanged() {
    const auto subscribers = promptChanged_;
    for (const Subscriber<PromptChangedHandler>& s : *subscribers)
        if (s.handler)
            s.handler();
}
