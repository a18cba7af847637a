// WindowFactories: the table, by window kind, that builds the real window of a packet handler's
// record; each window joins it with its kind. A kind without a factory has no window yet.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>

#include "ui/IWindowRegistry.h"
#include "ui/WindowKind.h"

namespace Game::UI::Controls {
class Control;
}

class WindowFactories {
public:
    // The window for the record, or none when it cannot be built (the record is then disposed).
    using Factory =
        std::function<std::shared_ptr<Game::UI::Controls::Control>(IWindowRegistry::Window& record)>;

    void Set(WindowKind kind, Factory factory) {
        if (kind < WindowKind::Count)
            table_[std::size_t(kind)] = std::move(factory);
    }
    const Factory* Find(WindowKind kind) const {
        const Factory* factory = kind < WindowKind::Count ? &table_[std::size_t(kind)] : nullptr;
        return factory && *factory ? factory : nullptr;
    }

private:
    std::array<Factory, std::size_t(WindowKind::Count)> table_{};
};
