// VesmarToasts: the toasts of the running client.
#include "features/notify/VesmarToasts.h"

#include "ui/UIManager.h"

VesmarToasts::VesmarToasts(std::weak_ptr<UIManager> windows, VesmarToastGump::Clock now)
    : windows_(std::move(windows)), now_(std::move(now)) {}

void VesmarToasts::Show(World& world, std::u16string_view text, const std::optional<std::u16string>& key,
                        std::int32_t seconds, std::int32_t style) {
    if (const std::shared_ptr<UIManager> windows = windows_.lock())
        VesmarToastGump::Show(windows, now_, world, text, key, seconds, style);
}
