// VesmarAssistantStripGump: the running strip: a bar on screen while a script, routine or macro
// runs or a recording is on, with its elapsed time or the recording's progress, Pause or Continue,
// Stop, and a way back to the assistant window.
#pragma once

#include <cstdint>
#include <memory>

#include "gumps/Gump.h"

struct VesmarAssistantWindowContext;

namespace Game::UI::Controls {
class Label;
}

// Main thread. It closes itself when nothing runs or records, or the strip setting is off, and is
// made again when the run's paused state changes, so that its button shows the other caption.
class VesmarAssistantStripGump : public Game::UI::Gumps::Gump {
public:
    static constexpr std::int32_t StopId = 0;
    static constexpr std::int32_t AssistantId = 1;
    static constexpr std::int32_t PauseId = 2;
    static constexpr std::int32_t Height_ = 48;
    static constexpr std::int64_t RefreshMs = 250;

    // Built and placed by Show.
    VesmarAssistantStripGump(::World& world, std::shared_ptr<VesmarAssistantWindowContext> context);

    // The open strip, or a new one in front.
    static std::shared_ptr<VesmarAssistantStripGump>
    Show(::World& world, const std::shared_ptr<VesmarAssistantWindowContext>& context);

    // The status text of now; set only when it changed.
    void Refresh();
    void Update() override;
    void OnButtonClick(std::int32_t id) override;
    void Dispose() override;

    bool get_BuiltPaused() const { return paused_; }
    const Game::UI::Controls::Label* Status() const { return status_.get(); }

private:
    void Build();

    std::shared_ptr<VesmarAssistantWindowContext> context_;
    bool paused_ = false;
    std::shared_ptr<Game::UI::Controls::Label> status_;
    std::int64_t refreshedAt_ = 0;
};
