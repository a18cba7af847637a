// FastWalkStack: adding and taking keys.
#include "game/FastWalkStack.h"

// Both methods scan from slot 0, so a key added after a take can fill an earlier slot and come out
// before keys that were added sooner.
std::uint32_t FastWalkStack::AddValue(std::uint32_t key) {
    for (std::int32_t i = 0; i < Size; ++i) {
        if (keys_[i] == 0) {
            keys_[i] = key;
            return static_cast<std::uint32_t>(i);
        }
    }
    return 0;
}

std::uint32_t FastWalkStack::GetValue() {
    for (std::uint32_t& key : keys_) {
        if (key != 0) {
            const std::uint32_t value = key;
            key = 0;
            return value;
        }
    }
    return 0;
}
