// RegistryWorldWindows: the world's window calls over the packet handlers' window registry: the
// container and loot-grid windows rebuild, and an item's windows close, by kind and serial. The
// calls of windows not in the registry yet stay with the null class.
#pragma once

#include <functional>

#include "game/NullWorldServices.h"

class IWindowRegistry;

class RegistryWorldWindows : public NullWorldWindows {
public:
    using RegistrySource = std::function<IWindowRegistry*()>;

    explicit RegistryWorldWindows(RegistrySource registry) : registry_(std::move(registry)) {}

    void RefreshContainer(std::uint32_t serial) override;
    void RefreshGridLoot(std::uint32_t serial) override;
    void DisposeItemWindows(std::uint32_t serial, bool corpse) override;

private:
    RegistrySource registry_;
};
