// VesmarRestartGump: the "Server restarting" notice the server opens and closes while it applies
// an update without dropping the connection; it counts the seconds waited.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "gumps/Gump.h"
#include "platform/Rectangle.h"

class UIManager;

namespace Game::UI::Controls {
class Label;
}

class VesmarRestartGump : public Game::UI::Gumps::Gump {
public:
    using Clock = std::function<std::uint32_t()>;
    using Connected = std::function<bool()>;

    // The product sub-command of 0xBF that opens and closes the notice.
    static constexpr std::uint16_t SubCommand = 0x5243;
    static constexpr std::int32_t WindowWidth = 380;
    static constexpr std::uint32_t MaxWaitMs = 90000;

    // Byte 0 closes the open notice; any other brings it to the front, or opens one in front.
    // `now` and `connected` default to the frame clock and the world's connection.
    static void OnNotice(::World& world, UIManager& manager, std::uint8_t flag, Clock now = {},
                         Connected connected = {});

    // Closes itself once the connection is gone or 90 s have passed; else refreshes the count.
    void Update() override;

    Game::UI::Controls::Label& Elapsed() { return *elapsed_; }
    const std::uint32_t Start;

private:
    VesmarRestartGump(::World& world, Clock now, Connected connected);
    void Build(Platform::Rectangle client);
    void ShowSeconds(std::int32_t seconds);

    Clock now_;
    Connected connected_;
    std::shared_ptr<Game::UI::Controls::Label> elapsed_;
    std::int32_t shown_ = -1;
};
