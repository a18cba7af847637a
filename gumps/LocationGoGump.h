// LocationGoGump: the world map's small dialog that takes a place typed as map coordinates ("1639,
// 1532") or as sextant coordinates, and hands the position to the map.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "gumps/Gump.h"
#include "platform/Point.h"

namespace Game::UI::Controls {
class StbTextBox;
}

class LocationGoGump : public Game::UI::Gumps::Gump {
public:
    using Callback = std::function<void(std::int32_t x, std::int32_t y)>;

    static constexpr std::uint16_t UnderstoodHue = 64;
    static constexpr std::uint16_t NotUnderstoodHue = 51;
    static constexpr std::int32_t OkButton = 0;
    static constexpr const char* PointCoordsRegex = R"(^(?<X>\d+)\s*[,:\s]\s*(?<Y>\d+)$)";

    // Centred in the client area of `clientWidth` x `clientHeight`.
    static std::shared_ptr<LocationGoGump> Create(::World& world, Callback callback, std::int32_t clientWidth,
                                                  std::int32_t clientHeight);

    // Whether the whole text is two decimal numbers; the position, or (-1, -1).
    static std::pair<bool, Platform::Point> ParsePoint(const std::u16string& text);
    void OnTextChange();
    // Hands the understood position to the callback; false without one.
    bool Go();
    void OnButtonClick(std::int32_t buttonId) override;
    void OnKeyboardReturn(std::int32_t textId, const std::u16string& text) override;

    Platform::Point get_Position() const { return position_; }
    std::shared_ptr<Game::UI::Controls::StbTextBox> TextBox;

private:
    LocationGoGump(::World& world, Callback callback);
    void Build(std::int32_t clientWidth, std::int32_t clientHeight);

    Callback callback_;
    Platform::Point position_{-1, -1};
};
