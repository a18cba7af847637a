// QuestArrowGump: an arrow at the edge of the game view pointing towards the map position the server
// names; it blinks once a second and a click on it is reported to the server.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "gumps/Gump.h"

class Camera;

namespace Game::UI::Controls {
class GumpPic;
}

class QuestArrowGump : public Game::UI::Gumps::Gump {
public:
    static constexpr std::uint16_t FirstArt = 4500;
    static constexpr std::uint16_t BlinkHue = 33;
    // The game scene's camera while the game scene runs; none otherwise.
    using CameraSource = std::function<Camera*()>;

    QuestArrowGump(::World& world, std::uint32_t serial, std::int32_t targetX, std::int32_t targetY,
                   CameraSource camera);

    std::int32_t TargetX = 0;
    std::int32_t TargetY = 0;

    const std::shared_ptr<Game::UI::Controls::GumpPic>& get_Arrow() const { return arrow_; }
    // The arrow's corner for direction d around the base point (x, y) of the view.
    static Platform::Point Anchor(std::int32_t d, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);

    void Update() override;
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    bool Contains(std::int32_t x, std::int32_t y) override;

private:
    CameraSource camera_;
    std::shared_ptr<Game::UI::Controls::GumpPic> arrow_;
    std::int32_t lastDirection_ = -1;
    bool blink_ = false;
    std::uint32_t nextBlink_ = 0;
};
