// LayoutPart: one row of a window's fixed layout table: a control, or the start or end of a container.
#pragma once

#include <cstdint>
#include <string_view>

// A window with a fixed layout declares an enum of its control ids and a `const` table of parts;
// LayoutTableBuilder makes the controls and the window class only reacts to their events. Inside a
// Group, X and Y count from the group's corner; a Page gives its parts that page of the window.
enum class LayoutPartType : std::uint8_t {
    Invalid,
    Group,    // a plain container: X, Y, Width, Height; its parts follow until End
    Page,     // the parts until End are on page Value of the window (only at the top level)
    End,      // closes the latest Group or Page
    Frame,    // a resizable frame of art Graphic over X, Y, Width, Height
    Picture,  // art Graphic at X, Y in hue Hue
    Button,   // art Graphic, Pressed and Over at X, Y; its clicks report the part's id
    Checkbox, // art Graphic (off) and Pressed (on) at X, Y
    Text,     // Text in hue Hue at X, Y, at most Width wide (0: no limit)
    Count,
};

struct LayoutPart {
    LayoutPartType Type = LayoutPartType::Invalid;
    // The window's control id (a value of its enum); 0 for a part nobody asks for by id.
    std::int32_t Id = 0;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::uint16_t Graphic = 0;
    std::uint16_t Pressed = 0;
    std::uint16_t Over = 0;
    std::uint16_t Hue = 0;
    std::int32_t Value = 0;
    std::u16string_view Text{};
};

// The makers of the table rows, so that a table reads as a tree:
//     constexpr LayoutPart Parts[] = {Frame(Id::Back, 0x0A28, 0, 0, 200, 120), Group(10, 10, 180, 100),
//                                     Button(Id::Ok, 0x00F9, 0x00F8, 0x00FA, 120, 70), End()};
namespace LayoutRows {

template <typename Id>
constexpr std::int32_t IdValue(Id id) {
    return static_cast<std::int32_t>(id);
}

constexpr LayoutPart Group(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    return {.Type = LayoutPartType::Group, .X = x, .Y = y, .Width = width, .Height = height};
}
constexpr LayoutPart Page(std::int32_t page) {
    return {.Type = LayoutPartType::Page, .Value = page};
}
constexpr LayoutPart End() {
    return {.Type = LayoutPartType::End};
}
template <typename Id>
constexpr LayoutPart Frame(Id id, std::uint16_t graphic, std::int32_t x, std::int32_t y, std::int32_t width,
                           std::int32_t height) {
    return {.Type = LayoutPartType::Frame,
            .Id = IdValue(id),
            .X = x,
            .Y = y,
            .Width = width,
            .Height = height,
            .Graphic = graphic};
}
template <typename Id>
constexpr LayoutPart Picture(Id id, std::uint16_t graphic, std::int32_t x, std::int32_t y,
                             std::uint16_t hue = 0) {
    return {
        .Type = LayoutPartType::Picture, .Id = IdValue(id), .X = x, .Y = y, .Graphic = graphic, .Hue = hue};
}
template <typename Id>
constexpr LayoutPart Button(Id id, std::uint16_t normal, std::uint16_t pressed, std::uint16_t over,
                            std::int32_t x, std::int32_t y) {
    return {.Type = LayoutPartType::Button,
            .Id = IdValue(id),
            .X = x,
            .Y = y,
            .Graphic = normal,
            .Pressed = pressed,
            .Over = over};
}
template <typename Id>
constexpr LayoutPart Checkbox(Id id, std::uint16_t off, std::uint16_t on, std::int32_t x, std::int32_t y) {
    return {
        .Type = LayoutPartType::Checkbox, .Id = IdValue(id), .X = x, .Y = y, .Graphic = off, .Pressed = on};
}
template <typename Id>
constexpr LayoutPart Text(Id id, std::u16string_view text, std::uint16_t hue, std::int32_t x, std::int32_t y,
                          std::int32_t maxWidth = 0) {
    return {.Type = LayoutPartType::Text,
            .Id = IdValue(id),
            .X = x,
            .Y = y,
            .Width = maxWidth,
            .Hue = hue,
            .Text = text};
}

} // namespace LayoutRows
