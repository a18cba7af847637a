// Adds an entity to a table keyed by serial unless the serial is already there.
#pragma once

#include <utility>

class DictExt {
public:
    // The entity is a pointer-like handle or a value with a `Serial` member.
    // False, with the table unchanged, when its serial is already a key.
    template <typename Map, typename Entity>
    static bool Add(Map& dictionary, Entity&& entity) {
        const auto serial = SerialOf(entity);
        return dictionary.try_emplace(serial, std::forward<Entity>(entity)).second;
    }

private:
    template <typename Entity>
    static auto SerialOf(const Entity& entity) {
        if constexpr (requires { entity->Serial; })
            return entity->Serial;
        else
            return entity.Serial;
    }
};
