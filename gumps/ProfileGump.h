// ProfileGump: a character's profile on a paper scroll: a header, a body (editable when it is the
// player's own) and a footer; a changed body goes back to the server when the window closes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gumps/Gump.h"

namespace Game::UI::Controls {
class DataBox;
class GumpPic;
class HitBox;
class ScrollArea;
class StbTextBox;
} // namespace Game::UI::Controls

class ProfileGump : public Game::UI::Gumps::Gump {
public:
    static constexpr std::int32_t WindowHeight = 322;

    static std::shared_ptr<ProfileGump> Create(::World& world, std::uint32_t serial, const std::u16string& header,
                                               const std::u16string& footer, const std::u16string& body,
                                               bool canEdit);

    bool get_IsMinimized() const { return minimized_; }
    void set_IsMinimized(bool value);
    const std::shared_ptr<Game::UI::Controls::StbTextBox>& get_Body() const { return body_; }
    const std::shared_ptr<Game::UI::Controls::GumpPic>& get_Picture() const { return picture_; }

    void OnButtonClick(std::int32_t) override {}
    void Update() override;
    // Sends an edited body while the player and the connection are there.
    void Dispose() override;

private:
    ProfileGump(::World& world, std::uint32_t serial, std::u16string body);
    void Build(const std::u16string& header, const std::u16string& footer, bool canEdit);

    std::u16string original_;
    bool minimized_ = false;
    std::shared_ptr<Game::UI::Controls::GumpPic> picture_;
    std::shared_ptr<Game::UI::Controls::ScrollArea> area_;
    std::shared_ptr<Game::UI::Controls::StbTextBox> body_;
    std::shared_ptr<Game::UI::Controls::DataBox> footer_;
    std::shared_ptr<Game::UI::Controls::HitBox> fold_;
};
