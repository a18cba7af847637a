// IgnoreManagerGump: the list of ignored characters: removes names, adds one by targeting it, and
// writes ignore_list.xml when it closes after a change.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "gumps/Gump.h"
#include "ui/ControlEvent.h"

namespace Game::UI::Controls {
class ScrollArea;
}

namespace Game::UI::Gumps {

class IgnoreManagerGump : public Gump {
public:
    class IgnoreListControl;

    static constexpr std::uint32_t TargetCursor = 0x6A9006;
    static constexpr std::int32_t AddButton = 0;

    // The panel stands at (viewport width / 2 - 125, 100).
    static std::shared_ptr<IgnoreManagerGump> Create(::World& world, std::int32_t viewportWidth);
    IgnoreManagerGump(::World& world, std::int32_t viewportWidth);

    void DrawArea();
    void MarkerRemoveEventHandler();
    void OnButtonClick(std::int32_t buttonId) override;
    void Dispose() override;

    bool Changed = false;
    const std::shared_ptr<Controls::ScrollArea>& get_Area() const { return area_; }

private:
    void Build();

    std::int32_t originX_;
    std::int32_t originY_ = 100;
    std::shared_ptr<Controls::ScrollArea> area_;
};

// One row: the name and its remove button.
class IgnoreManagerGump::IgnoreListControl : public Controls::Control {
public:
    static constexpr std::int32_t RemoveButton = 1;

    static std::shared_ptr<IgnoreListControl> Create(::World& world, std::u16string name);
    IgnoreListControl(::World& world, std::u16string name);

    void OnButtonClick(std::int32_t buttonId) override;

    const std::u16string Name;
    Controls::ControlEvent<std::monostate> RemoveEvent;

private:
    ::World& world_;
};

} // namespace Game::UI::Gumps
