// QuestWindows: the quests in the running client: the quest packet's windows open over the run's
// window manager, their texts resolve through the game's localized messages.
#pragma once

#include <functional>
#include <memory>

class ClientProductPacketServices;
class ClilocLoader;
class UIManager;
struct VesmarFeatures;

class QuestWindows {
public:
    // `clilocs` gives the loaded table (none before the game files are loaded).
    static void Install(ClientProductPacketServices& product, const std::shared_ptr<VesmarFeatures>& features,
                        std::weak_ptr<UIManager> windows, std::function<const ClilocLoader*()> clilocs);
};
