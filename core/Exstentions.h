// Small helpers over arrays and sequences.
#pragma once

#include <utility>

class Exstentions {
public:
    // Calls the action with each element, from index 0 up.
    template <typename Array, typename Action>
    static void ForEach(Array&& array, Action&& action) {
        for (auto&& element : array)
            action(element);
    }
};
