// VesmarAssistantSettingsTab: the assistant window's Settings tab: the pace, the life to stop at,
// the strip and the resume, and what the character keeps (names and routes) with its two buttons.
#pragma once

#include "assistant/windows/VesmarAssistantTab.h"

class VesmarAssistantSettingsTab : public VesmarAssistantTab {
public:
    using VesmarAssistantTab::VesmarAssistantTab;
    std::int32_t Build(std::int32_t top) override;
    // Forget names (16) and Forget routes (17).
    void Button(std::int32_t id);
    const std::u16string& get_Notice() const { return notice_; }

private:
    // The names and routes the character keeps, their Forget buttons and the notice; the bottom.
    std::int32_t BuildKept(std::int32_t y, std::int32_t width);

    std::u16string notice_;
};
