// IVesmarToasts: the one way every feature tells the player something short: a toast in the corner
// of the game window. The features above the login side and the assistant reach it through this.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class World;

class IVesmarToasts {
public:
    virtual ~IVesmarToasts() = default;
    // A toast of `text` for `seconds` (0: by its length) in a style 0..6; a toast with the key of
    // a queued one replaces it. A blank text shows nothing.
    virtual void Show(World& world, std::u16string_view text, const std::optional<std::u16string>& key,
                      std::int32_t seconds, std::int32_t style) = 0;
};

// Shows nothing: until the toast window is wired, and in tests that don't look at toasts.
class NullVesmarToasts final : public IVesmarToasts {
public:
    void Show(World&, std::u16string_view, const std::optional<std::u16string>&, std::int32_t,
              std::int32_t) override {}
};
