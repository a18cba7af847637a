// OverheadDamage: adding, raising and drawing one mobile's damage numbers.
#include "game/managers/OverheadDamage.h"

#include <string>

#include "base/fonts/FontStyle.h"
#include "base/fonts/TEXT_ALIGN_TYPE.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "core/Utf.h"
#include "game/ITextureCaches.h"
#include "game/Item.h"
#include "game/Mobile.h"
#include "game/OverheadLayout.h"
#include "game/PlayerMobile.h"
#include "game/TextObject.h"
#include "game/World.h"
#include "render/RenderedText.h"

namespace {

// Keeps the damage numbers in a deque with the newest at the front. Add renders a number and
// pushes it, Update expires and raises the numbers by the world's clock, and Draw stacks them
// upward from an anchor on the parent. Destroy ends all of it: the texts are released, Parent is
// dropped, and Update and Draw do nothing from then on.
constexpr std::uint8_t DamageFont = 3;

std::u16string FormatDps(double dps) {
    // One decimal at most, as the tracker rounds it.
    std::string text = std::to_string(dps);
    // Cuts the digits rather than rounding them: "12.345678" becomes "12.3", and "12.000000" first
    // becomes "12.0" and then "12".
    if (const std::size_t dot = text.find('.'); dot != std::string::npos) {
        text.erase(std::min(text.size(), dot + 2));
        if (text.back() == '0')
            text.erase(dot);
    }
    return Utf::ToUtf16(text);
}

} // namespace

OverheadDamage::~OverheadDamage() {
    Destroy();
}

void OverheadDamage::Add(std::int32_t amount) {
    std::u16string text = Utf::ToUtf16(std::to_string(amount));
    if (Parent) {
        // Handed over before GetCurrentDPS is asked, so that this hit is reported before the rate
        // shown beside it is read.
        Parent->AddDamage(amount);
        const Profile* profile = ProfileManager::Current.get();
        if (profile && profile->ShowDPSWithDamageNumbers)
            text += u" (DPS: " + FormatDps(Parent->GetCurrentDPS()) + u")";
    }
    auto number = std::make_shared<TextObject>();
    number->Alpha = 255;
    number->Text = text;
    number->Font = DamageFont;
    const bool player = Parent && world.Player && Parent->Serial == world.Player->Serial;
    const std::uint16_t hue = player ? PlayerHue : OtherHue;
    number->Hue = hue;
    number->RenderedText = RenderedText::Create(text, hue, DamageFont, false, FontStyle::None,
                                                TEXT_ALIGN_TYPE::Left, 0, 30, false);
    number->Width = number->RenderedText->Width;
    number->Height = number->RenderedText->Height;
    number->Time = std::int64_t(world.Now()) + TimeToLive;
    // A next rise of 0 is already due, so the first Update lifts the number by one pixel without
    // waiting for the interval.
    texts_.push_front({std::move(number), 0, 0});
    // Numbers come in one at a time, so dropping the one at the back, the oldest, is enough to
    // keep the limit.
    if (texts_.size() > MaxTexts) {
        texts_.back().text->Destroy();
        texts_.pop_back();
    }
}

void OverheadDamage::Update() {
    if (IsDestroyed)
        return;
    const std::int64_t now = world.Now();
    for (auto it = texts_.begin(); it != texts_.end();) {
        // A number whose time equals the current time still lives; it goes at the first Update
        // after that.
        if (it->text->Time < now) {
            it->text->Destroy();
            it = texts_.erase(it);
            continue;
        }
        // One pixel at most for each Update, and the next is due 25 ms from now, not from the
        // missed time. After a 100 ms pause a number therefore rises by 1 and not by 4.
        if (it->nextRise <= now) {
            ++it->rise;
            it->nextRise = now + RiseInterval;
        }
        ++it;
    }
}

void OverheadDamage::Draw(EldmoorBatcher2D& batcher, float depth) {
    if (IsDestroyed || texts_.empty() || !Parent)
        return;
    // Over the drawn figure's head as its texts stand, or half an item's art over its drawn corner.
    Platform::Point anchor = Parent->DrawnCorner();
    std::int32_t lift = 0;
    if (auto* mobile = dynamic_cast<Mobile*>(Parent)) {
        anchor = OverheadLayout::Damage(mobile->FigureHead());
    } else if (auto* item = dynamic_cast<Item*>(Parent)) {
        const ITextureCaches::Sprite art =
            world.Services().Textures().GetArt(item->get_DisplayedGraphic() + ITextureCaches::StaticArtBase);
        if (art.Texture) {
            // The lift is subtracted from y, so a negative one starts the stack lower: 22 pixels
            // for a corpse, 44 for a multi.
            lift = item->get_IsCorpse() ? -22 : item->IsMulti ? -44 : 0;
            anchor.y -= art.Source.height / 2;
            anchor.x = item->DrawnFoot().x;
        }
    }
    const Platform::Point at = world.Services().GetWorldView().ProjectToWindow(anchor.x, anchor.y);
    const std::int32_t ax = at.x, ay = at.y;

    for (const Number& number : texts_) {
        const TextObject& text = *number.text;
        if (text.IsDestroyed || !text.HasLiveText())
            continue;
        RenderedText& rendered = *text.RenderedText;
        const std::int32_t tx = ax - rendered.Width / 2;
        // With ay 300, lift 0, height 20 and rise 4 the newest number stands at 276. The next one,
        // also 20 high with rise 10, starts from lift 20 and stands at 250.
        const std::int32_t ty = ay - lift - rendered.Height - number.rise;
        rendered.DrawGlyphs(batcher, tx, ty, depth, float(text.Alpha) / 255.0f, text.Hue, 1.0f, 0, 0,
                            rendered.Width, rendered.Height);
        // Only drawn numbers add their height, so a skipped one leaves no gap.
        lift += rendered.Height;
    }
}

void OverheadDamage::Destroy() {
    // The destructor calls this too, so a second call has to do nothing.
    if (IsDestroyed)
        return;
    IsDestroyed = true;
    for (Number& number : texts_)
        number.text->Destroy();
    texts_.clear();
    Parent = nullptr;
}
