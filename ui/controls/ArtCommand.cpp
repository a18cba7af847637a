// ArtCommand: the one atlas command that draws a picture control's art over its rectangle.
#include "ui/controls/ArtCommand.h"

#include <memory>

#include "render/EldmoorBatcher2D.h"
#include "ui/Control.h"

namespace Game::UI::Controls {

// Copies the sprite, position, hue and depth into one queued command and leaves only the size to
// be looked up at draw time. A sprite without a texture queues nothing.
void ArtCommand::Queue(Control& control, IUIRenderLists& lists, std::int32_t x, std::int32_t y,
                       const InterfaceArt::Sprite& art, Platform::Vector3 hue, float depth, Fill fill) {
    if (!art.Texture)
        return;
    // Weak, so a queued command does not keep a closed control alive. A control outside shared
    // ownership gives an empty pointer and is drawn at the size copied below.
    const std::weak_ptr<Control> self = control.weak_from_this();
    const std::int32_t width = control.Width;
    const std::int32_t height = control.Height;
    lists.AddGumpWithAtlas([self, art, x, y, width, height, hue, depth, fill](EldmoorBatcher2D& batcher) {
        const std::shared_ptr<Control> alive = self.lock();
        const Platform::Rectangle destination{x, y, alive ? alive->Width : width,
                                              alive ? alive->Height : height};
        if (fill == Fill::Tile)
            batcher.DrawTiled(*art.Texture, destination, art.Source, hue, depth);
        else
            batcher.Draw(*art.Texture, destination, hue, depth, art.Source);
        return true;
    });
}

} // namespace Game::UI::Controls
