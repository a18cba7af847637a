// IRecorderGame: what the macro recorder asks the game about the player and the objects a sent
// packet names; RecordedThing is its answer about one object.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct RecordedThing {
    std::int32_t Graphic = 0;
    std::int32_t Hue = 0;
    std::u16string Name;
    bool IsItem = false;
    std::int32_t Amount = 0;
    bool operator==(const RecordedThing&) const = default;
    std::u16string ToString() const;
};

class IRecorderGame {
public:
    virtual ~IRecorderGame() = default;
    // 0 when there is no player.
    virtual std::uint32_t PlayerSerial() const = 0;
    // The item on the player's backpack layer, 0 when none.
    virtual std::uint32_t BackpackSerial() const = 0;
    // None for a serial that is not in the world.
    virtual std::optional<RecordedThing> Thing(std::uint32_t serial) const = 0;
    virtual std::optional<std::u16string> SpellName(std::int32_t id) const = 0;
    virtual std::optional<std::u16string> SkillName(std::int32_t id) const = 0;
};
