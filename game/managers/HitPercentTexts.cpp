// HitPercentTexts: laying out each hit percentage's text once.
#include "game/managers/HitPercentTexts.h"

#include "game/Entity.h"
#include "render/RenderedText.h"

// Caches one laid-out text per hit percentage, created on first request and destroyed with the
// cache; callers borrow the pointer and must not destroy it.
HitPercentTexts::~HitPercentTexts() {
    for (RenderedText*& text : texts_)
        if (text) {
            text->Destroy();
            text = nullptr;
        }
}

RenderedText* HitPercentTexts::Of(const Entity& entity) {
    const Entity::HitsText* source = entity.get_HitsTexture();
    // The table has slots for 0 to 100, so a larger percentage would index past its end.
    if (!source || entity.HitsPercentage > 100)
        return nullptr;
    // A reference to the slot, so the text created below is kept for the next caller.
    RenderedText*& text = texts_[entity.HitsPercentage];
    if (!text)
        text =
            RenderedText::Create(source->Text, source->Hue, source->Font, source->IsUnicode, FontStyle::None,
                                 TEXT_ALIGN_TYPE::Left, 0, std::uint8_t(source->Cell), false);
    return text;
}

std::int32_t HitPercentTexts::HeightOf(const Entity& entity) {
    const RenderedText* text = Of(entity);
    return text ? text->Height : 0;
}
