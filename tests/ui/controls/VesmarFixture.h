// VesmarFixture: the product controls on the headless batcher with block fonts, reading back each
// solid rectangle's colour, alpha and place, and a window manager slot for the control under the mouse.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "platform/Texture2D.h"
#include "render/TextFixture.h"
#include "ui/ControlTestSupport.h"
#include "ui/UIRenderLists.h"

namespace ControlTest {

// One queued sprite; colour 0 for a sprite that is not a solid rectangle (a glyph).
struct Solid {
    int x, y, w, h;
    std::uint32_t colour;
    float alpha;
    float depth;
};

// (x, y, width, height) of a solid, for comparing places.
inline std::array<int, 4> Rect(const Solid& s) {
    return {s.x, s.y, s.w, s.h};
}

class VesmarFixture : public TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        IUIManager::set_Current(manager_);
        Target(64, 64);
        batcher_->Begin();
    }
    void TearDown() override {
        batcher_->End();
        IUIManager::set_Current({});
        TextFixture::TearDown();
    }

    std::vector<Solid> Read() {
        std::vector<Solid> out;
        const auto sprites = batcher_->QueuedSprites();
        const auto textures = batcher_->QueuedTextures();
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            const auto& a = sprites[i].vertices[0];
            const auto& d = sprites[i].vertices[3];
            std::uint32_t colour = 0;
            if (textures[i]->Width() == 1 && textures[i]->Height() == 1) {
                std::uint32_t texel = 0;
                textures[i]->GetData(std::span<std::uint32_t>(&texel, 1));
                colour = texel;
            }
            out.push_back({int(a.position.x), int(a.position.y), int(d.position.x - a.position.x),
                           int(d.position.y - a.position.y), colour, a.hue.z, a.position.z});
        }
        batcher_->Flush();
        return out;
    }
    std::vector<Solid> Draw(Game::UI::Controls::Control& control, int x, int y, float depth = 1) {
        UIRenderLists lists;
        control.AddToRenderLists(lists, x, y, depth);
        lists.Draw(*batcher_);
        return Read();
    }
    static std::vector<Solid> OfColour(const std::vector<Solid>& drawn, std::uint32_t colour) {
        std::vector<Solid> out;
        for (const Solid& s : drawn)
            if (s.colour == colour)
                out.push_back(s);
        return out;
    }
    void Hover(const std::shared_ptr<Game::UI::Controls::Control>& control) { manager_->mouseOver = control; }

    std::shared_ptr<FocusManager> manager_ = std::make_shared<FocusManager>();
};

} // namespace ControlTest
