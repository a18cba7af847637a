// BatcherFixture: a headless device with a batcher, synthetic hue and light textures and pixel helpers.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "platform/Color.h"
#include "platform/GraphicsFixture.h"
#include "platform/RenderTarget2D.h"
#include "platform/Vector3.h"
#include "render/EldmoorBatcher2D.h"

// The hue of a draw that keeps its texels' colours, and the plain colours the tests draw with.
inline constexpr Platform::Vector3 NoHue{0, 0, 1};
inline constexpr Platform::Color White(255, 255, 255), Red(255, 0, 0), Green(0, 255, 0), Blue(0, 0, 255);

class BatcherFixture : public GraphicsFixture {
protected:
    static constexpr int HueWidth = 512;
    static constexpr int HueHeight = 1024;
    static constexpr int LightWidth = 32;
    static constexpr int LightHeight = 63;

    // Colour k of hue index h, made so that every field can be read back from a pixel.
    static Platform::Color HueTexel(int h, int k) {
        return Platform::Color(uint8_t(k * 8 + 4), uint8_t(h % 16 * 16), uint8_t(h / 16 % 256), 255);
    }
    static Platform::Color LightTexel(int column, int row) {
        return Platform::Color(uint8_t(column * 8 + 4), uint8_t(row * 4), 200, 255);
    }

    static void SetUpTestSuite() {
        GraphicsFixture::SetUpTestSuite();
        std::vector<uint32_t> hues(size_t(HueWidth) * HueHeight);
        for (int row = 0; row < HueHeight; ++row) {
            for (int column = 0; column < HueWidth; ++column) {
                hues[size_t(row * HueWidth + column)] =
                    HueTexel(row * 16 + column / 32, column % 32).PackedValue();
            }
        }
        hues_ = std::make_unique<Platform::Texture2D>(Device(), HueWidth, HueHeight);
        hues_->SetData(hues);
        std::vector<uint32_t> lights(size_t(LightWidth) * LightHeight);
        for (int row = 0; row < LightHeight; ++row) {
            for (int column = 0; column < LightWidth; ++column) {
                lights[size_t(row * LightWidth + column)] = LightTexel(column, row).PackedValue();
            }
        }
        lights_ = std::make_unique<Platform::Texture2D>(Device(), LightWidth, LightHeight);
        lights_->SetData(lights);
    }

    static void TearDownTestSuite() {
        hues_.reset();
        lights_.reset();
        GraphicsFixture::TearDownTestSuite();
    }

    void SetUp() override {
        GraphicsFixture::SetUp();
        batcher_ = std::make_unique<EldmoorBatcher2D>(Device());
        Device().SetTexture(1, hues_.get());
        Device().SetTexture(2, lights_.get());
    }

    void TearDown() override {
        Device().SetRenderTarget(nullptr);
        target_.reset();
        batcher_.reset();
        GraphicsFixture::TearDown();
    }

    // A fresh target of the size, current and cleared to transparent black.
    void Target(int width, int height) {
        Device().SetRenderTarget(nullptr);
        target_ = std::make_unique<Platform::RenderTarget2D>(Device(), width, height);
        Device().SetRenderTarget(target_.get());
        Device().Clear(Platform::Color::Transparent());
    }

    Platform::Color Pixel(int x, int y) const {
        std::vector<uint32_t> p(1);
        target_->GetData({x, y, 1, 1}, p);
        return Platform::Color::FromPacked(p[0]);
    }

    std::vector<uint32_t> Pixels() const { return Read(*target_); }

    std::unique_ptr<Platform::Texture2D> Texture(int width, int height, std::vector<Platform::Color> texels) {
        auto t = std::make_unique<Platform::Texture2D>(Device(), width, height);
        std::vector<uint32_t> packed;
        for (Platform::Color c : texels) {
            packed.push_back(c.PackedValue());
        }
        t->SetData(packed);
        return t;
    }

    // Draws one quad of our own vertices through the batcher's current pass, the way meshes draw.
    void DrawVertices(const Platform::Texture2D& texture, const SpriteQuad& quad) {
        Platform::VertexBuffer vertices(Device(), PositionNormalTextureColor4::VertexDeclaration(), 4, true);
        vertices.SetData(0, &quad, sizeof(quad), Platform::SetDataOptions::Discard);
        Platform::IndexBuffer& indices = batcher_->GetDynamicIndexBuffer(6);
        const uint16_t order[6] = {0, 1, 2, 1, 3, 2};
        indices.SetData(0, order, sizeof(order), Platform::SetDataOptions::Discard);
        batcher_->Begin();
        batcher_->SetWorldOffset(0, 0);
        Device().SetVertexBuffer(&vertices);
        Device().SetIndexBuffer(&indices);
        batcher_->DrawDirectIndexed(&texture, 0, 2, 4);
        batcher_->ResetWorldOffset();
        batcher_->End();
    }

    static inline std::unique_ptr<Platform::Texture2D> hues_;
    static inline std::unique_ptr<Platform::Texture2D> lights_;
    std::unique_ptr<EldmoorBatcher2D> batcher_;
    std::unique_ptr<Platform::RenderTarget2D> target_;
};

// Premultiplied result of a colour at a weight, as the effect writes it.
inline Platform::Color Weighted(Platform::Color c, double w, double alpha = -1) {
    auto ch = [w](double v) { return uint8_t(std::min(255.0, v * w + 0.5)); };
    return Platform::Color(ch(c.r), ch(c.g), ch(c.b), ch(alpha < 0 ? c.a : alpha));
}
