// NameOverHeadHandlerGump: the small panel shown while the all-names keys are held: "Stay active"
// keeps the names on, "All" and one box per kind of object edit the name filter of the profile.
// Only its position is stored in gumps.xml (kind 21); it opens where it was last dragged to.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "gumps/Gump.h"
#include "platform/Point.h"

namespace Game::UI::Controls {
class AlphaBlendControl;
class Checkbox;
} // namespace Game::UI::Controls

namespace Game::UI::Gumps {

class NameOverHeadHandlerGump : public Gump {
public:
    static constexpr std::int32_t AllKinds = 511;
    static constexpr std::size_t FilterCount = 9;

    // Where the panel opens for the rest of the run: none until it was dragged or read from
    // gumps.xml.
    struct RememberedPosition {
        std::optional<Platform::Point> Position;
    };

    // At the remembered position, or at (100, 100) while none is remembered.
    static std::shared_ptr<NameOverHeadHandlerGump> Create(::World& world,
                                                           std::shared_ptr<RememberedPosition> remembered);
    // Not built yet: Create builds it.
    NameOverHeadHandlerGump(::World& world, std::shared_ptr<RememberedPosition> remembered);

    GumpType get_GumpType() const override { return GumpType::NameOverHeadHandler; }
    void OnDragEnd(std::int32_t x, std::int32_t y) override;

    const std::shared_ptr<Controls::Checkbox>& get_StayActive() const { return stayActive_; }
    const std::shared_ptr<Controls::Checkbox>& get_All() const { return all_; }
    // In the order of the filter bits, items first.
    const std::shared_ptr<Controls::Checkbox>& get_Filter(std::size_t index) const { return filters_[index]; }

private:
    void BuildGump();
    void AllChanged();
    void FilterChanged(std::size_t index);

    std::shared_ptr<RememberedPosition> remembered_;
    std::shared_ptr<Controls::AlphaBlendControl> background_;
    std::shared_ptr<Controls::Checkbox> stayActive_;
    std::shared_ptr<Controls::Checkbox> all_;
    std::array<std::shared_ptr<Controls::Checkbox>, FilterCount> filters_;
    // Set while the panel ticks its own boxes, whose handlers then do nothing.
    bool updating_ = false;
};

} // namespace Game::UI::Gumps
