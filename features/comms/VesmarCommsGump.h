// VesmarCommsGump: the communication window: the one home of the chat channels and conversations,
// voice chat, the mail and the players online, one tab each. This is its frame: opening, the tab
// bar with its unread counts, which control group each tab shows, the keys, the buttons and the
// alert line; the tabs fill their groups.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/comms/VesmarCommsRow.h"
#include "features/mail/VesmarMailbox.h"
#include "features/voice/VoiceRecords.h"
#include "gumps/Gump.h"

class NetClient;
class Profile;
class VesmarCommsChip;
class VesmarCommsMessageRow;
class VesmarCommsMeter;
class VesmarCommsPersonRow;
class VesmarCommsRow;
class VesmarCommsStrip;
struct ChatLine;
class ChatLog;
class UIManager;
class VesmarCommsTab;
class VesmarMailbox;
class VesmarShopField;
class VesmarVoice;

namespace Game::UI::Controls {
class Label;
class ScrollArea;
class VesmarButton;
class VesmarCheckbox;
class VesmarCombobox;
class VesmarRadioButton;
class VesmarSlider;
} // namespace Game::UI::Controls

// Main thread. At most one is open; it is never saved with the open windows.
class VesmarCommsGump : public Game::UI::Gumps::Gump {
public:
    enum TabIndex : std::int32_t { Channels = 0, Voice = 1, Messages = 2, Online = 3 };
    // The control groups whose visibility switches together.
    enum class GroupId : std::int32_t { Channels, Join, Create, NameView, Voice, Messages, Online, Count };
    enum ButtonId : std::int32_t {
        CloseButton = 1,
        JoinButton = 2,
        LeaveButton = 3,
        CreateChannelButton = 4,
        CreateButton = 5,
        CancelButton = 6,
        PrivateButton = 7,
        SendButton = 8,
        NameJoinButton = 9,
        PttKeyButton = 10,
        TryAgainButton = 11,
        RefreshMessagesButton = 12,
        RefreshOnlineButton = 13,
    };

    static constexpr std::int32_t WindowWidth = 700;
    static constexpr std::int32_t ContentTop = 86;
    static constexpr std::int32_t Margin = 18;
    static constexpr std::int32_t TabsTop = 48;
    static constexpr std::int64_t AlertMilliseconds = 5000;
    static constexpr std::uint32_t RequestSpacing = 1000;

    // What the window reaches: the mailbox, voice chat, the current profile, the monotonic clock of
    // the alert line (none: the system's), the frame clock of the mail requests (none: FrameClock)
    // and the window manager it lives in.
    struct Services {
        VesmarMailbox* Mailbox = nullptr;
        std::weak_ptr<VesmarVoice> Voice;
        std::function<Profile*()> CurrentProfile;
        std::function<std::int64_t()> Now;
        std::function<std::uint32_t()> FrameNow;
        std::weak_ptr<UIManager> Manager;
        // The interface language that opens every chat command; none: empty.
        std::function<std::string()> Language;
    };

    // Built through Open: the controls join the window once it is in shared ownership.
    VesmarCommsGump(::World& world, Services services);

    // On the profile's last tab (clamped to 0..3; 0 without a profile).
    static std::shared_ptr<VesmarCommsGump> Open(::World& world, const Services& services);
    // Switches the open window to the tab and raises it, or opens one on the tab in front.
    static std::shared_ptr<VesmarCommsGump> Open(::World& world, std::int32_t tab, const Services& services);

    void SetTab(std::int32_t tab, bool persist);
    void ApplyVisibility();
    bool get_Watching() const;
    void UpdateTabs();
    void LayoutTabs();
    void ShowAlert(const std::u16string& text);
    void FocusInput(bool force);
    // Adds the controls to the window and to the group.
    void Group(GroupId group, std::initializer_list<std::shared_ptr<Game::UI::Controls::Control>> controls);
    // The visibility table: whether the group shows on the tab.
    static bool GroupShown(GroupId group, std::int32_t tab, bool nameView, bool createMode);

    void Update() override;
    void OnKeyDown(std::int32_t key, std::uint16_t mod) override;
    void OnButtonClick(std::int32_t buttonId) override;
    void OnKeyboardReturn(std::int32_t textId, const std::u16string& text) override;
    void Dispose() override;

    // The Channels tab.
    void RefreshChat(bool force);
    std::u16string ListsSignature() const;
    void RebuildLists();
    void UpdateButtons();
    void UpdatePrivateEnabled();
    void RebuildStrip();
    void RefreshMessages(bool hasChannel);
    static std::u16string LineText(const std::optional<std::u16string>& conversation, const ChatLine& line);
    // The line above the message input: the alert, the conversation or the channel it sends to.
    void UpdateTarget();
    static std::optional<std::u16string> CountText(std::int64_t n);
    void SelectChannel(const std::u16string& name);
    void SelectMember(const std::u16string& name);
    void Join(const std::u16string& name);
    void Leave();
    void StartPrivate(const std::u16string& name);
    void SelectView(std::optional<std::u16string> name);
    void CloseConversation(const std::u16string& name);
    void SendMessage();
    void CreateChannel();
    void AcceptName();

    // The Voice tab.
    void RefreshVoice();
    void UpdateBlock(bool force);
    void RefreshPicker(bool input);
    void RebuildKeyButton();
    static std::u16string KeyName(std::int32_t key);
    void UpdateKeyHint();
    void OnPttCaptured(std::int32_t key);

    // The Messages and Online tabs.
    void RefreshMail(bool force);
    void ToggleMessage(std::uint32_t id);
    void RefreshOnline(bool force);
    std::uint16_t NotorietyHue(std::int32_t notoriety) const;

    // Ask for the inbox or the online list, at most once a second each.
    void AskInbox();
    void AskOnline();

    std::int32_t Tab = Channels;
    bool NameView = false;
    bool CreateMode = false;
    bool Built = false;
    bool FocusDone = false;
    std::optional<std::u16string> Viewing;
    std::optional<std::u16string> AlertText;
    std::int64_t AlertUntil = 0;
    bool Capturing = false;
    bool KeyRefused = false;
    bool PendingScroll = false;
    bool ExpandedOpen = false;
    std::uint32_t ExpandedId = 0;
    std::int32_t StripFirst = 0;
    std::optional<std::u16string> SelectedChannel;
    std::optional<std::u16string> SelectedMember;
    VesmarCommsPace Pace;

    const std::array<std::shared_ptr<VesmarCommsTab>, 4>& get_Tabs() const { return tabs_; }
    const std::shared_ptr<Game::UI::Controls::Label>& get_TargetLine() const { return target_; }
    bool GroupVisible(GroupId group) const { return groupShown_[std::size_t(group)]; }
    // The fields of the Channels tab.
    std::shared_ptr<VesmarShopField> MessageInput;
    std::shared_ptr<VesmarShopField> ChannelPassword;
    std::shared_ptr<VesmarShopField> ChannelName;
    std::shared_ptr<VesmarShopField> CreatePassword;
    std::shared_ptr<VesmarShopField> ChatNameField;

    // What the tests look at.
    struct ChannelsView {
        std::shared_ptr<Game::UI::Controls::ScrollArea> Channels, Members, Log;
        std::shared_ptr<VesmarCommsStrip> Strip;
        std::shared_ptr<Game::UI::Controls::Label> ChannelsEmpty, MembersEmpty, LogEmpty, MembersCaption;
        std::shared_ptr<Game::UI::Controls::VesmarButton> Join, Leave, Private;
    };
    struct VoiceView {
        std::shared_ptr<Game::UI::Controls::Label> Status, Block, Hint, PeopleCaption, PeopleEmpty;
        std::shared_ptr<Game::UI::Controls::VesmarCheckbox> VoiceOn, MicOn;
        std::shared_ptr<Game::UI::Controls::VesmarRadioButton> PushToTalk, OpenMic;
        std::shared_ptr<Game::UI::Controls::VesmarButton> Key, TryAgain;
        std::shared_ptr<Game::UI::Controls::VesmarCombobox> InputPicker, OutputPicker;
        std::shared_ptr<Game::UI::Controls::VesmarSlider> InputVolume, OutputVolume;
        std::shared_ptr<VesmarCommsMeter> Meter;
        std::shared_ptr<Game::UI::Controls::ScrollArea> People;
        std::int32_t KeyRowY = 0, Column = 0;
    };
    struct MailView {
        std::shared_ptr<Game::UI::Controls::Label> MailCaption, MailEmpty, DeleteError, OnlineCaption,
            OnlineEmpty;
        std::shared_ptr<Game::UI::Controls::ScrollArea> Mail, Players;
        std::shared_ptr<Game::UI::Controls::VesmarButton> RefreshMail;
    };
    const ChannelsView& get_ChannelsView() const { return chat_; }
    const VoiceView& get_VoiceView() const { return voice_; }
    const MailView& get_MailView() const { return mail_; }
    // The channel rows by name, and the counts of rebuilds the benchmark watches.
    const std::map<std::u16string, std::shared_ptr<VesmarCommsRow>>& get_ChannelRows() const {
        return channelRows_;
    }
    std::int32_t get_ListRebuilds() const { return listRebuilds_; }

private:
    void Build(std::int32_t tab);
    // The request at most once a second, by the frame clock; `last` is its last time.
    void Ask(std::uint32_t& last, void (VesmarMailbox::*request)(NetClient*));
    std::int64_t Now() const;
    std::uint32_t FrameNow() const;
    Profile* CurrentProfile() const;
    void LeaveCreateMode();
    void BuildChannels(std::int32_t captionHeight, std::int32_t voiceBottom);
    // Gives the bottom of the tab's left column.
    std::int32_t BuildVoice(std::int32_t captionHeight);
    // The people well reaches down to the Channels tab's input row.
    void BuildPeople(std::int32_t bottom);
    void BuildMail(std::int32_t wellTop, std::int32_t wellHeight);
    void ChatSend(const std::function<void(NetClient&, std::u16string_view)>& send);
    std::shared_ptr<VesmarVoice> VoiceChat() const { return services_.Voice.lock(); }
    void StartCapture();
    // A box-style panel with a scroll area over it, both in the group.
    std::shared_ptr<Game::UI::Controls::ScrollArea> Well(GroupId group, std::int32_t x, std::int32_t y,
                                                         std::int32_t width, std::int32_t height);
    static void RestoreScroll(Game::UI::Controls::ScrollArea& area, std::int32_t value);
    static std::int32_t ScrollValue(const Game::UI::Controls::ScrollArea& area);

    Services services_;
    std::array<std::shared_ptr<VesmarCommsTab>, 4> tabs_;
    std::array<std::vector<std::shared_ptr<Game::UI::Controls::Control>>, std::size_t(GroupId::Count)>
        groups_;
    std::array<bool, std::size_t(GroupId::Count)> groupShown_{};
    std::shared_ptr<Game::UI::Controls::Label> target_;
    // What the captions last showed: the private chat lines unread, the mail unread.
    std::uint32_t shownPrivateUnread_ = 0;
    std::int32_t shownMailUnread_ = -1;
    std::uint32_t lastInboxRequest_ = 0;
    std::uint32_t lastOnlineRequest_ = 0;

    ChannelsView chat_;
    VoiceView voice_;
    MailView mail_;
    std::map<std::u16string, std::shared_ptr<VesmarCommsRow>> channelRows_;
    std::vector<std::shared_ptr<VesmarCommsRow>> memberRows_;
    std::int64_t shownChange_ = -1;
    bool forceChat_ = false;
    std::u16string listsSignature_;
    std::optional<std::u16string> stripSignature_;
    const ChatLog* shownLog_ = nullptr;
    std::size_t shownLines_ = 0;
    std::uint32_t shownDropped_ = 0;
    std::int32_t logHeight_ = 0;
    std::int32_t listRebuilds_ = 0;
    std::int32_t inputRow_ = 0;

    std::string statusText_;
    std::int32_t statusHue_ = -1;
    std::int32_t block_ = -1;
    float meterLevel_ = 0;
    std::optional<std::string> peopleSignature_;
    std::vector<std::shared_ptr<VesmarCommsPersonRow>> people_;
    std::vector<VoiceDevice> inputDevices_, outputDevices_;

    std::int32_t shownInbox_ = -1;
    std::int32_t shownOnline_ = -1;
    bool mailDirty_ = false;
};
