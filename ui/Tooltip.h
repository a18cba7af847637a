// Tooltip: the box next to the pointer with an object's property list or a control's text, its
// delay and its laid-out text.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Rectangle.h"

class EldmoorBatcher2D;
class RenderedText;
class World;

class Tooltip {
public:
    static constexpr std::int32_t MaxTooltipWidth = 600;
    static constexpr std::uint32_t DefaultDelay = 250;

    // The client bounds keep the box inside the window; an empty hook gives an empty area.
    Tooltip(::World& world, std::function<Platform::Rectangle()> clientBounds);
    ~Tooltip();
    Tooltip(const Tooltip&) = delete;
    Tooltip& operator=(const Tooltip&) = delete;

    ::RenderedText* RenderedText = nullptr;
    std::u16string HtmlText;
    ::World& World;
    // Empty: no tooltip.
    std::u16string Text;
    std::uint32_t Revision = 0;
    std::uint32_t ShowAt = 0;
    std::int32_t MaxWidth = 0;
    std::uint32_t Serial = 0;

    bool get_IsEmpty() const { return Text.empty(); }
    void SetGameObject(std::uint32_t serial);
    void SetText(const std::u16string& text, std::int32_t maxWidth = 0);
    void Clear();
    // The plain text (empty without cached properties); HtmlText gets the coloured form.
    std::u16string ReadProperties(std::uint32_t serial);
    // Whether the box was drawn, its top-left near (x, y).
    bool Draw(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y);

private:
    std::uint32_t Delay() const;
    std::function<Platform::Rectangle()> clientBounds_;
};
