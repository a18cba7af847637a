// IContainerPlacement: what placing a new container window needs of the windows, the gump art,
// the game window and the world view.
#pragma once

#include <cstdint>
#include <optional>

class IContainerPlacement {
public:
    struct Point {
        std::int32_t X = 0;
        std::int32_t Y = 0;
    };
    struct Size {
        std::int32_t Width = 0;
        std::int32_t Height = 0;
    };

    virtual ~IContainerPlacement() = default;
    // The position the window manager remembers under a key (a container serial), if any.
    virtual std::optional<Point> SavedPosition(std::uint32_t serial) const = 0;
    // The unscaled size of a gump picture; none when the graphic has no art.
    virtual std::optional<Size> GumpSize(std::uint16_t graphic) const = 0;
    // The container windows' scale factor.
    virtual float ContainerScale() const = 0;
    // The game window's client area, in logical pixels.
    virtual Size ClientSize() const = 0;
    // Where the world view's top-left corner lies on the window.
    virtual Point WorldViewOrigin() const = 0;
    // The position of the open container window of a serial; none when no such window is open.
    virtual std::optional<Point> ContainerWindowPosition(std::uint32_t serial) const = 0;
};
