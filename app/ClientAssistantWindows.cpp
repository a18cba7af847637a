// ClientAssistantWindows: the assistant window's services in the running client.
#include "app/ClientAssistantWindows.h"

#include "app/ClientAssistant.h"
#include "app/GameContext.h"
#include "config/FrameClock.h"
#include "game/GameActions.h"
#include "ui/UIManager.h"

// Gathers what the assistant's window needs from the running client into one bundle and toggles
// the window with it. The bundle borrows the controller and holds the window manager weakly, so it
// keeps neither alive. A context without an assistant yields no bundle, and the toggle then does
// nothing. Asking for the controller here also makes it if nothing has used it yet.
std::optional<VesmarAssistantGump::Services> ClientAssistantWindows::Services(GameContext& context,
                                                                              std::weak_ptr<UIManager> windows) {
    ClientAssistant* assistant = context.Assistant();
    if (!assistant)
        return std::nullopt;
    VesmarAssistantGump::Services services;
    services.Assistant = &assistant->Get();
    services.Manager = std::move(windows);
    services.Windows = assistant->WindowContext();
    // Read at each call, so the window follows the frame clock instead of keeping the time at
    // which the bundle was made.
    services.Now = [] { return std::int64_t(FrameClock::Now); };
    services.Print = [](World& world, const std::u16string& text, std::uint16_t hue) {
        GameActions::Print(world, text, hue, ClientAssistant::SystemMessage, 3, true);
    };
    return services;
}

void ClientAssistantWindows::Toggle(GameContext& context, const std::shared_ptr<UIManager>& windows, World& world) {
    if (const auto services = Services(context, windows))
        VesmarAssistantGump::Toggle(world, *services);
}
