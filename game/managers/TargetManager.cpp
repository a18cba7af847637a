// TargetManager: the picks, the replies and the last targets.
#include "game/managers/TargetManager.h"

#include <utility>

#include "base/maps/StaticTiles.h"
#include "base/maps/TileDataLoader.h"
#include "base/text/Format.h"
#include "base/text/ResGeneral.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "game/Chunk.h"
#include "game/GameActions.h"
#include "game/Item.h"
#include "game/Land.h"
#include "game/Map.h"
#include "game/Mobile.h"
#include "game/PlayerMobile.h"
#include "game/SerialHelper.h"
#include "game/World.h"
#include "game/managers/HouseCustomizationManager.h"
#include "game/managers/HouseManager.h"
#include "game/managers/IgnoreManager.h"
#include "network/NetClient.h"
#include "network/NetClientExtTargets.h"

namespace {

constexpr std::uint8_t TargetPacketId = 0x6C;
// From 7.0.9.0 a surface static is answered at its top.
constexpr std::uint32_t SurfaceHeightVersion = 0x070008FF;

// Stores the high byte first: 0x1234 becomes 12 34.
void PutU16(std::uint8_t* at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value >> 8);
    at[1] = static_cast<std::uint8_t>(value);
}

// Writes the upper half first, so 0x40001234 becomes 40 00 12 34, whatever the byte order of the
// machine.
void PutU32(std::uint8_t* at, std::uint32_t value) {
    PutU16(at, static_cast<std::uint16_t>(value >> 16));
    PutU16(at + 2, static_cast<std::uint16_t>(value));
}

// Picks the branch in Target(serial): the kinds listed go through AnswerObject, the others are
// handled in the client by Target's own switch. ClientSide is listed too, though AnswerObject
// closes it without a reply.
bool IsServerAnswered(TargetingKind kind) {
    switch (kind) {
    case TargetingKind::ServerObject:
    case TargetingKind::ServerPosition:
    case TargetingKind::MultiPlacement:
    case TargetingKind::ClientSide:
    case TargetingKind::HueCommand:
        return true;
    default:
        return false;
    }
}

} // namespace

// Sets the id byte up front; the other bytes stay zero until WritePacket or TargetLast fills them.
TargetManager::TargetManager(World& world) : world(world) {
    LastTargetPacket[0] = TargetPacketId;
}

// Opens a pick, or closes one when the flags are Cancel. It replaces kind and flags without
// telling the server about the pick that was open before; a cancel reply goes out only on the
// Cancel path.
void TargetManager::SetTargeting(TargetingKind kind, std::uint32_t cursorId, TargetFlags flags) {
    if (kind == TargetingKind::None)
        return;
    const bool wasTargeting = IsTargeting;
    // A placement replaced by another pick leaves no preview house behind.
    if (TargetingState == TargetingKind::MultiPlacement && kind != TargetingKind::MultiPlacement) {
        MultiTargetInfo.reset();
        world.HouseManager->RemoveMultiTargetHouse();
    }
    // Flags from Cancel upwards leave no pick open. With no pick open before, such a call sends
    // nothing.
    IsTargeting = static_cast<std::uint8_t>(flags) < static_cast<std::uint8_t>(TargetFlags::Cancel);
    TargetingState = kind;
    TargetingType = flags;
    // IsTargeting is already false here, so CancelTarget relies on the Cancel flags just stored to
    // send its reply. CursorId must still hold the old pick's id at this point, as that is the id
    // the reply carries.
    if (wasTargeting && !IsTargeting)
        CancelTarget();
    // Stored last because CancelTarget ends in Reset, which sets the id to 0.
    CursorId = cursorId;
}

void TargetManager::SetTargetingMulti(std::uint32_t cursorId, std::uint16_t model, std::uint16_t x,
                                      std::uint16_t y, std::uint16_t z, std::uint16_t hue) {
    SetTargeting(TargetingKind::MultiPlacement, cursorId, TargetFlags::Neutral);
    // The leading :: is needed, as the member of the same name hides the struct inside the class.
    // The values follow the struct's field order, with the model after the offsets, not the
    // parameter order.
    MultiTargetInfo = ::MultiTargetInfo{x, y, z, model, hue};
}

void TargetManager::SetTargeting(Callback callback, TargetFlags flags, std::uint32_t cursorId) {
    // Runs before the new callback is stored, so that a cancel made in here calls the earlier
    // pick's callback and not the new one.
    SetTargeting(TargetingKind::Callback, cursorId, flags);
    TargetCallback = std::move(callback);
}

// Records a reply in LastTargetPacket but sends nothing; the callers send through NetClientExt.
// Type is 0 for an object and 1 for a position. The cursor id takes bytes 2 to 5, the flags byte
// 6, the serial 7 to 10, then x, y, z and graphic two bytes each, which ends at byte 18 of 19.
void TargetManager::WritePacket(std::uint8_t type, std::uint32_t serial, std::uint16_t x, std::uint16_t y,
                                std::int8_t z, std::uint16_t graphic) {
    std::uint8_t* p = LastTargetPacket.data();
    p[0] = TargetPacketId;
    p[1] = type;
    PutU32(p + 2, CursorId);
    p[6] = static_cast<std::uint8_t>(TargetingType);
    PutU32(p + 7, serial);
    PutU16(p + 11, x);
    PutU16(p + 13, y);
    // The height goes through a signed 16-bit value to keep its sign over two bytes: -5 is written
    // as FF FB.
    PutU16(p + 15, static_cast<std::uint16_t>(static_cast<std::int16_t>(z)));
    PutU16(p + 17, graphic);
}

void TargetManager::SendObjectReply(std::uint32_t serial, std::uint16_t graphic, std::uint16_t x,
                                    std::uint16_t y, std::int8_t z) {
    NetClientExt::Send_TargetObject(world.Net(), serial, graphic, x, y, z, CursorId,
                                    static_cast<std::uint8_t>(TargetingType));
}

// Returns true when a question was opened, and the caller must then send nothing: the reply is
// left to the question's callback. False means the caller answers at once. The question needs a
// mobile other than the player, a player of notoriety 1 or 2, and the profile option that matches
// the cursor's flags.
bool TargetManager::AskCriminal(std::uint32_t serial) {
    const Profile* profile = ProfileManager::Current.get();
    const auto* mobile = dynamic_cast<const Mobile*>(world.Get(serial));
    if (!profile || !mobile || !world.Player || serial == world.Player->Serial ||
        !SerialHelper::IsMobile(serial))
        return false;
    if (world.Player->Notoriety != 1 && world.Player->Notoriety != 2)
        return false;
    if (GameActions::Windows().IsOpen(IGameWindows::Kind::Question))
        return false;
    const std::uint8_t notoriety = mobile->Notoriety;
    const bool harmful =
        TargetingType == TargetFlags::Harmful && profile->EnabledCriminalActionQuery && notoriety == 1;
    const bool beneficial = TargetingType == TargetFlags::Beneficial &&
                            profile->EnabledBeneficialCriminalActionQuery &&
                            (notoriety == 3 || notoriety == 4 || notoriety == 6);
    if (!harmful && !beneficial)
        return false;

    // The callback runs once the player has answered, when the mobile may have moved or be gone.
    // It therefore captures these copies and not the mobile pointer.
    const std::uint16_t graphic = mobile->Graphic;
    const std::uint16_t x = mobile->X;
    const std::uint16_t y = mobile->Y;
    const std::int8_t z = mobile->Z;
    GameActions::Windows().OpenQuestion(ResGeneral::get_ThisMayFlagYouCriminal(),
                                        [this, serial, graphic, x, y, z](bool yes) {
                                            // A refusal changes nothing, so the pick stays open
                                            // and another target can be chosen.
                                            if (!yes)
                                                return;
                                            SendObjectReply(serial, graphic, x, y, z);
                                            ClearTargetingWithoutTargetCancelPacket();
                                            if (LastTargetInfo.Serial != serial)
                                                GameActions::RequestMobileStatus(world, serial);
                                        });
    return true;
}

// Shared end of the object picks that IsServerAnswered names: remember the target, ask if needed,
// reply, close the pick.
void TargetManager::AnswerObject(GameObject& object, std::uint32_t serial) {
    // The player never becomes the last target through this path. Others are remembered before the
    // question, so a target stays the last one even if the player then refuses to confirm.
    const bool isPlayer = world.Player && serial == world.Player->Serial;
    if (!isPlayer)
        LastTargetInfo.SetEntity(serial);
    if (AskCriminal(serial))
        return;
    // A ClientSide pick skips the recording and the reply and is only closed below.
    if (TargetingState != TargetingKind::ClientSide) {
        WritePacket(0, serial, object.X, object.Y, object.Z, object.Graphic);
        SendObjectReply(serial, object.Graphic, object.X, object.Y, object.Z);
        if (SerialHelper::IsMobile(serial) && LastTargetInfo.Serial != serial)
            GameActions::RequestMobileStatus(world, serial);
    }
    // The hue command's notice comes with the client commands.
    ClearTargetingWithoutTargetCancelPacket();
    GameActions::Windows().CancelPendingDoubleClick();
}

// Answers the open pick with an object of the world. A serial the world does not know leaves the
// pick open, so the player can try again.
void TargetManager::Target(std::uint32_t serial) {
    if (!IsTargeting || !world.get_InGame())
        return;
    Entity* entity = world.Get(serial);
    if (!entity)
        return;

    if (IsServerAnswered(TargetingState)) {
        AnswerObject(*entity, serial);
        return;
    }
    switch (TargetingState) {
    // Something other than an item grabs nothing, but it still uses up the pick.
    case TargetingKind::GrabItem:
        if (SerialHelper::IsItem(serial))
            if (const auto* item = dynamic_cast<const Item*>(entity))
                GameActions::GrabItem(world, serial, item->Amount);
        ClearTargetingWithoutTargetCancelPacket();
        break;
    case TargetingKind::SetGrabBag:
        if (SerialHelper::IsItem(serial)) {
            if (Profile* profile = ProfileManager::Current.get())
                profile->GrabBagSerial = serial;
            GameActions::Print(world, Format::Composite(ResGeneral::get_GrabBagSet0(), serial));
        }
        ClearTargetingWithoutTargetCancelPacket();
        break;
    case TargetingKind::IgnorePlayer:
        // The ignore manager tells the player what came of the pick itself.
        if (world.IgnoreManager)
            world.IgnoreManager->AddIgnoredTarget(entity);
        // Unlike its neighbours this case ends with CancelTarget, which sends a cancel reply and
        // resets the whole pick state.
        CancelTarget();
        break;
    case TargetingKind::Callback:
        if (TargetCallback)
            TargetCallback(entity);
        ClearTargetingWithoutTargetCancelPacket();
        break;
    default:
        break;
    }
}

// A Callback pick is resolved to an object on the tile and sends nothing. Every other kind becomes
// a position reply through TargetPacket.
void TargetManager::Target(std::uint16_t graphic, std::uint16_t x, std::uint16_t y, std::int16_t z) {
    if (!IsTargeting)
        return;
    if (TargetingState == TargetingKind::Callback) {
        GameObject* found = nullptr;
        if (world.Map) {
            if (Chunk* chunk = world.Map->PeekChunk(x, y)) {
                // Walks the objects of one tile. The low three bits give the place inside the 8 by
                // 8 chunk: x 1234 is column 2, as 1234 = 154 * 8 + 2. The first match in list
                // order wins.
                for (GameObject* o = chunk->GetHeadObject(x & 7, y & 7); o; o = o->TileNext) {
                    // The land answer comes with graphic 0: the tile's land is its object.
                    const bool land = dynamic_cast<Land*>(o) != nullptr;
                    if (graphic == 0 ? land && o->Z == z : !land && o->Graphic == graphic && o->Z == z) {
                        found = o;
                        break;
                    }
                }
            }
        }
        if (found && TargetCallback)
            TargetCallback(found);
        ClearTargetingWithoutTargetCancelPacket();
        return;
    }
    if (graphic != 0) {
        const auto& tiles = TileDataLoader::StaticData;
        // The graphic indexes the tile table below, so one past its end is dropped and the pick
        // stays open.
        if (graphic >= tiles.size())
            return;
        // For example, a surface static at z 10 with height 5 is answered at z 15. The callback
        // branch above compares the plain z, since objects on the tile are stored with their base
        // height.
        if (world.Services().ClientVersion() > SurfaceHeightVersion && tiles[graphic].get_IsSurface())
            z = static_cast<std::int16_t>(z + tiles[graphic].Height);
    } else if (TargetingState == TargetingKind::ServerObject) {
        // Bare ground is no answer to a pick that wants an object; the cursor stays open.
        return;
    }
    // Remembers the height as answered, with the surface height already added.
    LastTargetInfo.SetStatic(graphic, x, y, static_cast<std::int8_t>(z));
    TargetPacket(graphic, x, y, static_cast<std::int8_t>(z));
}

// Records and sends a position reply with serial 0, then closes the pick. It takes z as given and
// leaves LastTargetInfo alone; Target above does both of those steps first.
void TargetManager::TargetPacket(std::uint16_t graphic, std::uint16_t x, std::uint16_t y, std::int8_t z) {
    if (!IsTargeting)
        return;
    WritePacket(1, 0, x, y, z, graphic);
    NetClientExt::Send_TargetXYZ(world.Net(), graphic, x, y, z, CursorId,
                                 static_cast<std::uint8_t>(TargetingType));
    GameActions::Windows().CancelPendingDoubleClick();
    ClearTargetingWithoutTargetCancelPacket();
}

// Sends the recorded reply again for the open pick. Only bytes 0 to 6 are renewed, so the
// request's own cursor id and flags go out, while serial, place and graphic from byte 7 on stay as
// WritePacket last left them. They are all zero if nothing was recorded yet.
void TargetManager::TargetLast() {
    if (!IsTargeting)
        return;
    std::uint8_t* p = LastTargetPacket.data();
    p[0] = TargetPacketId;
    p[1] = static_cast<std::uint8_t>(TargetingState);
    PutU32(p + 2, CursorId);
    p[6] = static_cast<std::uint8_t>(TargetingType);
    world.Net().Send(LastTargetPacket);
    GameActions::Windows().CancelPendingDoubleClick();
    ClearTargetingWithoutTargetCancelPacket();
}

// Cleans up what belongs to the kind first, then replies, then resets. The reply needs
// TargetingState, CursorId and TargetingType, so Reset has to come last.
void TargetManager::CancelTarget() {
    if (TargetingState == TargetingKind::MultiPlacement) {
        world.HouseManager->RemoveMultiTargetHouse();
        if (HouseCustomizationManager* designer = world.HouseCustomizationManager.get()) {
            designer->SelectedGraphic = 0;
            designer->EraseMode = false;
            designer->UpdateWindow();
        }
    }
    if (TargetingState == TargetingKind::Callback && TargetCallback) {
        // Taken out first, so that it runs once even when it opens or cancels a pick itself.
        Callback callback = std::exchange(TargetCallback, nullptr);
        callback(nullptr);
    }
    // The second test covers SetTargeting with Cancel flags, which has cleared IsTargeting before
    // it calls here.
    if (IsTargeting || TargetingType == TargetFlags::Cancel) {
        NetClientExt::Send_TargetCancel(world.Net(), static_cast<std::uint8_t>(TargetingState), CursorId,
                                        static_cast<std::uint8_t>(TargetingType));
        IsTargeting = false;
    }
    Reset();
}

// Leaves CursorId, TargetingType and TargetCallback as they are. Only a MultiPlacement pick
// changes its kind, to ServerObject, so that later calls do not treat the removed preview as still
// there.
void TargetManager::ClearTargetingWithoutTargetCancelPacket() {
    if (TargetingState == TargetingKind::MultiPlacement) {
        MultiTargetInfo.reset();
        TargetingState = TargetingKind::ServerObject;
        world.HouseManager->RemoveMultiTargetHouse();
    }
    IsTargeting = false;
}

// Sends nothing; use CancelTarget when the server must hear of it. The kind afterwards is
// ServerObject, not None, so only IsTargeting tells whether a pick is open.
void TargetManager::Reset() {
    ClearTargetingWithoutTargetCancelPacket();
    TargetCallback = nullptr;
    TargetingState = TargetingKind::ServerObject;
    CursorId = 0;
    MultiTargetInfo.reset();
    TargetingType = TargetFlags::Neutral;
}
