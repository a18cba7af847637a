// IUIRenderLists: the interface render lists as controls queue their drawing into them.
#pragma once

#include <cstdint>
#include <functional>

#include "core/InlineFunction.h"

class EldmoorBatcher2D;
class RenderedText;

class IUIRenderLists {
public:
    // Draws when the lists are drawn; answers whether it drew.
    // Queued every frame: the callable stays inside the command (see core/InlineFunction.h).
    using Command = InlineFunction<bool(EldmoorBatcher2D&)>;

    virtual ~IUIRenderLists() = default;

    // Appends to the list of atlas art, drawn before the other list; an empty command is ignored.
    virtual void AddGumpWithAtlas(Command command) = 0;
    // Appends to the list drawn after the atlas commands; an empty command is ignored.
    virtual void AddGumpNoAtlas(Command command) = 0;
    // A text entry of the second list: the text's glyphs at the position when it has content;
    // hue 0 keeps the text's own. A null text is ignored.
    virtual void AddText(RenderedText* text, std::int32_t x, std::int32_t y, float depth, float alpha,
                         std::uint16_t hue) = 0;
};
