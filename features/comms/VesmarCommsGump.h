// VesmarCommsGump: the communication window: the one home of the chat channels and conversations,
// voice chat, the mail and the players online, one tab each. This is its frame: opening, the tab
// bar with its unread counts, which control group each tab shows, the keys, the buttons and the
// alert line; the tabs fill their groups.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gumps/Gump.h"

class NetClient;
class Profile;
class UIManager;
class VesmarCommsTab;
class VesmarMailbox;
class VesmarShopField;
class VesmarVoice;

namespace Game::UI::Controls {
class Label;
}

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
    void Dispose() override;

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

    const std::array<std::shared_ptr<VesmarCommsTab>, 4>& get_Tabs() const { return tabs_; }
    const std::shared_ptr<Game::UI::Controls::Label>& get_TargetLine() const { return target_; }
    bool GroupVisible(GroupId group) const { return groupShown_[std::size_t(group)]; }
    // The message input and the channel password of the Channels tab, once that tab builds them.
    std::shared_ptr<VesmarShopField> MessageInput;
    std::shared_ptr<VesmarShopField> ChannelPassword;

private:
    void Build(std::int32_t tab);
    // The request at most once a second, by the frame clock; `last` is its last time.
    void Ask(std::uint32_t& last, void (VesmarMailbox::*request)(NetClient*));
    std::int64_t Now() const;
    std::uint32_t FrameNow() const;
    Profile* CurrentProfile() const;
    // The line above the message input: the alert while one lasts.
    void UpdateTarget();
    void LeaveCreateMode();
    void SelectView(std::optional<std::u16string> name);

    Services services_;
    std::array<std::shared_ptr<VesmarCommsTab>, 4> tabs_;
    std::array<std::vector<std::shared_ptr<Game::UI::Controls::Control>>, std::size_t(GroupId::Count)> groups_;
    std::array<bool, std::size_t(GroupId::Count)> groupShown_{};
    std::shared_ptr<Game::UI::Controls::Label> target_;
    // What the captions last showed: the private chat lines unread, the mail unread.
    std::uint32_t shownPrivateUnread_ = 0;
    std::int32_t shownMailUnread_ = -1;
    std::uint32_t lastInboxRequest_ = 0;
    std::uint32_t lastOnlineRequest_ = 0;
};
