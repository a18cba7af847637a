// GumpKinds: the window kinds the open-window file can recreate, by kind number.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "platform/Point.h"

class World;
namespace Game::UI::Controls {
class Control;
}

class GumpKinds {
public:
    struct Kind {
        // Makes the window for restoring; it must be an ISavableGump.
        std::function<std::shared_ptr<Game::UI::Controls::Control>(World& world)> Create;
        // Whether the kind may sit in an anchored group.
        bool Groupable = false;
        // A kind without a window: the saved position is handed here instead.
        std::function<void(Platform::Point position)> RememberPosition;
    };

    void Register(std::int32_t type, Kind kind) { kinds_[type] = std::move(kind); }
    void Unregister(std::int32_t type) { kinds_.erase(type); }
    // None for a kind that is not registered.
    const Kind* Find(std::int32_t type) const {
        const auto it = kinds_.find(type);
        return it == kinds_.end() ? nullptr : &it->second;
    }

    // The kinds of the run; each window kind registers itself here.
    static GumpKinds& Shared() {
        static GumpKinds kinds;
        return kinds;
    }

private:
    std::map<std::int32_t, Kind> kinds_;
};
