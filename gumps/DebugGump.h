// DebugGump: a small translucent overlay with the frame rate and, in its full form, the versions,
// positions, the object under the mouse and the profiler's shares.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "gumps/ToolOverlayGump.h"

class BaseGameObject;
class Scene;

namespace Game::UI::Gumps {

class DebugGump : public ToolOverlayGump {
public:
    static constexpr std::uint32_t RefreshInterval = 100;
    // The camera's default zoom in steps above its minimum.
    static constexpr std::int32_t DefaultZoomSteps = 5;

    // Where the debug windows of one run were last left; (-1, -1) until one moved.
    struct RememberedPosition {
        Platform::Point Position{-1, -1};
    };
    // The game scene the window reads its camera and drawn objects from; none outside the world.
    using SceneSource = std::function<Scene*()>;

    // At the remembered position when both its coordinates are at least 1, else at (x, y); built.
    static std::shared_ptr<DebugGump> Create(::World& world, std::int32_t x, std::int32_t y,
                                             std::shared_ptr<RememberedPosition> last, SceneSource scene);
    // Not built yet: Create builds it.
    DebugGump(::World& world, std::int32_t x, std::int32_t y, std::shared_ptr<RememberedPosition> last,
              SceneSource scene);

    GumpType get_GumpType() const override { return GumpType::Debug; }
    // "minimized" holds the full-form flag.
    void Save(pugi::xml_node& element) const override;
    void Restore(const pugi::xml_node& element) override;

    void Update() override;

    // What the full form tells of the object under the mouse; empty without one.
    static std::u16string ReadObject(const BaseGameObject* object);

    bool FullDisplay = false;

protected:
    // A left double click switches between the compact and the full form, shown at once.
    void SwitchForm() override;
    void Remember(Platform::Point screen) override { last_->Position = screen; }

private:
    std::u16string FullText(Scene& scene) const;
    std::u16string CompactText(const Scene* scene) const;
    std::shared_ptr<RememberedPosition> last_;
    SceneSource scene_;
    std::uint32_t nextRefresh_ = 0;
};

} // namespace Game::UI::Gumps
