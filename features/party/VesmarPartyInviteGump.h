// VesmarPartyInviteGump: the invitation to someone's party, answered once: accepting joins, every
// other way of closing it declines.
#pragma once

#include <cstdint>
#include <memory>

#include "gumps/Gump.h"
#include "platform/Rectangle.h"

class VesmarPartyInviteGump : public Game::UI::Gumps::Gump {
public:
    static constexpr std::int32_t DeclineId = 0, AcceptId = 1;

    // Empty until its first update (or Create) builds it, placed on the client area.
    VesmarPartyInviteGump(::World& world, std::uint32_t inviter, Platform::Rectangle client = {});
    static std::shared_ptr<VesmarPartyInviteGump> Create(::World& world, std::uint32_t inviter,
                                                         Platform::Rectangle client);

    // Only the first call acts, and only while an invitation is pending and no leader is set.
    void Answer(bool accept);
    void OnButtonClick(std::int32_t id) override;
    void CloseWithRightClick() override;
    // Declines an unanswered invitation while the connection is up.
    void Dispose() override;
    void UpdateContents() override;

    std::uint32_t get_Inviter() const { return inviter_; }
    bool get_Answered() const { return answered_; }

private:
    std::uint32_t inviter_;
    Platform::Rectangle client_;
    bool answered_ = false;
};
