// ClientAssistantWindows: the assistant's window in the running client, over the context's
// controller, the run's window manager, the frame clock and the game's system messages.
#pragma once

#include <memory>

#include "assistant/windows/VesmarAssistantGump.h"

class GameContext;
class UIManager;
class World;

class ClientAssistantWindows {
public:
    // None when the context has no assistant.
    static std::optional<VesmarAssistantGump::Services> Services(GameContext& context,
                                                                 std::weak_ptr<UIManager> windows);
    // The top bar's assistant button.
    static void Toggle(GameContext& context, const std::shared_ptr<UIManager>& windows, World& world);
};
