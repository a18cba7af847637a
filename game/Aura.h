// Aura: a soft white disc, hued when drawn, under a mobile's feet or at the cursor.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class EldmoorBatcher2D;

namespace Platform {
class Texture2D;
}

class Aura {
public:
    explicit Aura(std::int32_t radius);
    ~Aura();
    Aura(const Aura&) = delete;
    Aura& operator=(const Aura&) = delete;

    // Centred on the screen point; the texture is built on the first draw and after a dispose.
    void Draw(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, std::uint16_t hue, float depth);
    // The texture's pixels, 2 × radius square, red in the lowest byte: white fading to
    // transparent with the whole-pixel distance from the centre, alpha premultiplied.
    static std::vector<std::uint32_t> GenerateBlendedCircleColors(std::int32_t radius);
    void Dispose();

    std::int32_t get_Radius() const { return radius_; }
    const Platform::Texture2D* get_Texture() const { return texture_.get(); }

private:
    std::int32_t radius_;
    std::unique_ptr<Platform::Texture2D> texture_;
};
