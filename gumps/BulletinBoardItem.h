// BulletinBoardItem: the window of one bulletin board message: reading it, or composing a new post
// or a reply, with the post, remove and reply buttons.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gumps/Gump.h"

namespace Game::UI::Controls {
class Button;
class ExpandableScroll;
class GumpPic;
class ScrollArea;
class StbTextBox;
} // namespace Game::UI::Controls

namespace Game::UI::Gumps {

// From this client version on, the board's texts are Unicode font 1 in hue 0.
inline constexpr std::uint32_t UnicodeBoardVersion = 0x03000564;

class BulletinBoardItem : public Gump {
public:
    enum class Mode : std::int32_t { Compose = 0, Read = 1, ReadOwn = 2 };
    static constexpr std::int32_t PostButton = 0;
    static constexpr std::int32_t RemoveButton = 1;
    static constexpr std::int32_t ReplyButton = 2;

    // The local serial is the board's. Made through Create: the children join once the window is in
    // shared ownership.
    static std::shared_ptr<BulletinBoardItem>
    Create(::World& world, std::uint32_t boardSerial, std::uint32_t messageSerial,
           const std::u16string& poster, const std::u16string& subject, const std::u16string& dateText,
           const std::u16string& body, Mode mode);

    // The message shown or answered; 0 for a new post.
    std::uint32_t MessageSerial;
    Mode get_Mode() const { return mode_; }
    std::u16string get_Subject() const;
    std::u16string get_Body() const;
    const std::shared_ptr<Controls::StbTextBox>& get_SubjectBox() const { return subject_; }
    const std::shared_ptr<Controls::StbTextBox>& get_BodyBox() const { return body_; }

    // Post (0), remove (1), reply (2); other ids do nothing.
    void OnButtonClick(std::int32_t buttonId) override;
    // The window follows the scroll's height; the mode's buttons stay at its foot.
    void Update() override;

    static constexpr std::int32_t ComposerX = 400;
    static constexpr std::int32_t ComposerY = 335;
    // A composer for the board in front of the other windows.
    static void OpenComposer(::World& world, std::uint32_t boardSerial, std::uint32_t replyTo,
                             const std::u16string& subject, const std::u16string& dateText);

private:
    BulletinBoardItem(::World& world, std::uint32_t boardSerial, std::uint32_t messageSerial,
                      std::u16string dateText, Mode mode);
    void Build(const std::u16string& poster, const std::u16string& subject, const std::u16string& body);
    void FitBody();
    void FollowHeight();

    std::u16string dateText_;
    Mode mode_;
    std::shared_ptr<Controls::ExpandableScroll> scroll_;
    std::shared_ptr<Controls::StbTextBox> subject_;
    std::shared_ptr<Controls::StbTextBox> body_;
    std::shared_ptr<Controls::ScrollArea> area_;
    std::shared_ptr<Controls::Control> modeButton_;
};

} // namespace Game::UI::Gumps
