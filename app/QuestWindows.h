// QuestWindows: the quests in the running client: the quest packet's windows open over the run's
// window manager, their texts resolve through the game's localized messages.
#pragma once

#include <functional>
#include <memory>

class ClientProductPacketServices;
class ClilocLoader;
class UIManager;
struct VesmarFeatures;
struct WiringKit;

class QuestWindows {
public:
    // The quest windows over the kit's features and windows; their texts through its clilocs.
    static void Install(const WiringKit& kit);
};
