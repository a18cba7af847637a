// NullProductPacketServices: product packet services that do nothing and find nothing there.
#pragma once

#include "packets/IProductPacketServices.h"

// Stands in for the product services while no real ones are set, so packet handlers run without
// them. Calls have no effect and keep no state.
class NullProductPacketServices : public IProductPacketServices {
public:
    void EnsureHello(World&) override {}
    // False is the only answer, whatever the menu holds.
    bool AnswerShopMenu(World&, const PopupMenuData&) override { return false; }
    void SendHello(World&) override {}
    void ClearHouse() override {}
    void ResetStore(World&) override {}
    void RequestMailInbox(World&) override {}
    void ResetMailbox() override {}
    void ResetLoginState(World&, Camera&) override {}
    void NoteDamage(World&, Entity&) override {}
    void NoteSkillStart(std::uint32_t, std::int32_t, float) override {}
    void ClearBossState() override {}
};
