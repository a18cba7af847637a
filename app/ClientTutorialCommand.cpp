// ClientTutorialCommand: the sample tutorial behind the chat command.
#include "app/ClientTutorialCommand.h"

#include "app/WiringKit.h"
#include "base/text/Vesmar.h"
#include "config/FrameClock.h"
#include "features/VesmarFeatures.h"
#include "features/notify/VesmarToasts.h"
#include "game/World.h"
#include "game/managers/CommandManager.h"
#include "snapshot/scenes/VesmarTutorialMock.h"

// Builds one toast object and one tutorial runner, which all worlds given to the returned function
// share. The runner's tutorial pointer shares ownership of the whole features object, so the
// tutorial stays valid as long as the runner lives. The features must not be null here, since the
// address is taken from them at once.
std::function<void(World&)> ClientTutorialCommand::Install(const WiringKit& kit) {
    const std::shared_ptr<VesmarFeatures>& features = kit.features;
    std::weak_ptr<UIManager> windows = kit.windows;
    auto toasts = std::make_shared<VesmarToasts>(std::move(windows), [] { return FrameClock::Now; });
    auto mock = std::make_shared<VesmarTutorialMock>(std::shared_ptr<VesmarTutorial>(features, &features->Tutorial),
                                                     [toasts] { return toasts.get(); },
                                                     [] { return Vesmar::IsPortuguese(); });
    return [mock](World& world) {
        if (!world.CommandManager || world.CommandManager->TutorialCommand)
            return;
        // Captures the world by reference, as the command is stored in that world's own command
        // manager. It must not be called after the world is gone.
        world.CommandManager->TutorialCommand = [mock, &world](const std::vector<std::u16string>& words) {
            mock->Command(world, words);
        };
    };
}
