// MapGump: the picture of a treasure or course map with its numbered course pins; while plotting,
// a short click on the map adds a pin, which is also sent to the server.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "gumps/Gump.h"
#include "platform/Point.h"

class RenderedText;

namespace Game::UI::Controls {
class Button;
class GumpPic;
class HitBox;
} // namespace Game::UI::Controls

namespace Platform {
class Texture2D;
}

class MapGump : public Game::UI::Gumps::Gump {
public:
    class PinControl;

    static constexpr std::int32_t AreaX = 24;
    static constexpr std::int32_t AreaY = 31;
    // Packets' map pictures above this size are refused.
    static constexpr std::int32_t MaxSide = 2048;

    static std::shared_ptr<MapGump> Create(::World& world, std::uint32_t serial, std::uint16_t graphic,
                                           std::int32_t width, std::int32_t height);
    ~MapGump() override;

    // Frees the previous picture and keeps this one; the window takes its size.
    void SetMapTexture(std::unique_ptr<Platform::Texture2D> picture);
    // A pin at (x, y) of the map area, numbered after the others.
    void AddPin(std::int32_t x, std::int32_t y);
    void ClearContainer();
    void SetPlotState(std::int32_t state);

    void OnButtonClick(std::int32_t buttonId) override;
    void OnMouseDown(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void Update() override;
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    void Dispose() override;

    // Called every update: the wiring brings the server's pins and plotting state in.
    std::function<void(MapGump&)> Follow;

    std::int32_t get_PlotState() const { return plotState_; }
    const std::vector<std::shared_ptr<PinControl>>& get_Pins() const { return pins_; }
    const std::shared_ptr<Game::UI::Controls::HitBox>& get_MapArea() const { return area_; }
    Platform::Texture2D* get_Picture() const { return picture_.get(); }

private:
    MapGump(::World& world, std::uint32_t serial, std::int32_t width, std::int32_t height);
    void Build(std::uint16_t graphic);
    void OnMapUp(std::int32_t x, std::int32_t y);
    void Send(std::uint8_t action, std::uint8_t pin, std::uint16_t x, std::uint16_t y);

    std::int32_t plotState_ = 0;
    std::unique_ptr<Platform::Texture2D> picture_;
    std::shared_ptr<Game::UI::Controls::HitBox> area_;
    std::uint64_t areaToken_ = 0;
    std::shared_ptr<Game::UI::Controls::Button> plot_, stop_, clear_;
    std::vector<std::shared_ptr<PinControl>> pins_;
    std::shared_ptr<PinControl> dragged_;
    Platform::Point lastOffset_{0, 0};
    std::uint32_t clickDeadline_ = 0;
};

// A course pin: its picture, with its number just left of it; hue 53 while the mouse is over it.
class MapGump::PinControl : public Game::UI::Controls::Control {
public:
    static constexpr std::uint16_t Art = 0x139B;
    static constexpr std::uint16_t HoverHue = 53;

    PinControl(std::int32_t x, std::int32_t y);
    // The picture, once the pin is in shared ownership.
    void Build();
    void SetNumber(std::int32_t number);
    std::int32_t get_Priority() const override { return 0; }
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    void Dispose() override;

    std::shared_ptr<Game::UI::Controls::GumpPic> Picture;
    RenderedText* Number = nullptr;
};
