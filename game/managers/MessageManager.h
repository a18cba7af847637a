// MessageManager: the entry of every message shown to the player, and the server's pending text prompt.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/managers/MessageEventArgs.h"
#include "game/managers/MessageType.h"

class Entity;
class ItemNames;
class TextObject;
class World;

class MessageManager {
public:
    using PromptChangedHandler = std::function<void()>;
    using MessageReceivedHandler = std::function<void(Entity*, const MessageEventArgs&)>;

    static constexpr std::int32_t MaxOverheadWidth = 200;

    explicit MessageManager(World& world) : world(world) {}

    World& world;
    // 0 none, 1 ASCII prompt, 2 Unicode prompt.
    std::int32_t PromptKind = 0;
    // The bytes after the prompt packet's header (serial and prompt id), echoed in the answer.
    std::array<std::uint8_t, 8> PromptData{};

    // Whether a sender's name is on the ignore list; nobody is ignored without one.
    std::function<bool(std::u16string_view)> IsIgnored;

    // Routes one message to its overhead text and raises MessageReceived.
    void HandleMessage(Entity* parent, const std::u16string& text, const std::u16string& name,
                       std::uint16_t hue, MessageType type, std::uint8_t font, std::int32_t textKind,
                       bool unicode, const std::u16string& language);
    std::shared_ptr<TextObject> CreateMessage(const std::u16string& text, std::uint16_t hue,
                                              std::uint8_t font, bool unicode, MessageType type,
                                              std::int32_t textKind);
    // Answers the pending prompt (an empty text cancels it) and forgets it; nothing is sent without one.
    void SendServerPromptResponse(std::u16string_view text);
    // The frame time at which a text of that many lines expires; 0 without a profile.
    std::int64_t CalculateTimeToLive(std::int32_t lines) const;
    // The hue an overhead text is drawn with.
    static std::uint16_t NormalizeHue(std::uint16_t hue);

    int add_MessageReceived(MessageReceivedHandler handler);
    void remove_MessageReceived(int token);
    int add_ServerPromptChanged(PromptChangedHandler handler);
    void remove_ServerPromptChanged(int token);
    void RaiseServerPromptChanged();

private:
    template <typename Handler>
    struct Subscriber {
        int token;
        Handler handler;
    };
    template <typename Handler>
    using Subscribers = std::shared_ptr<const std::vector<Subscriber<Handler>>>;

    template <typename Handler>
    int Subscribe(Subscribers<Handler>& list, Handler handler);
    template <typename Handler>
    void Unsubscribe(Subscribers<Handler>& list, int token);

    void FormatSpell(std::u16string& text, std::uint16_t& hue) const;
    // The item-name translator of the loaded texts; none before they load and for a language without one.
    const ItemNames* LabelNames() const;
    Entity* PartyMemberNamed(const std::u16string& name) const;

    // Replaced, never changed in place, so that a handler may unsubscribe while it runs.
    Subscribers<PromptChangedHandler> promptChanged_ =
        std::make_shared<std::vector<Subscriber<PromptChangedHandler>>>();
    Subscribers<MessageReceivedHandler> messageReceived_ =
        std::make_shared<std::vector<Subscriber<MessageReceivedHandler>>>();
    int nextToken_ = 1;
};
