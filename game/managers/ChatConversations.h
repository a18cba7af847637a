// ChatConversations: the player's private conversations, and the private messages sent and not yet
// echoed by the server, to which echoes and delivery errors are matched.
//
// Names compare trimmed and ignoring letter case (simple Unicode mapping, no other folding).
// Main thread only.
#pragma once

#include "game/managers/ChatConversation.h"
#include "game/managers/ChatLine.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ChatConversations {
public:
    using NameSource = std::function<std::optional<std::u16string>()>;
    using ClockSource = std::function<std::int64_t()>;

    // A sent private message waiting for the server's echo or error.
    struct Pending {
        std::u16string Recipient;
        std::u16string Text;
        // Milliseconds of the conversations' clock.
        std::int64_t Time = 0;

        bool operator==(const Pending&) const = default;
        // "Pending { Recipient = a, Text = b, Time = 1 }".
        std::u16string ToString() const;
    };

    static constexpr std::size_t MaxPending = 32;
    static constexpr std::int64_t PendingLifetime = 30000;

    // An empty clock reads Clock::MonotonicMilliseconds.
    ChatConversations(NameSource chatName, NameSource playerName, ClockSource clock,
                      std::int32_t logCapacity);

    static bool SameName(std::u16string_view a, std::u16string_view b);
    // The name without a leading colour digit 0-9.
    static std::u16string StripColour(std::u16string_view name);
    // The text without its first "{...}" span.
    static std::u16string CleanText(std::u16string_view text);

    // The player's chat name or character name.
    bool IsSelf(std::u16string_view name) const;
    ChatConversation* Find(std::u16string_view name) const;
    // Opens (or reopens) the conversation; none for a blank name or the player's own.
    ChatConversation* Start(std::u16string_view name);
    void Close(std::u16string_view name);
    // What the chat window shows: no name the channel view, else that conversation.
    void View(std::optional<std::u16string> name, bool visible);
    bool OnScreen(const ChatConversation& conversation) const;
    void NoteChannelLine();

    void RecordSent(std::u16string_view recipient, std::u16string_view text);
    void Expire();
    // A private line from the server; `own` tells whether it is the echo of the player's message.
    ChatConversation* Receive(std::u16string_view sender, std::u16string_view text, bool& own,
                              std::u16string_view recipient);
    // A delivery error, put into the conversation of the message it belongs to.
    ChatConversation* Error(std::u16string_view name, std::u16string_view text);
    void Add(ChatConversation& conversation, ChatLine line);

    std::vector<ChatConversation*> GetOpen() const;
    std::uint32_t get_PrivateUnread() const;

    // In creation order; never shrinks, so the pointers handed out stay valid.
    std::vector<std::unique_ptr<ChatConversation>> Conversations;
    // Oldest first.
    std::deque<Pending> PendingSent;
    std::function<void()> Changed;
    std::optional<std::u16string> ViewedName;
    bool Visible = false;
    std::uint32_t UnseenChannelLines = 0;

private:
    void RaiseChanged();
    std::int64_t Now() const;
    // The first pending entry with exactly this text whose recipient is this name.
    std::deque<Pending>::iterator FindPending(std::u16string_view text, std::u16string_view recipient);

    NameSource chatName_;
    NameSource playerName_;
    ClockSource clock_;
    std::int32_t logCapacity_;
};
