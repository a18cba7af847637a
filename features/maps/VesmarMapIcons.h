// VesmarMapIcons: the small pixel-art icons of the map markers, by kind: their pixels, and their
// textures on the graphics device.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform {
class GraphicsDevice;
class Texture2D;
} // namespace Platform

class VesmarMapIcons {
public:
    static constexpr std::int32_t Size = 14;
    static constexpr std::int32_t Kinds = 16;
    using Pixels14 = std::array<std::uint32_t, Size * Size>;

    // Rows of "a", "b", "c" (the three colours, packed RGBA) and "." (transparent).
    struct Art {
        std::vector<std::string> Rows;
        std::uint32_t A = 0;
        std::uint32_t B = 0;
        std::uint32_t C = 0;
    };

    // The kind when the table has it, else 0 (the pin).
    static std::int32_t Known(std::int32_t kind);
    // The icon's 14 x 14 packed colours, row by row: the art centred with a one-pixel margin and a
    // dark outline around it. Built once.
    static const Pixels14& Pixels(std::int32_t kind);
    // 12 rows of 12 cells: "." outside the radius around the centre, else the shape's letter for the
    // distance and angle.
    static std::vector<std::string> Disc(float radius,
                                         const std::function<char(float distance, float angle)>& shape);

    // The icon's texture on the device, made on first use and again when the device or a disposal
    // took the old one.
    Platform::Texture2D* Texture(Platform::GraphicsDevice& device, std::int32_t kind);

    VesmarMapIcons();
    ~VesmarMapIcons();
    VesmarMapIcons(const VesmarMapIcons&) = delete;
    VesmarMapIcons& operator=(const VesmarMapIcons&) = delete;

private:
    std::array<std::unique_ptr<Platform::Texture2D>, Kinds> textures_;
    Platform::GraphicsDevice* device_ = nullptr;
};
