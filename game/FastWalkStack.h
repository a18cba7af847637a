// FastWalkStack: the keys the server hands out for walk requests, five slots, 0 an empty one.
#pragma once

#include <array>
#include <cstdint>

class FastWalkStack {
public:
    static constexpr std::int32_t Size = 5;

    // Puts the key in the first empty slot and returns that slot's index; 0 when every slot
    // is taken (the key is dropped).
    std::uint32_t AddValue(std::uint32_t key);
    // Sets the slot (0 to 4; others are ignored).
    void SetValue(std::size_t slot, std::uint32_t key) {
        if (slot < keys_.size())
            keys_[slot] = key;
    }
    // Takes the key of the first filled slot, which becomes empty; 0 when none is left.
    std::uint32_t GetValue();

private:
    std::array<std::uint32_t, Size> keys_{};
};
