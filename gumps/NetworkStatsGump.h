// NetworkStatsGump: a small translucent box with the connection's ping and, unless folded, the
// traffic of the statistics' last interval.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gumps/ToolOverlayGump.h"

namespace Game::UI::Gumps {

class NetworkStatsGump : public ToolOverlayGump {
public:
    static constexpr std::uint32_t RefreshInterval = 100;

    // Where the windows of one run were last left; (0, 0) until one moved.
    using RememberedPosition = Platform::Point;

    // Each coordinate the remembered one when it is 1 or more, else the given one; built.
    static std::shared_ptr<NetworkStatsGump> Create(::World& world, std::int32_t x, std::int32_t y,
                                                    std::shared_ptr<RememberedPosition> last);
    // Not built yet: Create builds it.
    NetworkStatsGump(::World& world, std::int32_t x, std::int32_t y,
                     std::shared_ptr<RememberedPosition> last);

    GumpType get_GumpType() const override { return GumpType::NetworkStats; }
    void Save(pugi::xml_node& element) const override;
    void Restore(const pugi::xml_node& element) override;
    void Update() override;

    // The text hue of a ping: 68 below 150 ms, 52 below 200, 49 below 300, else 32.
    static std::uint16_t PingHue(std::uint32_t ping);

    // Folded: the ping only.
    bool IsMinimized = false;
    std::uint32_t get_Ping() const { return ping_; }

protected:
    Platform::Vector3 TextHue() const override;
    void SwitchForm() override { IsMinimized = !IsMinimized; }
    void Remember(Platform::Point screen) override { *last_ = screen; }

private:
    std::shared_ptr<RememberedPosition> last_;
    std::uint32_t ping_ = 0;
    std::int32_t received_ = 0;
    std::int32_t sent_ = 0;
    std::uint32_t nextRefresh_ = 0;
};

} // namespace Game::UI::Gumps
