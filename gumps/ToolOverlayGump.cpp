// ToolOverlayGump: the shared frame of the small tool windows.
#include "gumps/ToolOverlayGump.h"

#include "render/EldmoorBatcher2D.h"
#include "render/Fonts.h"
#include "ui/controls/AlphaBlendControl.h"

namespace Game::UI::Gumps {

// Gives small tool windows a translucent box that fits their text. The derived window calls Build
// for the fill and SetText whenever the text changes; drawing then reads the stored text. Double
// clicks and moves are passed on to the derived SwitchForm and Remember.
ToolOverlayGump::ToolOverlayGump(::World& world, std::size_t font, std::int32_t width, std::int32_t height)
    : Gump(world), font_(font) {
    CanMove = true;
    CanCloseWithRightClick = true;
    AcceptsMouse = true;
    AcceptsKeyboard = false;
    Layer = 0;
    Width = width;
    Height = height;
}

void ToolOverlayGump::Build() {
    background_ = std::make_shared<Controls::AlphaBlendControl>(0.7f);
    background_->Width = Width;
    background_->Height = Height;
    Add(background_);
}

void ToolOverlayGump::SetText(std::u16string text) {
    text_ = std::move(text);
    const SpriteFont* font = Fonts::Get(font_);
    // Without the font the size is zero, and the box shrinks to 20 by 20.
    const Platform::Vector2 size = font ? font->MeasureString(text_) : Platform::Vector2{};
    // The fraction is cut off: a text 85.6 wide gives 105, which leaves about 10 on either side of
    // text drawn at offset 10.
    Width = std::int32_t(size.x) + 20;
    Height = std::int32_t(size.y) + 20;
    // SetText may run before Build, which then takes the size already set here.
    if (background_) {
        background_->Width = Width;
        background_->Height = Height;
    }
    WantsUpdateSize = true;
}

bool ToolOverlayGump::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (!Gump::AddToRenderLists(lists, x, y, depth))
        return false;
    const Platform::Vector3 hue = TextHue();
    // Taken after the base call, so the text gets the depth the children left behind.
    const float at = depth;
    const std::size_t index = font_;
    lists.AddGumpNoAtlas(
        [self = std::weak_ptr<Control>(weak_from_this()), index, x, y, hue, at](EldmoorBatcher2D& batcher) {
            const std::shared_ptr<Control> window = self.lock();
            const SpriteFont* font = Fonts::Get(index);
            if (!window || window->get_IsDisposed() || !font)
                return false;
            batcher.DrawString(*font, static_cast<const ToolOverlayGump&>(*window).text_, x + 10, y + 10, hue,
                               at);
            return true;
        });
    return true;
}

bool ToolOverlayGump::OnMouseDoubleClick(std::int32_t, std::int32_t, MouseButtonType button) {
    if (button != MouseButtonType::Left)
        return false;
    SwitchForm();
    return true;
}

void ToolOverlayGump::OnDragEnd(std::int32_t x, std::int32_t y) {
    // The base handles the drag first, so the position remembered is the final one.
    Gump::OnDragEnd(x, y);
    Remember({X + get_ParentX(), Y + get_ParentY()});
}

void ToolOverlayGump::OnMove(std::int32_t x, std::int32_t y) {
    Gump::OnMove(x, y);
    // Own place plus the parent's gives screen coordinates, as after a drag.
    Remember({X + get_ParentX(), Y + get_ParentY()});
}

} // namespace Game::UI::Gumps
