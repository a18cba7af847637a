// TextRenderer: the chain of overhead texts, their overlap and fading, and drawing them.
#include "game/TextRenderer.h"

#include <algorithm>

#include "config/FrameClock.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "game/Entity.h"
#include "game/SelectedObject.h"
#include "game/World.h"
#include "render/RenderedText.h"

namespace {

// Alpha of an overlapped text that is not fading.
constexpr float TransparentAlpha = 127.0f / 255.0f;
// CalculateAlpha divides the time left by 10 to get a percentage, which fits only a span of 1000.
constexpr std::int64_t FadeTime = 1000;

} // namespace

TextRenderer::~TextRenderer() {
    // The texts outlive their renderer only unlinked from it.
    TextObject* text = ChainNext;
    // The texts are not destroyed here, since their containers own them; only links that would
    // point at the dead renderer are cleared.
    while (text) {
        TextObject* next = text->ChainNext;
        text->ChainPrevious = nullptr;
        text->ChainNext = nullptr;
        text = next;
    }
    ChainNext = nullptr;
}

std::int64_t TextRenderer::Now() const {
    return FrameClock::Now;
}

void TextRenderer::AddMessage(TextObject* text) {
    if (!text || text == this)
        return;
    // The old neighbours are joined before the links are overwritten. This also holds when the
    // text already follows the renderer: it is taken out and put back in the same place.
    if (text->ChainPrevious)
        text->ChainPrevious->ChainNext = text->ChainNext;
    if (text->ChainNext)
        text->ChainNext->ChainPrevious = text->ChainPrevious;
    text->ChainPrevious = this;
    text->ChainNext = ChainNext;
    if (ChainNext)
        ChainNext->ChainPrevious = text;
    ChainNext = text;
}

void TextRenderer::MoveToTop(TextObject* text) {
    AddMessage(text);
}

void TextRenderer::ProcessWorldText(bool compute) {
    // Placements last for one computing pass; a pass without compute only finds the last node and
    // leaves them alone.
    if (compute)
        placed_.clear();
    const std::int64_t now = Now();
    TextObject* node = this;
    for (;;) {
        // Expired, ownerless or empty texts are not placed, so they cannot make others
        // transparent. The live-text test also protects Collides, which reads the laid-out size.
        if (compute && node != this && node->Time >= now && node->HasLiveText() && node->Owner) {
            // The overlap result must be set first, because CalculateAlpha reads it.
            node->IsTransparent = Collides(*node);
            CalculateAlpha(*node);
        }
        if (!node->ChainNext)
            break;
        node = node->ChainNext;
    }
    // With an empty chain this is the renderer itself, which ends the drawing loops at once.
    drawPointer_ = node;
}

bool TextRenderer::Collides(const TextObject& text) {
    const Bounds bounds{text.ScreenPosition.X, text.ScreenPosition.Y, text.RenderedText->Width,
                        text.RenderedText->Height};
    const bool overlaps = std::any_of(placed_.begin(), placed_.end(), [&](const Bounds& other) {
        // Strict comparisons let texts touch: one at X 0 with width 10 and one at X 10 do not
        // overlap.
        return bounds.X < other.X + other.Width && other.X < bounds.X + bounds.Width &&
               bounds.Y < other.Y + other.Height && other.Y < bounds.Y + bounds.Height;
    });
    // Added after the test, or the text would collide with itself.
    placed_.push_back(bounds);
    return overlaps;
}

void TextRenderer::CalculateAlpha(TextObject& text) const {
    const Profile* profile = ProfileManager::Current.get();
    if (!profile || !profile->TextFading)
        return;
    const std::int64_t left = text.Time - Now();
    if (left < 0 || left > FadeTime)
        return;
    // With 400 left this gives 40 percent and an alpha of 102; with 700 left, 70 percent and 178.
    const std::int64_t percent = std::clamp<std::int64_t>(left / 10, 0, 100);
    const auto alpha = std::uint8_t(255 * percent / 100);
    // An overlapped text is already drawn at 127, so a fade value such as 178 would brighten it;
    // its alpha is held until the fade reaches 127 or less.
    if (!text.IsTransparent || alpha <= 127)
        text.Alpha = alpha;
    text.IsTransparent = true;
}

void TextRenderer::Draw(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, bool insideWindow,
                        float depth) {
    // The chain may have changed since the last pass, so its last node is looked up again.
    ProcessWorldText(false);
    const std::int64_t now = Now();
    SelectedObject* selection = selectionWorld_ ? &SelectedObject::Of(*selectionWorld_) : nullptr;
    const Platform::Point mouse = selection ? selection->MousePosition : Platform::Point{};
    for (TextObject* text = drawPointer_; text && text != this; text = text->ChainPrevious) {
        if (!IsShown(*text, now))
            continue;
        ::RenderedText& rendered = *text->RenderedText;
        float alpha = float(text->Alpha) / 255.0f;
        if (text->IsTransparent && text->Alpha == 255)
            alpha = TransparentAlpha;

        std::int32_t px = text->ScreenPosition.X;
        std::int32_t py = text->ScreenPosition.Y;
        // Later texts overwrite earlier hits, so the newest one, drawn on top, wins.
        if (selection && IsUnder(*text, mouse))
            selection->MouseOverObject = text;

        std::int32_t hue = text->Hue;
        if (insideWindow) {
            px += x;
            py += y;
        } else if (selection && dynamic_cast<Entity*>(text->Owner) && selection->MouseOverObject == text) {
            hue = SelectedHue;
        }
        rendered.DrawGlyphs(batcher, px, py, depth, alpha, hue, 1.0f, 0, 0, rendered.Width, rendered.Height);
    }
}

bool TextRenderer::IsShown(const TextObject& text, std::int64_t now) {
    // Callers rely on the live-text test before they dereference the laid-out text.
    return !text.IsDestroyed && text.HasLiveText() && text.HasContent() && text.Time >= now;
}

bool TextRenderer::IsUnder(const TextObject& text, Platform::Point mouse) {
    return text.RenderedText->PixelCheck(mouse.x - text.ScreenPosition.X, mouse.y - text.ScreenPosition.Y);
}

void TextRenderer::PickUnderMouse() {
    if (!selectionWorld_)
        return;
    ProcessWorldText(false);
    SelectedObject& selection = SelectedObject::Of(*selectionWorld_);
    const std::int64_t now = Now();
    // Walks in the same order as Draw, so both settle on the same text.
    for (TextObject* text = drawPointer_; text && text != this; text = text->ChainPrevious)
        if (IsShown(*text, now) && IsUnder(*text, selection.MousePosition))
            selection.MouseOverObject = text;
}

void TextRenderer::Clear() {
    TextObject* text = ChainNext;
    ChainNext = nullptr;
    while (text) {
        TextObject* next = text->ChainNext;
        // Links are cleared before Destroy, whose own unlinking then has no neighbours to touch;
        // the next node must be saved first.
        text->ChainPrevious = nullptr;
        text->ChainNext = nullptr;
        text->Destroy();
        text = next;
    }
    // Would otherwise keep pointing at a text its container may free.
    drawPointer_ = nullptr;
    placed_.clear();
}
