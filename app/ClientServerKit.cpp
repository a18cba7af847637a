// ClientServerKit: the shard's server windows, view range and restart notice in the running program.
#include "app/ClientServerKit.h"

#include "app/ClientProductPacketServices.h"
#include "app/GameContext.h"
#include "app/WiringKit.h"
#include "config/ProfileManager.h"
#include "features/VesmarFeatures.h"
#include "features/serverkit/VesmarAsk.h"
#include "features/serverkit/VesmarAskGump.h"
#include "features/serverkit/VesmarServerKit.h"
#include "packets/PacketHandlers.h"
#include "ui/UIManager.h"

// Answers the server window builder: a prompt layout becomes an ask window, while buttons, check
// boxes and pictures go to the shared VesmarServerKit. The window manager and the localized texts
// are looked up on each request, so a manager that is gone or files not yet loaded show up as
// null.
ClientServerGumpKit::ClientServerGumpKit(std::shared_ptr<VesmarServerKit> kit,
                                         std::function<UIManager*()> windows,
                                         std::function<const ClilocLoader*()> clilocs)
    : kit_(std::move(kit)), windows_(std::move(windows)), clilocs_(std::move(clilocs)) {}

std::shared_ptr<Game::UI::Gumps::Gump>
ClientServerGumpKit::OpenAsk(World& world, std::uint32_t sender, std::uint32_t gumpId,
                             const std::u16string& layout, const std::vector<std::u16string>& texts) {
    VesmarAsk::Prompt prompt;
    UIManager* manager = windows_ ? windows_() : nullptr;
    // Without a manager the layout is not even read; prompt is used only once TryRead has accepted
    // it.
    if (!manager || !VesmarAsk::TryRead(gumpId, layout, texts, prompt))
        return nullptr;
    return VesmarAskGump::Open(world, *manager, sender, gumpId, prompt, clilocs_ ? clilocs_() : nullptr);
}

std::shared_ptr<IServerGumpKit::Control> ClientServerGumpKit::CreateButton(const Words& words) {
    // kit_ is used unchecked here and in the next three methods, so the constructor needs a real
    // kit.
    return kit_->CreateButton(words);
}

std::shared_ptr<IServerGumpKit::Control>
ClientServerGumpKit::CreateCheckbox(const Words& words, const std::vector<std::u16string>& texts) {
    return kit_->CreateCheckbox(words, texts);
}

std::shared_ptr<IServerGumpKit::Control> ClientServerGumpKit::CreatePic(const Words& words) {
    return kit_->CreatePic(words);
}

std::shared_ptr<IServerGumpKit::Control> ClientServerGumpKit::CreateResizePic(const Words& words) {
    return kit_->CreateResizePic(words);
}

void ClientServerGumpKit::LinkCards(Game::UI::Gumps::Gump& window) {
    VesmarServerKit::LinkCards(window);
}

// Reads features, product, windows and clilocs from the wiring kit, so all four must be set
// before.
void ClientServerKit::Install(const WiringKit& kit) {
    GameContext& context = kit.context;
    const std::shared_ptr<VesmarFeatures>& shared = kit.features;
    ClientProductPacketServices& product = *kit.product;
    const std::shared_ptr<UIManager>& windows = kit.windows;
    // A copy, because later wiring still takes kit.clilocs; the move below empties only this one.
    std::function<const ClilocLoader*()> clilocs = kit.clilocs;
    VesmarFeatures& features = *shared;
    // Must come before the builder's kit is made, which copies this pointer as it stands.
    features.ServerKit = std::make_shared<VesmarServerKit>([] { return ProfileManager::Current.get(); });
    // Held weakly, so neither holder of this lookup keeps the window manager alive.
    const auto manager = [weak = std::weak_ptr<UIManager>(windows)] { return weak.lock().get(); };
    context.Handlers().ServerGumps().ServerGumpKit =
        std::make_shared<ClientServerGumpKit>(features.ServerKit, manager, std::move(clilocs));
    product.set_Windows(manager);
}
