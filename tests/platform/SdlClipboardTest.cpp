#include "platform/SdlClipboard.h"
#include "platform/Game.h"
#include "platform/GraphicsDeviceManager.h"

#include <gtest/gtest.h>

// A game brings up the video subsystem; the offscreen driver keeps its own
// clipboard, so the round trip runs headless.
TEST(SdlClipboard, TextRoundTripsThroughTheSystemClipboard) {
    Platform::Game game;
    game.Graphics().ApplyChanges(); // the device keeps the GL driver mapped for the leak checker
    Platform::SdlClipboard clipboard;
    ASSERT_TRUE(clipboard.SetText("a\xC3\xA9\r\nb"));
    EXPECT_EQ(clipboard.GetText(), std::optional<std::string>("a\xC3\xA9\r\nb"));
    ASSERT_TRUE(clipboard.SetText(""));
    EXPECT_EQ(clipboard.GetText(), std::nullopt);
}
