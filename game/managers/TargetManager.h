// TargetManager: the target cursor of the session: the open pick with the server's cursor id and
// flags, the multi placement preview, the replies and the last targets.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "game/TargetFlags.h"
#include "game/TargetingKind.h"

class GameObject;
class World;

// The last thing targeted: an object (serial, graphic, x and y 0xFFFF, z -128) or a position
// (serial 0 with the tile's graphic and place).
struct LastTargetInfo {
    std::uint32_t Serial = 0;
    std::uint16_t Graphic = 0;
    std::uint16_t X = 0;
    std::uint16_t Y = 0;
    std::int8_t Z = 0;

    void SetEntity(std::uint32_t serial) {
        Serial = serial;
        Graphic = 0xFFFF;
        X = Y = 0xFFFF;
        Z = -128;
    }
    void SetStatic(std::uint16_t graphic, std::uint16_t x, std::uint16_t y, std::int8_t z) {
        Serial = 0;
        Graphic = graphic;
        X = x;
        Y = y;
        Z = z;
    }
};

// The multi the server asks to place, as its request gives it.
struct MultiTargetInfo {
    std::uint16_t XOff = 0;
    std::uint16_t YOff = 0;
    std::uint16_t ZOff = 0;
    std::uint16_t Model = 0;
    std::uint16_t Hue = 0;
};

class TargetManager {
public:
    // The target reply as it last went out.
    static constexpr std::size_t TargetPacketSize = 19;
    using Callback = std::function<void(GameObject*)>;

    explicit TargetManager(World& world);

    World& world;
    // A pick is open.
    bool IsTargeting = false;
    TargetingKind TargetingState = TargetingKind::None;
    // The server's id of the request, echoed in every reply.
    std::uint32_t CursorId = 0;
    TargetFlags TargetingType = TargetFlags::Neutral;
    std::array<std::uint8_t, TargetPacketSize> LastTargetPacket{};
    ::LastTargetInfo LastTargetInfo;
    std::optional<::MultiTargetInfo> MultiTargetInfo;
    // What a Callback pick calls with the picked object (none when cancelled).
    Callback TargetCallback;
    // The last attacked mobile.
    std::uint32_t LastAttack = 0;
    // The mobile the macro runner's target-next and target-nearest chose.
    std::uint32_t MacroTarget = 0;
    std::uint32_t SelectedTarget = 0;

    // The server's multi-placement pick is open.
    bool IsPlacingMulti() const { return IsTargeting && TargetingState == TargetingKind::MultiPlacement; }

    // Kind None is ignored; flags Cancel close an open pick with a cancel reply.
    void SetTargeting(TargetingKind kind, std::uint32_t cursorId, TargetFlags flags);
    void SetTargetingMulti(std::uint32_t cursorId, std::uint16_t model, std::uint16_t x, std::uint16_t y,
                           std::uint16_t z, std::uint16_t hue);
    // A Callback pick; the callback is called once, with the object or with none on cancel.
    void SetTargeting(Callback callback, TargetFlags flags = TargetFlags::Neutral,
                      std::uint32_t cursorId = 0);

    // The object answer.
    void Target(std::uint32_t serial);
    // The position answer: a ground tile (graphic 0) or a static.
    void Target(std::uint16_t graphic, std::uint16_t x, std::uint16_t y, std::int16_t z);
    void TargetLast();
    void TargetPacket(std::uint16_t graphic, std::uint16_t x, std::uint16_t y, std::int8_t z);
    void CancelTarget();
    // Closes the pick here without telling the server.
    void ClearTargetingWithoutTargetCancelPacket();
    void Reset();

private:
    void WritePacket(std::uint8_t type, std::uint32_t serial, std::uint16_t x, std::uint16_t y, std::int8_t z,
                     std::uint16_t graphic);
    void SendObjectReply(std::uint32_t serial, std::uint16_t graphic, std::uint16_t x, std::uint16_t y,
                         std::int8_t z);
    // Whether the answer waits for the player to confirm a criminal act.
    bool AskCriminal(std::uint32_t serial);
    void AnswerObject(GameObject& object, std::uint32_t serial);
};
