// RegistryCommsWindows: wiring the communication window.
#include "app/RegistryCommsWindows.h"

#include "app/ClientProductPacketServices.h"
#include "app/WiringKit.h"
#include "config/FrameClock.h"
#include "config/ProfileManager.h"
#include "config/Settings.h"
#include "features/VesmarFeatures.h"
#include "features/comms/VesmarCommsGump.h"
#include "features/mail/VesmarMail.h"

// Gathers what the communication window needs from the rest of the client and wires one opener to
// both the game action's hook and the mail service's order. Profile, clock and language are passed
// as functions, so each use reads the value of that moment, even after the profile has changed.
// The mailbox is a plain pointer into the features, so whoever calls Services must keep them
// alive, as the opener in Install does.
VesmarCommsGump::Services RegistryCommsWindows::Services(VesmarFeatures& features,
                                                         std::weak_ptr<UIManager> windows) {
    VesmarCommsGump::Services services;
    services.Mailbox = &features.Mailbox;
    services.Voice = features.Voice;
    services.CurrentProfile = [] { return ProfileManager::Current.get(); };
    services.FrameNow = [] { return FrameClock::Now; };
    services.Manager = std::move(windows);
    // Gives an empty language while no settings are loaded.
    services.Language = [] { return Settings::Current ? Settings::Current->Language : std::string(); };
    return services;
}

void RegistryCommsWindows::Install(const WiringKit& kit) {
    GameWindowsLookup::Hooks& hooks = *kit.hooks;
    ClientProductPacketServices& product = *kit.product;
    const std::shared_ptr<VesmarFeatures>& features = kit.features;
    std::weak_ptr<UIManager> windows = kit.windows;
    const VesmarCommsGump::Services services = Services(*features, std::move(windows));
    // The window points into the features' mailbox: the opening keeps the features alive.
    const auto open = [services, features](World& world) { VesmarCommsGump::Open(world, services); };
    hooks.OpenComms = open;
    product.Mail().OpenComms = open;
}
