// ClientAssistant: the built-in assistant as the running program reaches it: made at its first
// use, over the game's connection, profile, journal memory and windows, and hooked into the send
// path, the property-list requests and the shard's 0x5241 messages.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "assistant/VesmarAssistant.h"
#include "assistant/VesmarAssistantPacket.h"
#include "network/NetClient.h"

class ClientProductPacketServices;
namespace Game::UI::Gumps {
class IMacroAssistantChoices;
}
class GameContext;
class World;
struct VesmarAssistantWindowContext;
struct WiringKit;

class ClientAssistant : public VesmarAssistantPacket::Receiver,
                        public std::enable_shared_from_this<ClientAssistant> {
public:
    // The message type of the assistant's prints: system messages, in the chat's Unicode font.
    static constexpr std::uint8_t SystemMessage = 1;

    explicit ClientAssistant(GameContext& context) : context_(context) {}

    // Makes the context's assistant and fills the send hook and the property-list hold with it.
    static std::shared_ptr<ClientAssistant> Install(const WiringKit& kit);

    // Takes the shard's 0x5241 messages from the product services, and shows toasts through theirs.
    void Attach(const std::shared_ptr<ClientProductPacketServices>& product);

    // Any thread: the controller, made on the first call.
    VesmarAssistant& Get();

    // What the macro editor's pickers offer: the saved scripts and the routines, read when asked.
    std::shared_ptr<const Game::UI::Gumps::IMacroAssistantChoices> MacroChoices();

    // What the assistant's inspector, strip and values window reach of the program; made once.
    const std::shared_ptr<VesmarAssistantWindowContext>& WindowContext();

    void SetPolicy(const AssistantPolicy& rules) override { Get().SetPolicy(rules); }
    void OnNotice(World* world, const VesmarAssistantPacket::Notice& notice) override {
        Get().OnNotice(world, notice);
    }

private:
    GameContext& context_;
    std::weak_ptr<ClientProductPacketServices> product_;
    std::once_flag made_;
    std::unique_ptr<VesmarAssistant> assistant_;
    std::shared_ptr<VesmarAssistantWindowContext> windows_;
};
