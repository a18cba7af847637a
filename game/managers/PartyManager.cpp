// PartyManager: the party sub-command, the membership and the pending heal target.
#include "game/managers/PartyManager.h"

#include <fmt/format.h>

#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "core/Log.h"
#include "base/io/StackDataReader.h"
#include "game/PlayerMobile.h"
#include "game/SerialHelper.h"
#include "game/World.h"
#include "game/managers/MessageManager.h"
#include "game/managers/TargetManager.h"

// Mirrors the server's party in ten optional slots. ParsePacket reads the kind byte and either
// shows a member's message, notes an invitation or hands over to ParseList, which rebuilds the
// membership from the packet and refreshes the health bars of the serials involved. Apart from
// that, a heal target can be left pending and is used up by the first target request after its
// time.
bool PartyManager::Contains(std::uint32_t serial) const {
    for (const auto& member : Members)
        if (member && member->Serial == serial)
            return true;
    return false;
}

void PartyManager::Clear() {
    Leader = 0;
    Inviter = 0;
    for (auto& member : Members)
        member.reset();
}

void PartyManager::ParsePacket(StackDataReader& reader) {
    const std::uint8_t kind = reader.ReadUInt8();
    switch (kind) {
    case PrivateMessage:
    case PartyMessage: {
        const std::uint32_t serial = reader.ReadUInt32BE();
        const std::u16string text = reader.ReadString(TextEncoding::Utf16BE);
        // The sender's name comes from its slot, so a message from a serial that is not a member
        // is not shown.
        for (auto& member : Members) {
            if (member && member->Serial == serial) {
                const Profile* profile = ProfileManager::Current.get();
                world.MessageManager->HandleMessage(nullptr, text, member->get_Name(),
                                                    profile ? profile->PartyMessageHue : 0,
                                                    MessageType::Party, 3, 3, false, u"");
                break;
            }
        }
        return;
    }
    case Invitation: {
        // Kept even when the profile is missing or its invitation window is turned off.
        Inviter = reader.ReadUInt32BE();
        const Profile* profile = ProfileManager::Current.get();
        if (profile && profile->PartyInviteGump)
            world.Services().OpenPartyInvite(Inviter);
        return;
    }
    case AddOrList:
    case RemoveMember:
        ParseList(reader, kind);
        world.Services().UpdatePartyGump();
        return;
    default:
        return;
    }
}

void PartyManager::ParseList(StackDataReader& reader, std::uint8_t kind) {
    WorldServices& services = world.Services();
    const std::uint8_t count = reader.ReadUInt8();
    // A party of fewer than two is no party. The bars are refreshed before Clear, which wipes the
    // serials this loop needs.
    if (count < 2) {
        Leader = 0;
        Inviter = 0;
        for (auto& member : Members) {
            if (!member || member->Serial == 0)
                break;
            // The bar is found by the member's own serial, also when the removal dissolves.
            services.UpdateHealthBar(member->Serial);
        }
        Clear();
        return;
    }

    Clear();
    std::uint32_t removed = 0;
    bool playerRemoved = false;
    if (kind == RemoveMember) {
        // In a removal this serial stands between the count and the list, so it must be read
        // before the loop.
        removed = reader.ReadUInt32BE();
        services.UpdateHealthBar(removed);
        playerRemoved = world.Player && world.Player->Serial == removed;
    }

    bool removedFirst = false;
    std::size_t counted = 0;
    for (std::size_t j = 0; j < count; ++j) {
        // Read before the slot check, so that the reader also moves past the serials that get no
        // slot.
        const std::uint32_t serial = reader.ReadUInt32BE();
        if (j >= MemberSlots)
            continue;
        // Stays true for the removed serial, and for every serial once the player is the one
        // removed or the removed one heads the list. A blocked serial gets no slot and cannot
        // become leader, but its bar is still refreshed.
        bool blocked = true;
        if (kind == RemoveMember && serial == removed) {
            if (j == 0)
                removedFirst = true;
        } else if (!playerRemoved && !removedFirst) {
            if (!Contains(serial))
                Members[j].emplace(world, serial);
            ++counted;
            blocked = false;
        }
        if (j == 0 && !blocked)
            Leader = serial;
        services.UpdateHealthBar(serial);
    }
    if (count > MemberSlots)
        Log::Warn(fmt::format("Party list of {} members: only the first {} are kept", count, MemberSlots));

    // A removal that leaves one member ends the party: removing B from the list A, B counts only
    // A, so A's slot is emptied too and the leader is reset.
    if (kind == RemoveMember && counted <= 1) {
        for (auto& member : Members) {
            if (member && SerialHelper::IsValid(member->Serial)) {
                services.UpdateHealthBar(member->Serial);
                member.reset();
            }
        }
        Clear();
    }
}

void PartyManager::SetPendingHealTarget(std::uint32_t serial, std::uint64_t time) {
    PendingHealTarget = serial;
    PendingHealTime = time;
}

bool PartyManager::AnswerPendingHealTarget() {
    // The time must be strictly past: a target set for 1000 is not used at 1000 but at 1001.
    // Serial 0 means that nothing is pending.
    if (PendingHealTarget == 0 || PendingHealTime >= world.Now())
        return false;
    // Copied and cleared before Target runs, so that a request arriving during that call finds
    // nothing pending.
    const std::uint32_t serial = PendingHealTarget;
    PendingHealTarget = 0;
    PendingHealTime = 0;
    world.TargetManager->Target(serial);
    return true;
}
