// DelayedObjectClickManager: the one single click that waits for a possible double click; when
// its time comes it asks for the name and the context menu.
#pragma once

#include <cstdint>

class World;

class DelayedObjectClickManager {
public:
    static constexpr std::uint32_t NoSerial = 0xFFFFFFFF;

    struct Point {
        std::int32_t X = 0;
        std::int32_t Y = 0;
    };

    explicit DelayedObjectClickManager(World& world) : world(world) {}

    World& world;
    bool Enabled = false;
    std::uint32_t Serial = NoSerial;
    std::uint32_t DueTime = 0;
    // Where a text from the object is placed.
    std::int32_t X = 0;
    std::int32_t Y = 0;
    // The pointer when the click was set.
    Point MousePosition;

    // A new click replaces the pending one.
    void Set(std::uint32_t serial, std::int32_t x, std::int32_t y, std::uint32_t dueTime);
    void Clear();
    // Once a frame: sends the pending click when it is due.
    void Update();
};
