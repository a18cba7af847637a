// QuestWindows: wiring the quest windows.
#include "app/QuestWindows.h"

#include "app/ClientProductPacketServices.h"
#include "app/WiringKit.h"
#include "features/VesmarFeatures.h"
#include "features/quests/VesmarQuestGump.h"

// Gives the packet services a callback that shows a quest window and a resolver for its texts. The
// services are filled once here and copied into the callback; their quest state is a plain pointer
// into the features, which is why the callback also holds the features themselves.
void QuestWindows::Install(const WiringKit& kit) {
    ClientProductPacketServices& product = *kit.product;
    const std::shared_ptr<VesmarFeatures>& features = kit.features;
    std::weak_ptr<UIManager> windows = kit.windows;
    std::function<const ClilocLoader*()> clilocs = kit.clilocs;
    VesmarQuestGump::Services services;
    services.Quest = &features->Quest;
    services.Manager = std::move(windows);
    // The window keeps the features' quest state it points at alive.
    product.set_Quests(
        [services, features](World& world, const VesmarQuestPacket::Window& window) {
            VesmarQuestGump::Show(world, window, services);
        },
        VesmarTutorialPacket::ResolverOf(std::move(clilocs)));
}
