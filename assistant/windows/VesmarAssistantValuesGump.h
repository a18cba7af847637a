// VesmarAssistantValuesGump: what a running script works with, four times a second: its line, the
// names it kept, its timers and the last journal lines.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "assistant/commands/AssistantValues.h"
#include "gumps/Gump.h"

class VesmarAssistant;
struct VesmarAssistantWindowContext;

// Main thread. The rows are read four times a second; the controls are made again only when the
// rows differ from those shown.
class VesmarAssistantValuesGump : public Game::UI::Gumps::Gump {
public:
    static constexpr std::int32_t Width_ = 516;
    static constexpr std::int64_t RefreshMs = 250;

    // Built and placed by Open.
    VesmarAssistantValuesGump(::World& world, std::shared_ptr<VesmarAssistantWindowContext> context);

    // Brings the open values window to the front, or opens one.
    static std::shared_ptr<VesmarAssistantValuesGump>
    Open(::World& world, const std::shared_ptr<VesmarAssistantWindowContext>& context);

    // The rows of now, in game.
    static std::vector<AssistantValueRow> Now(::World& world, VesmarAssistant& controller);
    // Forced: built whatever was shown (out of game: the one row asking to enter).
    void Refresh(bool force);
    static bool Same(const std::vector<AssistantValueRow>& a, const std::vector<AssistantValueRow>& b);
    void Build(const std::vector<AssistantValueRow>& rows);
    void Update() override;
    void OnButtonClick(std::int32_t id) override;
    void Dispose() override;

    const std::vector<AssistantValueRow>& get_Rows() const { return rows_; }
    // How often the controls were made, for the tests.
    std::int32_t get_Builds() const { return builds_; }

private:
    std::shared_ptr<VesmarAssistantWindowContext> context_;
    std::vector<AssistantValueRow> rows_;
    std::int64_t refreshedAt_ = 0;
    std::int32_t builds_ = 0;
};
