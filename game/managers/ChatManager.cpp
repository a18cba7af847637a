// ChatManager: the chat state of one login.
#include "game/managers/ChatManager.h"

#include "core/Unicode.h"
#include "base/text/Format.h"
#include "base/text/ResGeneral.h"
#include "game/PlayerMobile.h"
#include "game/World.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

using Getter = std::u16string (*)();

// In the server's order of message codes, starting at code 1.
constexpr std::array<Getter, ChatManager::MessageCount> Messages = {
    &ResGeneral::get_YouAreAlreadyIgnoringMaximum,
    &ResGeneral::get_YouAreAlreadyIgnoring1,
    &ResGeneral::get_YouAreNowIgnoring1,
    &ResGeneral::get_YouAreNoLongerIgnoring1,
    &ResGeneral::get_YouAreNotIgnoring1,
    &ResGeneral::get_YouAreNoLongerIgnoringAnyone,
    &ResGeneral::get_ThatIsNotAValidConferenceName,
    &ResGeneral::get_ThereIsAlreadyAConference,
    &ResGeneral::get_YouMustHaveOperatorStatus,
    &ResGeneral::get_Conference1RenamedTo2,
    &ResGeneral::get_YouMustBeInAConference,
    &ResGeneral::get_ThereIsNoPlayerNamed1,
    &ResGeneral::get_ThereIsNoConferenceNamed1,
    &ResGeneral::get_ThatIsNotTheCorrectPassword,
    &ResGeneral::get_HasChosenToIgnoreYou,
    &ResGeneral::get_NotGivenYouSpeakingPrivileges,
    &ResGeneral::get_YouCanNowReceivePM,
    &ResGeneral::get_YouWillNoLongerReceivePM,
    &ResGeneral::get_YouAreShowingYourCharName,
    &ResGeneral::get_YouAreNotShowingYourCharName,
    &ResGeneral::get_IsRemainingAnonymous,
    &ResGeneral::get_HasChosenToNotReceivePM,
    &ResGeneral::get_IsKnownInTheLandsOfHalvenorAs2,
    &ResGeneral::get_HasBeenKickedOutOfTheConference,
    &ResGeneral::get_AConferenceModeratorKickedYou,
    &ResGeneral::get_YouAreAlreadyInTheConference1,
    &ResGeneral::get_IsNoLongerAConferenceModerator,
    &ResGeneral::get_IsNowAConferenceModerator,
    &ResGeneral::get_HasRemovedYouFromModerators,
    &ResGeneral::get_HasMadeYouAConferenceModerator,
    &ResGeneral::get_NoLongerHasSpeakingPrivileges,
    &ResGeneral::get_NowHasSpeakingPrivileges,
    &ResGeneral::get_RemovedYourSpeakingPrivileges,
    &ResGeneral::get_GrantedYouSpeakingPrivileges,
    &ResGeneral::get_EveryoneWillHaveSpeakingPrivs,
    &ResGeneral::get_ModeratorsWillHaveSpeakingPrivs,
    &ResGeneral::get_PasswordToTheConferenceChanged,
    &ResGeneral::get_TheConferenceNamed1IsFull,
    &ResGeneral::get_YouAreBanning1FromThisConference,
    &ResGeneral::get_BannedYouFromTheConference,
    &ResGeneral::get_YouHaveBeenBanned,
};

} // namespace

// Both name sources capture `this` and read their value at each call, so a chat name accepted
// later or a player who appears later counts without new wiring. The null clock selects the
// monotonic default.
ChatManager::ChatManager(World& world)
    : world(world), Log(ChatLog::DefaultCapacity),
      Conversations([this]() -> std::optional<std::u16string> { return ChatName; },
                    [this]() -> std::optional<std::u16string> {
                        if (!this->world.Player)
                            return std::nullopt;
                        return this->world.Player->Name;
                    },
                    nullptr, ChatLog::DefaultCapacity) {
    // A change inside the conversations raises the same counter as one made here, so a window has
    // a single number to compare.
    Conversations.Changed = [this] { Touch(); };
}

void ChatManager::Touch() {
    ++ChangeCount;
}

void ChatManager::AddMember(std::u16string_view name, std::uint16_t type) {
    // Erasing before appending puts a known member at the end of the list with the new type. The
    // match is exact, so "Ann" and "ann" are two members. The name must not view an entry of
    // Members, since it is copied only after the erase.
    std::erase_if(Members, [name](const ChatMember& m) { return m.Name == name; });
    Members.push_back({std::u16string(name), type});
    Touch();
}

void ChatManager::RemoveMember(std::u16string_view name) {
    // An unknown name leaves ChangeCount alone, so windows do not refresh for nothing.
    if (std::erase_if(Members, [name](const ChatMember& m) { return m.Name == name; }) != 0)
        Touch();
}

void ChatManager::AddLine(ChatLineKind kind, std::optional<std::u16string> sender, std::u16string text) {
    const bool talk = kind == ChatLineKind::Message || kind == ChatLineKind::Emote;
    // Only talk by somebody else is noted; notices and private lines are not. The test reads the
    // sender, so it must come before the move into the log. A missing sender is tested as an empty
    // name.
    if (talk && !Conversations.IsSelf(sender.value_or(u"")))
        Conversations.NoteChannelLine();
    Log.Add({kind, std::move(sender), std::move(text), false});
    Touch();
}

std::u16string ChatManager::AddPrivate(std::u16string_view sender, std::u16string_view text,
                                       std::u16string_view recipient) {
    bool own = false;
    // Receive gets the raw text because pending messages are matched on the exact text sent. The
    // cleaned form serves the fallback log line and the returned string.
    const ChatConversation* conversation = Conversations.Receive(sender, text, own, recipient);
    const std::u16string clean = ChatConversations::CleanText(text);
    // With no conversation to hold it, the line goes into the channel log instead, and an own line
    // has no partner to name in the output.
    if (!conversation) {
        Log.Add({ChatLineKind::Private, std::u16string(sender), clean, own});
        Touch();
        if (own)
            return ResGeneral::get_YouPrivate() + u": " + clean;
        return std::u16string(sender) + u": " + clean;
    }
    if (own)
        return ResGeneral::get_You() + u" \u2192 " + conversation->Name + u": " + clean;
    return std::u16string(sender) + u": " + clean;
}

void ChatManager::Reset() {
    Channels.clear();
    Members.clear();
    CurrentChannel.clear();
    Touch();
}

std::u16string ChatManager::GetMessage(std::int32_t index) {
    // A message code of 0 from the server gives -1 here.
    if (index < 0 || index >= MessageCount)
        return {};
    // Code 1 is index 0 and code 41 is index 40. The range test must come first, since -1 cast to
    // size_t would index far outside. Removing a row without lowering MessageCount still compiles
    // but leaves a null getter at the end.
    return Messages[static_cast<std::size_t>(index)]();
}

void ChatManager::AddChannel(std::u16string_view name, bool hasPassword) {
    const std::u16string key(name);
    const auto found = Channels.find(key);
    // A repeated announcement with the same flag is no change and raises nothing; a different flag
    // replaces the entry.
    if (found != Channels.end() && found->second.HasPassword == hasPassword)
        return;
    Channels.insert_or_assign(key, ChatChannel{key, hasPassword});
    Touch();
}

void ChatManager::LeftChannel(std::u16string_view name) {
    if (CurrentChannel.empty())
        return;
    if (!name.empty() && name != CurrentChannel && Unicode::ToUpper(name) != Unicode::ToUpper(CurrentChannel))
        return;
    // The name is taken out as the channel is cleared, because the notice still needs it. Members
    // and Channels keep their content.
    const std::u16string left = std::exchange(CurrentChannel, std::u16string());
    Log.Add({ChatLineKind::System, std::nullopt,
             Format::Composite(ResGeneral::get_YouHaveLeftThe0Channel(), left), false});
    Touch();
}
