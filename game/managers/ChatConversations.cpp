// ChatConversations: the player's private conversations and the sent messages awaiting their echo.
#include "game/managers/ChatConversations.h"

#include "core/Clock.h"
#include "core/Unicode.h"
#include "core/Utf.h"
#include "base/text/StringHelper.h"

#include <algorithm>
#include <utility>

namespace {

std::u16string_view Trim(std::u16string_view text) {
    return StringHelper::TrimWhiteSpace(text);
}

bool IsBlank(std::u16string_view text) {
    return Trim(text).empty();
}

// A name that is missing counts as blank, which lets IsSelf treat both alike.
bool IsBlank(const std::optional<std::u16string>& text) {
    return !text || IsBlank(std::u16string_view(*text));
}

} // namespace

std::u16string ChatConversations::Pending::ToString() const {
    return u"Pending { Recipient = " + Recipient + u", Text = " + Text + u", Time = " +
           Utf::ToUtf16(std::to_string(Time)) + u" }";
}

ChatConversations::ChatConversations(NameSource chatName, NameSource playerName, ClockSource clock,
                                     std::int32_t logCapacity)
    : chatName_(std::move(chatName)), playerName_(std::move(playerName)), clock_(std::move(clock)),
      logCapacity_(logCapacity) {}

// Ignores case and surrounding white space, so " Ann " equals "ANN". Lookups of conversations and
// pending recipients all go through this rule.
bool ChatConversations::SameName(std::u16string_view a, std::u16string_view b) {
    const std::u16string_view x = Trim(a);
    const std::u16string_view y = Trim(b);
    if (x == y)
        return true;
    return Unicode::ToUpper(x) == Unicode::ToUpper(y);
}

// Removes one leading digit at most: "1Ann" becomes "Ann", but "12Ann" becomes "2Ann".
std::u16string ChatConversations::StripColour(std::u16string_view name) {
    if (!name.empty() && name.front() >= u'0' && name.front() <= u'9')
        return std::u16string(name.substr(1));
    return std::u16string(name);
}

// Cuts from the first opening brace through the first closing one: "a{b}c" becomes "ac". Later
// pairs stay, and text whose first closing brace comes before the opening one is returned whole.
std::u16string ChatConversations::CleanText(std::u16string_view text) {
    const std::size_t open = text.find(u'{');
    const std::size_t close = text.find(u'}');
    if (open == std::u16string_view::npos || close == std::u16string_view::npos || close < open)
        return std::u16string(text);
    std::u16string clean(text.substr(0, open));
    clean += text.substr(close + 1);
    return clean;
}

// Matches either the chat name or the player name. Both are asked for on each call, so a changed
// name counts at once.
bool ChatConversations::IsSelf(std::u16string_view name) const {
    if (IsBlank(name))
        return false;
    const std::optional<std::u16string> chatName = chatName_ ? chatName_() : std::nullopt;
    if (!IsBlank(chatName) && SameName(name, *chatName))
        return true;
    const std::optional<std::u16string> playerName = playerName_ ? playerName_() : std::nullopt;
    return !IsBlank(playerName) && SameName(name, *playerName);
}

// Finds closed conversations too, which is how Start can reopen one with its log intact.
ChatConversation* ChatConversations::Find(std::u16string_view name) const {
    for (const auto& conversation : Conversations)
        if (SameName(conversation->Name, name))
            return conversation.get();
    return nullptr;
}

// Returns the open conversation with this name, reopening or creating it as needed. The result is
// null for a blank name or the player's own.
ChatConversation* ChatConversations::Start(std::u16string_view name) {
    const std::u16string_view trimmed = Trim(name);
    if (trimmed.empty() || IsSelf(trimmed))
        return nullptr;
    ChatConversation* conversation = Find(trimmed);
    if (conversation) {
        // Nothing changes here, so listeners are not called.
        if (conversation->Open)
            return conversation;
        conversation->Open = true;
    } else {
        auto created = std::make_unique<ChatConversation>();
        created->Name = std::u16string(trimmed);
        created->Log = ChatLog(logCapacity_);
        created->Open = true;
        // The raw pointer is taken before ownership moves into the list; it stays valid because
        // the conversation itself does not move in memory.
        conversation = created.get();
        Conversations.push_back(std::move(created));
    }
    RaiseChanged();
    return conversation;
}

// Hides the conversation and forgets its unread count but keeps the object and its log.
void ChatConversations::Close(std::u16string_view name) {
    ChatConversation* conversation = Find(name);
    if (!conversation || !conversation->Open)
        return;
    conversation->Open = false;
    conversation->UnreadCount = 0;
    // An empty ViewedName stands for the channel, so closing the viewed conversation falls back to
    // that.
    if (ViewedName && SameName(*ViewedName, conversation->Name))
        ViewedName.reset();
    RaiseChanged();
}

// Records what the chat window shows and marks it as read: the named conversation, or the channel
// when there is no name. While the window is hidden no count is reset.
void ChatConversations::View(std::optional<std::u16string> name, bool visible) {
    // Compared before the members are overwritten, otherwise no change would ever be seen.
    bool changed = name != ViewedName || visible != Visible;
    ViewedName = std::move(name);
    Visible = visible;
    if (visible && ViewedName) {
        ChatConversation* conversation = Find(*ViewedName);
        if (conversation && conversation->UnreadCount != 0) {
            conversation->UnreadCount = 0;
            changed = true;
        }
    } else if (visible) {
        if (UnseenChannelLines != 0)
            changed = true;
        UnseenChannelLines = 0;
    }
    if (changed)
        RaiseChanged();
}

bool ChatConversations::OnScreen(const ChatConversation& conversation) const {
    return Visible && ViewedName && SameName(*ViewedName, conversation.Name);
}

void ChatConversations::NoteChannelLine() {
    if (!(Visible && !ViewedName))
        ++UnseenChannelLines;
}

// Remembers a sent message so that Receive can match its echo and Error can find whom it was for.
// The text is cleaned and trimmed just as Receive does it, since the two are compared exactly.
void ChatConversations::RecordSent(std::u16string_view recipient, std::u16string_view text) {
    Expire();
    // When full, the oldest entry gives way.
    if (PendingSent.size() >= MaxPending)
        PendingSent.pop_front();
    PendingSent.push_back({std::u16string(Trim(recipient)), std::u16string(Trim(CleanText(text))), Now()});
}

// An entry exactly PendingLifetime old is still kept. Erasing invalidates iterators into the
// queue, so callers expire first and search afterwards.
void ChatConversations::Expire() {
    const std::int64_t oldest = Now() - PendingLifetime;
    std::erase_if(PendingSent, [oldest](const Pending& p) { return p.Time < oldest; });
}

// Returns the oldest match, so the same text sent twice to one person is settled in sending order.
std::deque<ChatConversations::Pending>::iterator
ChatConversations::FindPending(std::u16string_view text, std::u16string_view recipient) {
    return std::find_if(PendingSent.begin(), PendingSent.end(),
                        [&](const Pending& p) { return p.Text == text && SameName(p.Recipient, recipient); });
}

// Files a private message under the other person. For someone else's message that is the sender;
// for the echo of the player's own it is the recipient, given or worked out from the pending
// messages.
ChatConversation* ChatConversations::Receive(std::u16string_view sender, std::u16string_view text, bool& own,
                                             std::u16string_view recipient) {
    const std::u16string from(Trim(sender));
    const std::u16string clean(Trim(CleanText(text)));
    own = IsSelf(from);

    ChatConversation* conversation = nullptr;
    if (!own) {
        conversation = Start(from);
    } else {
        Expire();
        std::u16string to(Trim(recipient));
        if (!to.empty()) {
            auto match = FindPending(clean, to);
            if (match == PendingSent.end()) {
                // The server may echo the name with its colour digit in front.
                std::u16string stripped = StripColour(to);
                auto strippedMatch = FindPending(clean, stripped);
                // The stripped name is taken only on evidence: a pending message to it, or a
                // conversation under it and none under the full name. Otherwise a name that really
                // starts with a digit stays whole.
                if (strippedMatch != PendingSent.end() || (!Find(to) && Find(stripped))) {
                    to = std::move(stripped);
                    match = strippedMatch;
                }
            }
            // An echo with a recipient but no pending entry is still filed.
            if (match != PendingSent.end())
                PendingSent.erase(match);
        } else {
            const auto match = std::find_if(PendingSent.begin(), PendingSent.end(),
                                            [&](const Pending& p) { return p.Text == clean; });
            // With neither a recipient nor a matching text there is no telling whose conversation
            // this is, so the line is dropped.
            if (match == PendingSent.end())
                return nullptr;
            // Copied before the erase, which destroys the entry.
            to = match->Recipient;
            PendingSent.erase(match);
        }
        conversation = Start(to);
        // Start refuses the player's own name, but a conversation under it may already exist.
        if (!conversation)
            conversation = Find(to);
    }
    if (!conversation)
        return nullptr;
    Add(*conversation, {ChatLineKind::Private, from, clean, own});
    return conversation;
}

// Puts a server error into the conversation it most likely concerns: the oldest pending message to
// the given name, else the oldest of all. With nothing pending the result is null and the error is
// not logged.
ChatConversation* ChatConversations::Error(std::u16string_view name, std::u16string_view text) {
    Expire();
    auto entry = PendingSent.end();
    if (!IsBlank(name))
        entry = std::find_if(PendingSent.begin(), PendingSent.end(),
                             [&](const Pending& p) { return SameName(p.Recipient, name); });
    if (entry == PendingSent.end()) {
        if (PendingSent.empty())
            return nullptr;
        entry = PendingSent.begin();
    }
    const std::u16string recipient = entry->Recipient;
    PendingSent.erase(entry);
    ChatConversation* conversation = Start(recipient);
    if (!conversation)
        conversation = Find(recipient);
    if (!conversation)
        return nullptr;
    // Marked as not the player's own, so it counts as unread unless that conversation is on
    // screen.
    Add(*conversation, {ChatLineKind::System, std::nullopt, std::u16string(text), false});
    return conversation;
}

void ChatConversations::Add(ChatConversation& conversation, ChatLine line) {
    // Read before the line is moved into the log.
    const bool own = line.Own;
    conversation.Log.Add(std::move(line));
    if (!own && !OnScreen(conversation))
        ++conversation.UnreadCount;
    RaiseChanged();
}

// Listed in order of creation. The pointers are borrowed; Conversations owns the objects.
std::vector<ChatConversation*> ChatConversations::GetOpen() const {
    std::vector<ChatConversation*> open;
    for (const auto& conversation : Conversations)
        if (conversation->Open)
            open.push_back(conversation.get());
    return open;
}

std::uint32_t ChatConversations::get_PrivateUnread() const {
    std::uint32_t sum = 0;
    for (const auto& conversation : Conversations)
        sum += conversation->UnreadCount;
    return sum;
}

void ChatConversations::RaiseChanged() {
    if (Changed)
        Changed();
}

std::int64_t ChatConversations::Now() const {
    // RecordSent and Expire both take their time from here, so ages are measured on one clock.
    return clock_ ? clock_() : Clock::MonotonicMilliseconds();
}
