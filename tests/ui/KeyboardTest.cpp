// Input::Keyboard: modifiers, the AltGr rule, the last key and push-to-talk.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/FakeMouseDevice.h"
#include "ui/InputDriver.h"
#include "ui/Keyboard.h"

namespace {

// Feeds hand-made key events to the process-wide keyboard state and compares the modifier flags
// and the last key they leave behind. Key fills in only the type, key and modifier mask of an
// event. One test calls OnKeyDown directly for each row of a table, the other goes through an
// InputDriver whose listener records the key and the direction. Both hold a ScopedInputState,
// because the state under test is shared.
Platform::Event Key(uint32_t type, int32_t key, uint16_t mod) {
    Platform::Event e;
    e.type = type;
    e.key = key;
    e.mod = mod;
    return e;
}

} // namespace

TEST(Keyboard, ModifiersFollowTheMaskAndAltGrIsNoKey) {
    struct Case {
        uint16_t mod;
        bool shift, ctrl, alt;
        int32_t lastKey;
    };
    const Case cases[] = {
        {0x0000, false, false, false, 97},
        {0x0001, true, false, false, 97},
        {0x0002, true, false, false, 97},
        {0x0040, false, true, false, 97},
        {0x0080, false, true, false, 97},
        {0x0100, false, false, true, 97},
        {0x0200, false, false, true, 97},
        {0x0081, true, true, false, 97},
        {0x0140, false, true, true, 97},
        // Left Ctrl with right Alt is AltGr: no modifiers and the key taken as 0.
        {0x0240, false, false, false, 5},
        {0x0243, false, false, false, 5},
    };
    for (const Case& c : cases) {
        TestSupport::ScopedInputState state;
        // Seeded with 5 so that the AltGr rows, which still expect 5 afterwards, show the last key
        // being left alone, while the other rows have to overwrite it with 97.
        Input::Keyboard::Current().LastKey = 5;
        Input::Keyboard::Current().OnKeyDown(Key(Platform::EventType::KeyDown, 97, c.mod));
        EXPECT_EQ(Input::Keyboard::Current().Shift, c.shift) << c.mod;
        EXPECT_EQ(Input::Keyboard::Current().Ctrl, c.ctrl) << c.mod;
        EXPECT_EQ(Input::Keyboard::Current().Alt, c.alt) << c.mod;
        EXPECT_EQ(Input::Keyboard::Current().LastKey, c.lastKey) << c.mod;
    }
}

TEST(Keyboard, AnyReleaseClearsTheLastKeyAndTheInputsListenerHearsEveryKey) {
    TestSupport::ScopedInputState state;
    std::vector<std::pair<int32_t, bool>> heard;
    InputDriver input(nullptr, [&](int32_t key, bool down) { heard.emplace_back(key, down); });
    input.KeyDown(Key(Platform::EventType::KeyDown, 0x4000003A, 0x0001));
    EXPECT_EQ(Input::Keyboard::Current().LastKey, 0x4000003A);
    input.KeyUp(Key(Platform::EventType::KeyUp, 98, 0x0001));
    EXPECT_EQ(Input::Keyboard::Current().LastKey, 0);
    EXPECT_TRUE(Input::Keyboard::Current().Shift);
    // 0x0240 is left Ctrl with right Alt, so the listener gets key 0 instead of 98 and the Shift
    // set by the earlier events is cleared.
    input.KeyUp(Key(Platform::EventType::KeyUp, 98, 0x0240));
    EXPECT_FALSE(Input::Keyboard::Current().Shift);
    EXPECT_EQ(heard, (std::vector<std::pair<int32_t, bool>>{{0x4000003A, true}, {98, false}, {0, false}}));
}
