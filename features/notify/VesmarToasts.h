// VesmarToasts: the toasts of the running client: every feature's toast goes to the toast window of
// the run's window manager, timed by the frame clock.
#pragma once

#include <functional>
#include <memory>

#include "features/notify/VesmarToastGump.h"
#include "ui/IVesmarToasts.h"

class UIManager;

class VesmarToasts final : public IVesmarToasts {
public:
    // Shows nothing once the window manager is gone.
    VesmarToasts(std::weak_ptr<UIManager> windows, VesmarToastGump::Clock now);

    void Show(World& world, std::u16string_view text, const std::optional<std::u16string>& key,
              std::int32_t seconds, std::int32_t style) override;

private:
    std::weak_ptr<UIManager> windows_;
    VesmarToastGump::Clock now_;
};
