// Tooltip: property-list and text tooltips at the pointer.
#include "ui/Tooltip.h"

#include <algorithm>

#include "config/ProfileManager.h"
#include "base/fonts/FontsLoader.h"
#include "game/Mobile.h"
#include "game/Notoriety.h"
#include "game/SerialHelper.h"
#include "game/World.h"
#include "game/managers/ObjectPropertiesListManager.h"
#include "render/EldmoorBatcher2D.h"
#include "render/RenderedText.h"
#include "render/SolidColorTextureCache.h"

namespace {

constexpr FontStyle BoxStyle = FontStyle::Outline;
constexpr std::uint32_t Black = 0xFF000000u;
constexpr std::uint32_t Grey = 0xFF808080u;
// These tags have no closing partner: the item colour goes before the name, and the white tag
// after it returns the data lines to white.
const std::u16string ItemColor = u"<basefont color=\"yellow\">";
const std::u16string WhiteColor = u"<basefont color=\"#FFFFFFFF\">";

// What the box reads of the profile; the same values stand in without one.
struct Look {
    std::uint16_t hue = 0xFFFF;
    std::uint8_t font = 1;
    float opacity = 0.7f;
    float zoom = 1.0f;
};

Look CurrentLook() {
    Look look;
    if (const Profile* profile = ProfileManager::Current.get()) {
        look.hue = profile->TooltipTextHue;
        look.font = profile->TooltipFont;
        // The profile holds percentages: 70 becomes 0.7, the value used without a profile.
        look.opacity = float(profile->TooltipBackgroundOpacity) / 100.0f;
        look.zoom = float(profile->TooltipDisplayZoom) / 100.0f;
    }
    return look;
}

// Zero, which text tooltips use, and serials with the top bit set have no property list, so
// neither ReadProperties nor the revision check in Draw asks for one.
bool HasProperties(std::uint32_t serial) {
    return serial != 0 && serial < 0x80000000u;
}

} // namespace

Tooltip::Tooltip(::World& world, std::function<Platform::Rectangle()> clientBounds)
    : World(world), clientBounds_(std::move(clientBounds)) {}

// The laid-out text is created once in Draw, reused for later texts and released here; copying is
// deleted so that two tooltips never share it.
Tooltip::~Tooltip() {
    if (RenderedText)
        RenderedText->Destroy();
}

// A negative setting counts as no delay; cast directly to unsigned, -1 would become a wait of
// 4294967295.
std::uint32_t Tooltip::Delay() const {
    const Profile* profile = ProfileManager::Current.get();
    return profile ? std::uint32_t(std::max(0, profile->TooltipDelayBeforeDisplay)) : DefaultDelay;
}

void Tooltip::SetGameObject(std::uint32_t serial) {
    // Setting the same object again must not restart its delay. Zero passes through and leaves the
    // text empty.
    if (serial != 0 && serial == Serial)
        return;
    MaxWidth = 0;
    Serial = serial;
    // With the revision back at 0, Draw reads the properties again as soon as the list reports a
    // different revision, even if nothing was cached at this point.
    Revision = 0;
    Text = ReadProperties(serial);
    ShowAt = World.Now() + Delay();
}

void Tooltip::SetText(const std::u16string& text, std::int32_t maxWidth) {
    if (ProfileManager::Current && !ProfileManager::Current->UseTooltip)
        return;
    MaxWidth = maxWidth;
    // Without a serial, Draw skips the revision check and cannot replace this text with a property
    // list. Unlike SetGameObject, each call restarts the delay.
    Serial = 0;
    HtmlText = Text = text;
    ShowAt = World.Now() + Delay();
}

void Tooltip::Clear() {
    Serial = 0;
    Revision = 0;
    Text.clear();
    HtmlText.clear();
    MaxWidth = 0;
}

std::u16string Tooltip::ReadProperties(std::uint32_t serial) {
    // Cleared before the early return, so a failed lookup leaves no markup of the previous object.
    HtmlText.clear();
    std::u16string name, data;
    if (!HasProperties(serial) || !World.ObjectPropertiesListManager ||
        !World.ObjectPropertiesListManager->TryGetNameAndData(serial, name, data))
        return {};
    std::u16string plain, html;
    if (!name.empty()) {
        // A mobile that is absent or destroyed gives an uncoloured name, and then the white tag is
        // left out too.
        bool colored = false;
        if (SerialHelper::IsMobile(serial)) {
            const auto it = World.Mobiles.find(serial);
            if (it != World.Mobiles.end() && it->second && !it->second->IsDestroyed) {
                html = Notoriety::GetHTMLHue(NotorietyFlag(it->second->Notoriety));
                colored = true;
            }
        } else {
            html = ItemColor;
            colored = true;
        }
        plain += name;
        html += name;
        if (colored)
            html += WhiteColor;
    }
    if (!data.empty()) {
        plain += u'\n';
        plain += data;
        html += u'\n';
        html += data;
    }
    HtmlText = std::move(html);
    return plain;
}

bool Tooltip::Draw(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y) {
    std::uint32_t revision = 0;
    // Properties can arrive or change while the tooltip is up, so a new revision replaces the text
    // here. ShowAt stays as it is, so the box does not wait again.
    if (HasProperties(Serial) && World.ObjectPropertiesListManager &&
        World.ObjectPropertiesListManager->TryGetRevision(Serial, revision) && revision != Revision) {
        Revision = revision;
        Text = ReadProperties(Serial);
    }
    if (Text.empty() || World.Now() < ShowAt)
        return false;

    const Look look = CurrentLook();
    FontsLoader* fonts = RenderedText::GetServices().Fonts;
    // The loader's modes affect the measuring and the layout below, so they are set before both;
    // HTML mode and width recalculation are switched off again before the first return after them.
    if (fonts) {
        fonts->set_HtmlMode(true);
        fonts->set_StartColor(0xFFFFFFFFu);
        fonts->set_BackgroundAllowed(false);
        fonts->set_RecalcWidth(true);
    }
    if (!RenderedText)
        RenderedText = RenderedText::Create(u"", look.hue, look.font, true, BoxStyle, TEXT_ALIGN_TYPE::Center,
                                            0, 5, true, true, false);
    // Width, font and hue are applied only in this branch, so a changed profile setting waits
    // until the compared text differs.
    if (RenderedText->get_Text() != Text) {
        std::int32_t width = MaxWidth;
        // No width given: the text is measured and capped at 600. A measured 900 is laid out
        // within 600, a measured 220 within 220.
        if (width == 0 && fonts) {
            const std::int32_t measured = fonts->GetWidthUnicode(look.font, Text);
            width = std::min(fonts->GetWidthExUnicode(look.font, Text, std::min(measured, MaxTooltipWidth),
                                                      TEXT_ALIGN_TYPE::Center, BoxStyle),
                             MaxTooltipWidth);
        }
        RenderedText->MaxWidth = width;
        RenderedText->set_Font(look.font);
        RenderedText->set_Hue(look.hue);
        RenderedText->set_Text(HtmlText);
    }
    if (fonts) {
        fonts->set_HtmlMode(false);
        fonts->set_RecalcWidth(false);
    }
    if (!RenderedText->get_HasContent())
        return false;

    const Platform::Rectangle client = clientBounds_ ? clientBounds_() : Platform::Rectangle{};
    const std::int32_t width = RenderedText->Width + 8;
    const std::int32_t height = RenderedText->Height;
    // Pulls the box back from the right and bottom edges: with a client width of 800 and a text
    // width of 192, width is 200 and x = 700 becomes 600.
    x = x < 0 ? 0 : std::min(x, client.width - width);
    y = y < 0 ? 0 : std::min(y, client.height - (height + 8));

    // The zoom scales the size, not the position. The text starts at x + 3, y + 3, which is 7
    // right of and 5 below the box corner.
    const Platform::Rectangle box{x - 4, y - 2, std::int32_t(float(width) * look.zoom),
                                  std::int32_t(float(height + 8) * look.zoom)};
    const Platform::Vector3 boxHue{0, 0, look.opacity};
    if (const Platform::Texture2D* black = SolidColorTextureCache::GetTexture(Black))
        batcher.Draw(*black, box, boxHue, 0.0f);
    if (const Platform::Texture2D* grey = SolidColorTextureCache::GetTexture(Grey))
        batcher.DrawRectangle(*grey, box.x, box.y, box.width, box.height, boxHue, 0.0f);
    RenderedText->DrawGlyphs(batcher, x + 3, y + 3, 0.0f, 1.0f, 0, look.zoom, 0, 0, RenderedText->Width,
                             RenderedText->Height);
    return true;
}
