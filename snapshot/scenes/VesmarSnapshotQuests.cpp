// VesmarSnapshot: the quest scenes: the sample quest windows through the quest packet's own window.
#include <stdexcept>

#include "features/VesmarFeatures.h"
#include "gumps/Gump.h"
#include "snapshot/VesmarSnapshot.h"
#include "snapshot/scenes/VesmarQuestMock.h"
#include "snapshot/scenes/VesmarSnapshotScenes.h"

std::shared_ptr<Game::UI::Gumps::Gump> VesmarSnapshot::QuestSnapshot(VesmarSnapshotScenes& scenes, World& world,
                                                                      std::string_view key) {
    scenes.InGame(world);
    const std::optional<VesmarQuestPacket::Window> window = VesmarQuestMock::For(key);
    if (!window)
        throw std::runtime_error("no sample quest window " + std::string(key));
    if (!scenes.ShowQuest)
        throw std::runtime_error("no quest window");
    scenes.Feature().Quest.set_LastPosition(std::nullopt);
    return scenes.ShowQuest(world, *window);
}
