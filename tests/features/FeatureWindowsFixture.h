// FeatureWindowsFixture: a feature window's test bed: the product controls' fixture, a window
// manager over a 1024 x 768 client area and a world with the player in it.
#pragma once

#include <memory>

#include "platform/Rectangle.h"
#include "support/TestWorld.h"
#include "ui/UIManager.h"
#include "ui/controls/VesmarFixture.h"

namespace FeatureTest {

class FeatureWindowsFixture : public ControlTest::VesmarFixture {
protected:
    static constexpr Platform::Rectangle Client{0, 0, 1024, 768};

    void SetUp() override {
        VesmarFixture::SetUp();
        UIManager::Host host;
        host.ClientBounds = [this] { return client; };
        windows = std::make_shared<UIManager>(std::move(host));
        world.EnterWorld();
    }
    void TearDown() override {
        windows->Clear();
        windows->Update();
        VesmarFixture::TearDown();
    }

    TestSupport::TestWorld world;
    // The area now; a test resizes it.
    Platform::Rectangle client = Client;
    std::shared_ptr<UIManager> windows;
};

} // namespace FeatureTest
