// ControlArtFixture: the controls' art from a fake texture cache on one page (each picture in its
// own column, an opaque rectangle as its hit mask), a headless batcher that reads back what the
// controls drew, and a window manager slot for the control under the mouse.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "game/NullTextureCaches.h"
#include "render/BatcherFixture.h"
#include "render/SolidColorTextureCache.h"
#include "ui/ControlTestSupport.h"
#include "ui/InterfaceArt.h"
#include "ui/UIRenderLists.h"

namespace ControlTest {

class FakeArt final : public NullTextureCaches {
public:
    std::map<std::uint32_t, Sprite> gumps, art;
    std::map<std::uint32_t, Platform::Rectangle> gumpMasks;
    std::map<std::uint16_t, Platform::Rectangle> artMasks;
    mutable std::vector<std::tuple<std::uint32_t, int, int>> gumpPicks;

    Sprite GetArt(std::uint32_t id) override { return Find(art, id); }
    Sprite GetGump(std::uint32_t id) override { return Find(gumps, id); }
    bool PickArt(std::uint16_t graphic, std::int32_t x, std::int32_t y) const override {
        const auto it = artMasks.find(graphic);
        return it != artMasks.end() && Inside(it->second, x, y);
    }
    bool PickGump(std::uint32_t id, std::int32_t x, std::int32_t y) const override {
        gumpPicks.emplace_back(id, x, y);
        const auto it = gumpMasks.find(id);
        return it != gumpMasks.end() && Inside(it->second, x, y);
    }

private:
    static bool Inside(const Platform::Rectangle& r, int x, int y) {
        return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
    }
    static Sprite Find(const std::map<std::uint32_t, Sprite>& table, std::uint32_t id) {
        const auto it = table.find(id);
        return it == table.end() ? Sprite{} : it->second;
    }
};

// One sprite the batcher queued, in pixels; `column` is the picture's column on the page.
struct Drawn {
    float x, y, w, h;
    Platform::Vector3 hue;
    float depth;
    int column;
};

class ControlArtFixture : public BatcherFixture {
protected:
    static constexpr int PageSize = 4096;
    static constexpr int Column = 64;

    void SetUp() override {
        BatcherFixture::SetUp();
        page_ = std::make_unique<Platform::Texture2D>(Device(), PageSize, PageSize);
        SolidColorTextureCache::Initialize(Device());
        InterfaceArt::Set(&art_);
        IUIManager::set_Current(manager_);
        Target(64, 64);
        batcher_->Begin();
    }
    void TearDown() override {
        batcher_->End();
        IUIManager::set_Current({});
        InterfaceArt::Set(nullptr);
        SolidColorTextureCache::Reset();
        page_.reset();
        BatcherFixture::TearDown();
    }

    // A picture of the size whose whole rectangle is opaque, unless a mask is given.
    void Gump(std::uint32_t id, int w, int h, std::optional<Platform::Rectangle> mask = std::nullopt) {
        art_.gumps[id] = {page_.get(), {Place(), 0, w, h}};
        art_.gumpMasks[id] = mask.value_or(Platform::Rectangle{0, 0, w, h});
    }
    void Static(std::uint16_t graphic, int w, int h) {
        art_.art[graphic + ITextureCaches::StaticArtBase] = {page_.get(), {Place(), 0, w, h}};
        art_.artMasks[graphic] = {0, 0, w, h};
    }
    // The column of a picture, for comparing with Drawn::column.
    int ColumnOf(std::uint32_t id) const { return art_.gumps.at(id).Source.x / Column; }

    // Runs the lists through the batcher and reads back the sprites queued since the last read.
    std::vector<Drawn> Run(UIRenderLists& lists) {
        lists.Draw(*batcher_);
        return Queued();
    }
    std::vector<Drawn> Queued() {
        std::vector<Drawn> out;
        for (const SpriteQuad& s : batcher_->QueuedSprites()) {
            const auto& a = s.vertices[0];
            const auto& d = s.vertices[3];
            out.push_back({a.position.x, a.position.y, d.position.x - a.position.x,
                           d.position.y - a.position.y, a.hue, a.position.z,
                           int(a.textureCoordinate.x * PageSize + 0.5f) / Column});
        }
        batcher_->Flush();
        return out;
    }
    std::vector<Drawn> DrawControl(Game::UI::Controls::Control& control, int x, int y, float depth = 1) {
        UIRenderLists lists;
        control.AddToRenderLists(lists, x, y, depth);
        return Run(lists);
    }

    FakeArt art_;
    std::shared_ptr<FocusManager> manager_ = std::make_shared<FocusManager>();

private:
    int Place() { return Column * next_++; }
    std::unique_ptr<Platform::Texture2D> page_;
    int next_ = 0;
};

// Records the page changes and button ids that climb to it.
class RecordingWindow : public Game::UI::Controls::Control {
public:
    std::vector<int> pages, buttons;
    void ChangePage(std::int32_t page) override { pages.push_back(page); }
    void OnButtonClick(std::int32_t id) override { buttons.push_back(id); }
};

} // namespace ControlTest
