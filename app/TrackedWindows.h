// TrackedWindows: client windows (not opened by a packet) that the window registry still finds by
// kind and serial, so the actions' lookups, closes and folds and the world's refresh requests reach
// them as they reach a packet's window.
#pragma once

#include <memory>

#include "gumps/Gump.h"
#include "packets/PacketWindow.h"
#include "ui/WindowRegistry.h"

namespace TrackedWindows {

// Hands the window to the registry under (kind, serial); a refresh of the record marks it stale.
template <typename Window>
std::shared_ptr<Window> Track(WindowRegistry& registry, WindowKind kind, std::shared_ptr<Window> window,
                              std::uint32_t serial = 0) {
    auto record = std::make_shared<PacketWindow>(kind, serial);
    record->Refreshed = [weak = std::weak_ptr<Window>(window)] {
        if (const std::shared_ptr<Window> open = weak.lock())
            open->ContentsStale = true;
    };
    registry.Track(std::move(record), window);
    return window;
}

// The open window of the kind and serial, when it is a Window.
template <typename Window>
std::shared_ptr<Window> Find(const std::weak_ptr<WindowRegistry>& registry, WindowKind kind,
                             std::uint32_t serial = 0) {
    const std::shared_ptr<WindowRegistry> open = registry.lock();
    const auto record = open ? open->Find(kind, serial) : nullptr;
    auto window = record ? std::dynamic_pointer_cast<Window>(open->WindowOf(*record)) : nullptr;
    return window && !window->get_IsDisposed() ? window : nullptr;
}

} // namespace TrackedWindows
