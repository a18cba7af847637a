// VesmarQuestConfirmGump: the small yes/no question in front of the quest window that guards the
// abandoning of a quest.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "gumps/Gump.h"

// Not modal. Yes (1) runs the action, No (0) and a right click only close it.
class VesmarQuestConfirmGump : public Game::UI::Gumps::Gump {
public:
    static constexpr std::int32_t WindowWidth = 360;
    static constexpr std::int32_t YesId = 1;
    static constexpr std::int32_t NoId = 0;

    VesmarQuestConfirmGump(::World& world, std::function<void()> action);
    // Built once it is shared (its controls hold their parent).
    static std::shared_ptr<VesmarQuestConfirmGump> Create(::World& world, const std::u16string& message,
                                                          std::function<void()> action);

    void OnButtonClick(std::int32_t id) override;
    void CloseWithRightClick() override;

private:
    void Build(const std::u16string& message);

    std::function<void()> action_;
};
