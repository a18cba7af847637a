// SystemChatControl: the line the player types speech and commands into, over the lower part of the
// world view, with the recent chat lines of the last ten seconds drawn above it.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>

#include "gumps/ChatMode.h"
#include "gumps/MessageHistory.h"
#include "ui/Control.h"

class Entity;
class RenderedText;
class World;
struct MessageEventArgs;

namespace Game::UI::Controls {
class AlphaBlendControl;
class Label;
class StbTextBox;
struct TextChangingEventArgs;
} // namespace Game::UI::Controls

class SystemChatControl : public Game::UI::Controls::Control {
public:
    static constexpr std::size_t MaxLines = 30;
    static constexpr std::uint32_t LineLifetime = 10000;
    static constexpr std::size_t SplitLength = 100;
    static constexpr std::int32_t MaxEntryLength = 500;

    // One recent chat line: its laid-out text (owned, destroyed once) and its expiry on the frame
    // clock.
    class ChatLineTime {
    public:
        ChatLineTime(RenderedText* text, std::uint32_t expiry) : text_(text), Expiry(expiry) {}
        ~ChatLineTime() { Destroy(); }
        ChatLineTime(const ChatLineTime&) = delete;
        ChatLineTime& operator=(const ChatLineTime&) = delete;

        std::u16string get_Text() const;
        std::u16string ToString() const { return get_Text(); }
        RenderedText* get_RenderedText() const { return text_; }
        // No text, or the text is destroyed.
        bool get_IsGone() const;
        void Destroy();

    private:
        RenderedText* text_;

    public:
        std::uint32_t Expiry;
    };

    // The entry split at the last space or line break among its first 101 characters; entries
    // of commands and prompt answers are never split.
    struct Split {
        std::u16string First;
        std::u16string Rest;
        bool IsSplit = false;
    };

    // Build it with Create: its children and subscriptions need it owned.
    static std::shared_ptr<SystemChatControl> Create(::World& world, ::MessageHistory& history,
                                                     std::int32_t x, std::int32_t y, std::int32_t width,
                                                     std::int32_t height);
    ~SystemChatControl() override;

    static Split TrySplitMessage(std::u16string_view text, ChatMode mode);
    // The entry as shown: lines of at most 100 characters, and the caret moved with them.
    static void FormatEntry(Game::UI::Controls::TextChangingEventArgs& args, ChatMode mode);
    // Where an incoming message goes among the recent lines; empty for none.
    static std::u16string RecentLineText(const MessageEventArgs& message, std::uint16_t& hue);
    // The prefix shown for the mode; empty for none.
    static std::u16string Prefix(ChatMode mode);
    // The mode's hue with the profile's colours; 33 without a profile or for an unknown mode.
    static std::uint16_t GetChatHue(ChatMode mode);
    // A party member number 1 to 10 in the text; 0 for none.
    static std::int32_t MemberNumber(std::u16string_view text);

    bool get_IsActive() const { return isActive_; }
    void set_IsActive(bool active);
    void SetFocus();
    bool get_IsComposing() const;
    ChatMode get_Mode() const { return mode_; }
    void set_Mode(ChatMode mode);
    void Resize();
    void AddLine(const std::u16string& text, std::uint8_t font, std::uint16_t hue, bool unicode);
    void HandleMessageSend(const std::u16string& text, ChatMode mode);
    void ChatOnMessageReceived(const MessageEventArgs& message);

    const std::shared_ptr<Game::UI::Controls::StbTextBox>& get_TextBox() const { return textBox_; }
    const std::shared_ptr<Game::UI::Controls::Label>& get_ModeLabel() const { return modeLabel_; }
    const std::shared_ptr<Game::UI::Controls::AlphaBlendControl>& get_Background() const {
        return background_;
    }
    const std::list<ChatLineTime>& get_Lines() const { return lines_; }

    // ---- Control ----
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    void Update() override;
    void OnKeyDown(std::int32_t key, std::uint16_t mod) override;
    void OnKeyboardReturn(std::int32_t textId, const std::u16string& text) override;
    void Dispose() override;

private:
    SystemChatControl(::World& world, ::MessageHistory& history, std::int32_t x, std::int32_t y,
                      std::int32_t width, std::int32_t height);
    void Build();
    void RecalculateHuesAndSizes();
    // Shows the prefix and leaves the text in the box.
    void AppendChatModePrefix(const std::u16string& prefix, const std::u16string& text);
    // set_Mode, with the text typed after the characters that chose the mode left in the box.
    void SwitchMode(ChatMode mode, const std::u16string& rest);
    void ResetTextBox();
    // The mode chosen by the text as it now stands (each change of the text comes here).
    void FollowPrefix();
    void DetectPrefix();
    void SendParty(const std::u16string& text);
    void PartyNotice(const std::u16string& text);
    void Recall(const MessageHistory::Entry& entry);
    void DeleteWordBeforeCaret();
    void ServerPromptChanged();
    void Unsubscribe();

    ::World& world_;
    ::MessageHistory& history_;
    std::list<ChatLineTime> lines_;
    std::shared_ptr<Game::UI::Controls::AlphaBlendControl> background_;
    std::shared_ptr<Game::UI::Controls::StbTextBox> textBox_;
    std::shared_ptr<Game::UI::Controls::Label> modeLabel_;
    ChatMode mode_ = ChatMode::Default;
    bool isActive_ = false;
    bool followingPrefix_ = false;
    Token beforeTextChanged_ = 0;
    Token textChanged_ = 0;
    int promptToken_ = 0;
    int messageToken_ = 0;
};
