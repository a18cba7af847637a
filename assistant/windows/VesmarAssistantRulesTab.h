// VesmarAssistantRulesTab: the assistant window's Rules tab: the walking note, the server's rules
// and its last notice.
#pragma once

#include "assistant/windows/VesmarAssistantTab.h"

class VesmarAssistantRulesTab : public VesmarAssistantTab {
public:
    using VesmarAssistantTab::VesmarAssistantTab;
    std::int32_t Build(std::int32_t top) override;
};
