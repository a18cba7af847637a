// LightPassFixture: the scene frame under a clear midnight sky with the light pass run as a frame runs it,
// statics with art of the test's own, and reading the light target back.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "scenes/SceneFrameFixture.h"
#include "scenes/effects/VesmarSky.h"
#include "support/NightSky.h"

namespace LightPassTest {

using namespace SceneFrameTest;

class LightPassFixture : public SceneFrameFixture {
protected:
    void SetUp() override {
        SceneFrameFixture::SetUp();
        VesmarSky::Bench.off = false;
        Sky().SetWorldSource(std::make_shared<TestSupport::NightSky>());
    }

    void TearDown() override {
        Sky().SetWorldSource(nullptr);
        arts.clear();
        SceneFrameFixture::TearDown();
    }

    // Morning mist over the whole sky.
    static void Mist(bool on) { VesmarSky::Bench.twilightOverride = on ? -1.0f : 0.0f; }

    // One frame's light pass at the time, after the sky and the view of the frame.
    bool Frame(std::uint32_t now) {
        FrameClock::Now = now;
        Sky().Update(*w);
        scene->WorldList().GetViewPort();
        scene->Camera.UpdateMatrices();
        return scene->Lights().PrepareLightsRendering(*batcher_, scene->Camera.ViewMatrix(), targets);
    }

    Platform::Color LightPixel(int x, int y) const {
        std::vector<std::uint32_t> p(1);
        targets.LightTarget()->GetData({x, y, 1, 1}, p);
        return Platform::Color::FromPacked(p[0]);
    }

    // Static art of the given size: opaque where `opaque` says so.
    template <typename Opaque>
    void Art(std::uint16_t graphic, int width, int height, Opaque opaque) {
        std::vector<Platform::Color> pixels(std::size_t(width * height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (opaque(x, y))
                    pixels[std::size_t(y * width + x)] = Platform::Color(200, 200, 200, 255);
        arts.push_back(Texture(width, height, pixels));
        textures.art[0x4000u + graphic] = {arts.back().get(), {0, 0, width, height}};
    }

    // A static as the render list leaves it once it has faded in.
    Static& Put(std::uint16_t graphic, std::int32_t x, std::int32_t y, std::int8_t z) {
        Static& s = PutStatic(graphic, x, y, z);
        s.AlphaHue = 255;
        return s;
    }

    static void Tile(std::uint16_t graphic, TileFlag flags, std::uint8_t height = 0) {
        StaticTiles& data = TileDataLoader::StaticData[graphic];
        data.Flags = flags;
        data.Height = height;
    }

    // A light record as the object list leaves it, with the test's lamp shape.
    void Lamp(std::int32_t tileX, std::int32_t tileY, std::int8_t z, std::int32_t drawX, std::int32_t drawY) {
        GameSceneLights::LightData& light = scene->Lights().Lights[std::size_t(scene->Lights().LightCount++)];
        light = {};
        light.Id = LampShape;
        light.TileX = std::uint16_t(tileX);
        light.TileY = std::uint16_t(tileY);
        light.Z = z;
        light.DrawX = drawX;
        light.DrawY = drawY;
    }

    std::vector<std::unique_ptr<Platform::Texture2D>> arts;
};

} // namespace LightPassTest
