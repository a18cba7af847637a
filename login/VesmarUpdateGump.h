// VesmarUpdateGump: the in-game window of the update watcher: what it does (checking, up to date,
// downloading with progress, ready, restarting, failed) and the actions of each state.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "gumps/Gump.h"

class UIManager;
class VesmarUpdates;

namespace Game::UI::Controls {
class Label;
} // namespace Game::UI::Controls

namespace Game::UI::Gumps {

class VesmarUpdateGump : public Gump {
public:
    enum : std::int32_t { UpdateNowButton = 1, LaterButton = 2, CloseButton = 3, RetryButton = 4 };

    // The download bar.
    class ProgressBar : public Controls::Control {
    public:
        ProgressBar(std::int32_t width, std::int32_t height);
        bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
        // The filled width for the bar's width and fraction.
        std::int32_t FilledWidth() const;
        float Fraction = 0.0f;
    };

    // Brings the open window to the front, or opens one.
    static void Show(::World& world, const std::shared_ptr<UIManager>& windows,
                     const std::shared_ptr<VesmarUpdates>& updates);

    VesmarUpdateGump(::World& world, std::shared_ptr<VesmarUpdates> updates, std::function<std::int32_t()> screenWidth);

    void Build();
    void Update() override;
    void UpdateProgress();
    void OnButtonClick(std::int32_t buttonId) override;

    // bytes / 2^20 with one decimal below 10 MB and whole from there; at least 0.1 for any byte.
    static std::string Megabytes(std::int64_t bytes);

    // What the contents show, for the tests.
    const std::shared_ptr<Controls::Label>& get_Title() const { return title_; }
    const std::shared_ptr<Controls::Label>& get_Body() const { return body_; }
    const std::shared_ptr<ProgressBar>& get_Bar() const { return bar_; }
    const std::shared_ptr<Controls::Label>& get_ProgressLabel() const { return progressLabel_; }

private:
    std::shared_ptr<VesmarUpdates> updates_;
    std::function<std::int32_t()> screenWidth_;
    std::int32_t builtState_ = -1;
    bool builtGaveUp_ = false;
    std::shared_ptr<Controls::Label> title_, body_;
    std::shared_ptr<ProgressBar> bar_;
    std::shared_ptr<Controls::Label> progressLabel_;
    std::int64_t shownBytes_ = -1;
};

} // namespace Game::UI::Gumps
