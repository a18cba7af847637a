// SkillButtonGump: the floating skill button: its face, using the skill and gumps.xml.
#include "gumps/SkillButtonGump.h"

#include <limits>

#include "config/ProfileManager.h"
#include "game/GameActions.h"
#include "game/PlayerMobile.h"
#include "game/ProfileListFile.h"
#include "game/Skill.h"
#include "game/World.h"
#include "ui/Keyboard.h"
#include "ui/controls/Label.h"
#include "ui/controls/ResizePic.h"

namespace {

// Shows one skill's name on a button and uses that skill on a left click or a double click.
// ActsOnOneClick decides which, and the two mouse handlers test it in opposite ways so that one of
// them acts. Restore turns a saved id into the player's skill and builds the face from it; Save
// writes the index back.
constexpr std::int32_t AnchorCell = 44;
constexpr std::int32_t TextInset = 4;

} // namespace

SkillButtonGump::SkillButtonGump(::World& world) : AnchorableGump(world, 0, 0) {
    SetUpButton(2, AnchorCell);
}

void SkillButtonGump::BuildGump() {
    Clear();
    Width = ButtonWidth;
    Height = ButtonHeight;
    auto frame = std::make_shared<Game::UI::Controls::ResizePic>(FrameArt);
    frame->Width = Width;
    frame->Height = Height;
    frame->AcceptsMouse = true;
    frame->CanMove = true;
    Add(frame);
    const std::int32_t textWidth = Width - 2 * TextInset;
    auto name = std::make_shared<Game::UI::Controls::Label>(SkillName, true, 0, textWidth, 1, FontStyle::None,
                                                            TEXT_ALIGN_TYPE::Center);
    name->X = TextInset;
    name->Width = textWidth;
    name->AcceptsMouse = true;
    name->CanMove = true;
    // Done after the label exists, because its height depends on the text: 18 high gives 22 - 9 =
    // 13.
    name->Y = Height / 2 - name->Height / 2;
    Add(name);
}

void SkillButtonGump::OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) {
    // The base sees every release first, including those that don't use the skill.
    AnchorableGump::OnMouseUp(x, y, button);
    if (ActsOnOneClick() && button == MouseButtonType::Left && !Input::Keyboard::Current().Alt)
        GameActions::UseSkill(World, SkillIndex);
}

bool SkillButtonGump::OnMouseDoubleClick(std::int32_t, std::int32_t, MouseButtonType button) {
    // In one-click mode the release already used the skill; false leaves the double click
    // unhandled.
    if (ActsOnOneClick() || button != MouseButtonType::Left || Input::Keyboard::Current().Alt)
        return false;
    GameActions::UseSkill(World, SkillIndex);
    return true;
}

void SkillButtonGump::Save(pugi::xml_node& element) const {
    AnchorableGump::Save(element);
    element.append_attribute("id") = SkillIndex;
}

void SkillButtonGump::Restore(const pugi::xml_node& element) {
    AnchorableGump::Restore(element);
    const auto id = ProfileListFile::ReadInteger(element, "id", std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max());
    const PlayerMobile* player = World.Player.get();
    // The order matters: player and range are checked before the slot is read, and a slot may
    // itself be empty.
    if (!player || id < 0 || std::size_t(id) >= player->Skills.size() || !player->Skills[std::size_t(id)]) {
        Dispose();
        return;
    }
    const Skill& skill = *player->Skills[std::size_t(id)];
    SkillIndex = skill.Index;
    SkillName = skill.Name;
    BuildGump();
}
