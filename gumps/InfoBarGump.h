// InfoBarGump: a one-line translucent strip of the info bar's entries, each a caption and a value
// of the player, laid out again eight times a second.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gumps/Gump.h"

class InfoBarControl;

namespace Game::UI::Controls {
class AlphaBlendControl;
}

namespace Game::UI::Gumps {

class InfoBarGump : public Gump {
public:
    static constexpr std::int32_t BarHeight = 20;
    static constexpr std::uint32_t LayoutInterval = 125;

    // The bar with its fill and one entry per item of the world's info bar manager.
    static std::shared_ptr<InfoBarGump> Create(::World& world);
    // Not built yet: Create builds it.
    explicit InfoBarGump(::World& world);

    GumpType get_GumpType() const override { return GumpType::InfoBar; }
    // Only the base attributes: the entries live in infobar.xml.
    void Restore(const pugi::xml_node&) override {}

    // The entries again from the info bar manager, in its order.
    void ResetItems();
    void Update() override;

    const std::vector<std::shared_ptr<InfoBarControl>>& get_Items() const { return items_; }

private:
    std::shared_ptr<Controls::AlphaBlendControl> background_;
    std::vector<std::shared_ptr<InfoBarControl>> items_;
    std::uint32_t nextLayout_ = 0;
};

} // namespace Game::UI::Gumps
