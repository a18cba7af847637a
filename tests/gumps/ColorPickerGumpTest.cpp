// The hue picker: the dye reply and the callback, the right-click rule, the slider's shades, and the
// eyedropper's target cursor with a hue in and out of the palette.
#include "gumps/ColorPickerGump.h"

#include <gtest/gtest.h>

#include <optional>

#include "base/clilocs/ClilocLoader.h"
#include "game/GameActions.h"
#include "game/TargetingKind.h"
#include "game/managers/TargetManager.h"
#include "gumps/controls/ControlsFixture.h"
#include "ui/controls/ColorPickerBox.h"
#include "ui/controls/HSliderBar.h"
#include "ui/controls/StaticPic.h"

namespace {

using ControlsTest::ControlsFixture;
using Game::UI::Gumps::ColorPickerGump;
using Bytes = TestSupport::SendCapture::Bytes;

constexpr std::uint32_t DyeTub = 0x40000400;

class ColorPickerGumpTest : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        world.EnterWorld();
        // The pickers below are all created with this graphic, so its art has to exist before one
        // is opened.
        Static(0x0FAB, 20, 20);
        // The sink is shared state and the lambda holds this fixture, so TearDown has to clear it.
        // Otherwise a later message would be written into a fixture that no longer exists.
        GameActions::MessageSink = [this](World&, const GameActions::Message& message) {
            printed.push_back(message);
        };
        world.Sent().Take();
    }
    void TearDown() override {
        GameActions::MessageSink = nullptr;
        ControlsFixture::TearDown();
    }
    // Each picker gets the callback, whatever its serial. A serial other than 0 stands for a
    // request of the server, and 0 for a picker that the client opened for itself.
    std::shared_ptr<ColorPickerGump> Picker(std::uint32_t serial) {
        auto picker = ColorPickerGump::Create(world.Get(), serial, 0x0FAB, 100, 100,
                                              [this](std::uint16_t hue) { chosen = hue; });
        ui->Add(picker);
        ui->Update();
        return picker;
    }
    // Empty means that the callback never ran, which a plain number could not tell from hue 0.
    std::optional<std::uint16_t> chosen;
    std::vector<GameActions::Message> printed;
};

// The slider sets the shade (graduation) and the index picks a cell within it; both together give
// the hue. The test reads that hue back instead of fixing a number, then expects it in the
// preview, the callback and the packet.
TEST_F(ColorPickerGumpTest, OkAnswersTheDyeRequestWithTheSelectedHueAndCallsBack) {
    const auto picker = Picker(DyeTub);
    picker->get_Slider()->set_Value(3);
    EXPECT_EQ(picker->get_Palette()->get_Graduation(), 3) << "the slider picks the shade";
    picker->get_Palette()->set_SelectedIndex(4);
    const std::uint16_t hue = picker->get_SelectedHue();
    EXPECT_EQ(picker->get_Preview()->Hue, hue) << "the preview follows the palette";
    picker->OnButtonClick(ColorPickerGump::OkButton);
    EXPECT_TRUE(picker->get_IsDisposed());
    EXPECT_EQ(chosen, hue);
    const std::vector<Bytes> sent = world.Sent().Take();
    ASSERT_EQ(sent.size(), 1u);
    // The answer is the id 0x95, the serial in four bytes, two zero bytes and the hue with its
    // high byte first.
    EXPECT_EQ(sent[0], (Bytes{0x95, 0x40, 0, 4, 0, 0, 0, std::uint8_t(hue >> 8), std::uint8_t(hue)}));
}

// The server waits for an answer to a dye request, so that picker ignores the right click, while
// the one with serial 0 closes.
TEST_F(ColorPickerGumpTest, OnlyAPickerOfAColourBoxClosesWithARightClickAndWithoutCallingBack) {
    const auto request = Picker(DyeTub);
    request->CloseWithRightClick();
    EXPECT_FALSE(request->get_IsDisposed());
    const auto box = Picker(0);
    box->CloseWithRightClick();
    EXPECT_TRUE(box->get_IsDisposed());
    // This is checked before the OK click below, because OK is what reports a hue.
    EXPECT_FALSE(chosen.has_value());
    box->OnButtonClick(ColorPickerGump::OkButton);
    EXPECT_TRUE(world.Sent().Take().empty()) << "a client picker sends nothing";
}

// The pick runs in the Callback state, so the chosen target goes back to the picker. Completing it
// must leave the capture empty.
TEST_F(ColorPickerGumpTest, TheEyedropperOpensTheClientPickWithItsOwnCursorId) {
    const auto picker = Picker(0);
    picker->OnButtonClick(ColorPickerGump::EyedropperButton);
    const TargetManager& target = *world->TargetManager;
    ASSERT_TRUE(target.IsTargeting);
    EXPECT_EQ(target.TargetingState, TargetingKind::Callback);
    EXPECT_EQ(target.CursorId, 0x6A9006u);
    Mobile& dyed = world->GetOrCreateMobile(0x300);
    world->TargetManager->Target(dyed.Serial);
    EXPECT_TRUE(world.Sent().Take().empty()) << "the client's own pick tells the server nothing";
}

TEST_F(ColorPickerGumpTest, TheEyedropperSelectsAPickedHueOrTellsItIsNotInThePalette) {
    const auto picker = Picker(0);
    picker->OnButtonClick(ColorPickerGump::EyedropperButton);
    ASSERT_TRUE(world->TargetManager->IsTargeting);
    Mobile& dyed = world->GetOrCreateMobile(0x300);
    // This hue is in the palette, so the pick selects it.
    dyed.Hue = 53;
    world->TargetManager->Target(dyed.Serial);
    EXPECT_EQ(picker->get_SelectedHue(), 53);
    // The hue may lie in another shade than the one shown, so the slider has to move along with
    // the palette or the two would disagree.
    EXPECT_EQ(picker->get_Slider()->get_Value(), picker->get_Palette()->get_Graduation());
    EXPECT_TRUE(printed.empty());

    Mobile& odd = world->GetOrCreateMobile(0x301);
    odd.Hue = 0x7FFF;
    // The handler is called directly, so no second target cursor is needed.
    picker->EntityTargeted(&odd);
    EXPECT_EQ(picker->get_SelectedHue(), 53) << "the selection stays";
    ASSERT_EQ(printed.size(), 1u);
    // The expected text is built from the cliloc number, so the check depends on which message is
    // printed and not on its wording.
    EXPECT_EQ(printed[0].text, ClilocLoader::MissingText(ColorPickerGump::HueNotInPaletteCliloc));
    EXPECT_EQ(printed[0].entity, &odd);
    EXPECT_FALSE(printed[0].unicode);
    // A pick without an entity is ignored: it prints nothing, so the count stays at 1.
    picker->EntityTargeted(nullptr);
    EXPECT_EQ(printed.size(), 1u);
}

} // namespace
