// ClientAssistant: the controller's services in the running program, and its hooks.
#include "app/ClientAssistant.h"

#include "app/ClientAssistantWindows.h"
#include "app/ClientProductPacketServices.h"
#include "app/GameContext.h"
#include "app/GameController.h"
#include "app/WiringKit.h"
#include "assistant/script/AssistantStore.h"
#include "assistant/windows/VesmarAssistantStripGump.h"
#include "assistant/windows/VesmarAssistantWindowContext.h"
#include "base/clilocs/ClilocLoader.h"
#include "base/data/EOFileManager.h"
#include "base/text/Vesmar.h"
#include "config/FrameClock.h"
#include "config/ProfileManager.h"
#include "config/Settings.h"
#include "core/IClipboard.h"
#include "core/Utf.h"
#include "game/GameActions.h"
#include "gumps/MacroControl.h"
#include "packets/PacketHandlers.h"
#include "ui/IVesmarToasts.h"
#include "ui/UIManager.h"

namespace {

// Answers from the assistant as it is at each call, so nothing is cached here. The weak pointer
// keeps this object from holding the ClientAssistant alive; once that is gone, both lists come
// back empty. The first question may be what creates the assistant, through Get.
class MacroChoicesOf final : public Game::UI::Gumps::IMacroAssistantChoices {
public:
    explicit MacroChoicesOf(std::weak_ptr<ClientAssistant> owner) : owner_(std::move(owner)) {}

    std::vector<std::u16string> ScriptNames() const override {
        const std::shared_ptr<ClientAssistant> live = owner_.lock();
        return live ? live->Get().get_Store().Names() : std::vector<std::u16string>();
    }
    std::vector<std::pair<std::u16string, std::u16string>> Routines() const override {
        std::vector<std::pair<std::u16string, std::u16string>> found;
        const std::shared_ptr<ClientAssistant> live = owner_.lock();
        if (!live)
            return found;
        VesmarAssistant& assistant = live->Get();
        for (const AssistantRoutine& routine : assistant.get_Routines()->Routines)
            found.emplace_back(routine.Id, routine.Name.Of(assistant.get_Portuguese()));
        return found;
    }

private:
    std::weak_ptr<ClientAssistant> owner_;
};

} // namespace

// weak_from_this is empty unless a shared pointer owns this object, as Install arranges; the
// choices would then stay empty.
std::shared_ptr<const Game::UI::Gumps::IMacroAssistantChoices> ClientAssistant::MacroChoices() {
    return std::make_shared<MacroChoicesOf>(weak_from_this());
}

// Builds the assistant at the first call, from whichever thread makes it; call_once holds other
// callers back until it is ready. If building throws, the next call tries again. The lambdas that
// capture context refer to the GameContext itself and not to the local name, so they stay valid
// after this returns, but only while that context lives.
VesmarAssistant& ClientAssistant::Get() {
    std::call_once(made_, [this] {
        GameContext& context = context_;
        VesmarAssistant::Services services;
        services.frameClock = [] { return FrameClock::Now; };
        services.send = [&context](std::span<const std::uint8_t> packet) {
            context.Connection().Send(packet);
        };
        services.connected = [&context] { return context.Connection().IsConnected(); };
        services.profile = [] { return ProfileManager::Current; };
        services.portuguese = [] { return Vesmar::IsPortuguese(); };
        services.print = [](World& world, const std::u16string& text, std::uint16_t hue) {
            GameActions::Print(world, text, hue, SystemMessage, 3, true);
        };
        // Toasts live as long as the product services: none once they are gone.
        services.toast = [this](World& world, const std::u16string& text, const std::string& key,
                                std::int32_t style) {
            // Before Attach has run, product_ is empty and the toast is dropped.
            if (const std::shared_ptr<ClientProductPacketServices> product = product_.lock())
                product->Toasts().Show(world, text, Utf::ToUtf16(key), 0, style);
        };
        // A shard's notice may name its text by number.
        services.cliloc = [&context](std::uint32_t number) -> std::optional<std::u16string> {
            const EOFileManager* files = context.Files();
            const ClilocLoader* clilocs = files ? files->get_Clilocs() : nullptr;
            // GetString takes a signed number, so one above 2147483647 is refused here; the cast
            // would turn it negative.
            if (!clilocs || number > std::uint32_t(INT32_MAX))
                return std::nullopt;
            return clilocs->GetString(std::int32_t(number), std::nullopt);
        };
        services.scriptsFolder = [] { return AssistantStore::FolderIn(ProfileManager::RootPath()); };
        // The folder is worked out at each call, so it follows a change of the game folder in the
        // settings.
        services.routinesFolder = [&context] {
            return std::filesystem::path(context.GameSettings().EldmoorOnlineDirectory) / "assistant";
        };
        services.windows = [&context]() -> std::weak_ptr<UIManager> {
            GameController* game = context.Game();
            // The cast gives an empty pointer when the stored windows object is not a UIManager,
            // so callers see that case and a missing game alike.
            return game ? std::dynamic_pointer_cast<UIManager>(game->Services().windows) : nullptr;
        };
        services.hold = [&context]() -> const ItemHold* { return &context.Hold(); };
        services.profileFolder = [] {
            return ProfileManager::Current ? ProfileManager::CharacterFolder : std::filesystem::path();
        };
        // The strip keeps a shared copy of the window context. That context points back to this
        // object only weakly, so the two do not keep each other alive.
        services.showStrip = [windows = WindowContext()](World& world) {
            VesmarAssistantStripGump::Show(world, windows);
        };
        assistant_ = std::make_unique<VesmarAssistant>(context.JournalMemory(), std::move(services));
    });
    return *assistant_;
}

// Creation is not guarded by the once flag in Get, so the first call must not race with another;
// Install makes it before it sets the hooks that lead to Get.
const std::shared_ptr<VesmarAssistantWindowContext>& ClientAssistant::WindowContext() {
    if (windows_)
        return windows_;
    windows_ = std::make_shared<VesmarAssistantWindowContext>();
    GameContext& context = context_;
    // Weak: the windows may outlive the controller at shut-down.
    windows_->assistant = [weak = weak_from_this()]() -> VesmarAssistant* {
        const std::shared_ptr<ClientAssistant> live = weak.lock();
        return live ? &live->Get() : nullptr;
    };
    windows_->windows = [&context]() -> std::shared_ptr<UIManager> {
        GameController* game = context.Game();
        return game ? std::dynamic_pointer_cast<UIManager>(game->Services().windows) : nullptr;
    };
    windows_->clipboard = [] { return IClipboard::Current(); };
    windows_->print = [](World& world, const std::u16string& text, std::uint16_t hue) {
        GameActions::Print(world, text, hue, SystemMessage, 3, true);
    };
    // Copies the windows function assigned above, so that assignment has to come first. Capturing
    // windows_ itself would make the context own a pointer to itself and never be freed.
    windows_->openAssistant = [&context, windows = windows_->windows](World& world) {
        if (const auto services = ClientAssistantWindows::Services(context, windows()))
            VesmarAssistantGump::Open(world, *services);
    };
    return windows_;
}

// The product services must not be null. shared_from_this throws std::bad_weak_ptr unless a shared
// pointer already owns this object.
void ClientAssistant::Attach(const std::shared_ptr<ClientProductPacketServices>& product) {
    product_ = product;
    product->set_AssistantReceiver(shared_from_this());
}

std::shared_ptr<ClientAssistant> ClientAssistant::Install(const WiringKit& kit) {
    GameContext& context = kit.context;
    // The send hooks are dereferenced without a check, so the kit must carry them.
    NetClient::SendHooks& hooks = *kit.sendHooks;
    auto assistant = std::make_shared<ClientAssistant>(context);
    // Made here, on the main thread, before any thread can make the controller that uses it.
    assistant->WindowContext();
    context.set_Assistant(assistant);
    const std::weak_ptr<ClientAssistant> weak = assistant;
    // After the plug-ins' filter and the packet log, before the packet is enciphered and queued.
    hooks.sent = [weak](std::int32_t connection, std::span<const std::uint8_t> packet) {
        if (const std::shared_ptr<ClientAssistant> live = weak.lock())
            live->Get().PacketSent(connection, packet);
    };
    // Answers false once the assistant is gone, so nothing counts as held at shut-down.
    context.Handlers().Properties().AssistantBackgroundHeld = [weak] {
        const std::shared_ptr<ClientAssistant> live = weak.lock();
        return live && live->Get().get_BackgroundHeld();
    };
    return assistant;
}
