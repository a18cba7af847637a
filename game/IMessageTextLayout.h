// IMessageTextLayout: lays out the text of an overhead message and answers its size.
#pragma once

#include <cstdint>
#include <string>

class IMessageTextLayout {
public:
    struct Size {
        std::int32_t Width = 0;
        std::int32_t Height = 0;
        std::int32_t Lines = 1;
    };

    virtual ~IMessageTextLayout() = default;
    // The width of the text in the font; laid out within maxWidth when that is not 0.
    virtual std::int32_t MeasureWidth(const std::u16string& text, std::uint8_t font, bool unicode,
                                      std::int32_t maxWidth) = 0;
    // Lays the text out for drawing; hitMask keeps a mask for clicks.
    virtual Size Layout(const std::u16string& text, std::uint16_t hue, std::uint8_t font, bool unicode,
                        std::int32_t maxWidth, bool hitMask) = 0;
};
