// AssistantWindowsFixture: the assistant's small windows over a window manager of a 1024 x 768
// client area, the product controls' fonts, a world with the player in it, a fake clipboard and a
// controller whose frame clock the test moves.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assistant/AssistantFeatures.h"
#include "assistant/AssistantJournal.h"
#include "assistant/VesmarAssistant.h"
#include "assistant/windows/VesmarAssistantStripGump.h"
#include "assistant/windows/VesmarAssistantWindowContext.h"
#include "config/Profile.h"
#include "platform/Rectangle.h"
#include "support/FakeClipboard.h"
#include "support/TestPaths.h"
#include "support/TestWorld.h"
#include "ui/UIManager.h"
#include "ui/controls/VesmarFixture.h"

namespace AssistantWindowsTest {

// Ties a controller and the context of the small windows to the same test-owned members, so both
// see one clock, one profile and one list of printed lines. The context is filled first because
// the controller takes its print callback from it and passes it to the strip. The context in turn
// asks for the controller through a callback, so it can exist before the controller does. After
// SetUp a test moves time with Frame and finds windows by type with Open and Count.
class AssistantWindowsFixture : public ControlTest::VesmarFixture {
protected:
    // Static, so the host's callback can return it without capturing the fixture.
    static constexpr Platform::Rectangle Client{0, 0, 1024, 768};

    void SetUp() override {
        VesmarFixture::SetUp();
        folder = TestSupport::ScratchDir("assistant-windows");
        UIManager::Host host;
        host.ClientBounds = [] { return Client; };
        windows = std::make_shared<UIManager>(std::move(host));
        world.EnterWorld();
        // Set before the first frame, so the controller's first update finds the assistant
        // switched on.
        profile->VesmarAssistantOn = true;

        context = std::make_shared<VesmarAssistantWindowContext>();
        // Gives null until the controller is made further down.
        context->assistant = [this] { return assistant.get(); };
        context->windows = [this] { return windows; };
        context->clipboard = [this] { return clipboard; };
        context->print = [this](World&, const std::u16string& text, std::uint16_t hue) {
            printed.emplace_back(text, hue);
        };
        // Only counts the requests; no large window opens.
        context->openAssistant = [this](World&) { ++assistantOpened; };

        VesmarAssistant::Services services;
        services.frameClock = [this] { return now; };
        services.profile = [this] { return profile; };
        services.portuguese = [] { return false; };
        // The same function as the context's, so lines from the controller and from the windows
        // land in printed in the order they came.
        services.print = context->print;
        services.scriptsFolder = [this] { return folder / "scripts"; };
        // Shows the real strip, so Open and Count can find it.
        services.showStrip = [this](World& shown) { VesmarAssistantStripGump::Show(shown, context); };
        assistant = std::make_unique<VesmarAssistant>(journal, std::move(services));
        // Given before the first frame, so no update runs without it.
        assistant->SetPolicy(AssistantPolicy(AssistantFeatures::AllParts, 0, 0, 0, 0, 0, false, {}, true));
        Frame(0);
    }
    void TearDown() override {
        // Windows are dropped before the base fixture takes down what they rest on.
        windows->Clear();
        windows->Update();
        VesmarFixture::TearDown();
    }

    // One frame of the program: the controller, then the windows, at `ms` on the frame clock.
    void Frame(std::uint32_t ms) {
        now = ms;
        assistant->Update(&world.Get());
        windows->Update();
    }
    // The open window of the type, or none.
    template <typename T>
    std::shared_ptr<T> Open() const {
        // Matches by dynamic cast, so a window derived from T counts too; the first match in the
        // manager's order wins.
        for (const auto& window : windows->get_Gumps())
            if (auto found = std::dynamic_pointer_cast<T>(window); found && !found->get_IsDisposed())
                return found;
        return nullptr;
    }
    template <typename T>
    std::size_t Count() const {
        // Tells one window from two of the same type, which Open cannot.
        std::size_t count = 0;
        for (const auto& window : windows->get_Gumps())
            if (auto found = std::dynamic_pointer_cast<T>(window); found && !found->get_IsDisposed())
                ++count;
        return count;
    }

    std::filesystem::path folder;
    TestSupport::TestWorld world;
    std::shared_ptr<UIManager> windows;
    std::shared_ptr<TestSupport::FakeClipboard> clipboard = std::make_shared<TestSupport::FakeClipboard>();
    std::shared_ptr<Profile> profile = std::make_shared<Profile>();
    AssistantJournal journal;
    std::uint32_t now = 0;
    // Declared after the journal it is built on, so it is destroyed first.
    std::unique_ptr<VesmarAssistant> assistant;
    std::shared_ptr<VesmarAssistantWindowContext> context;
    std::vector<std::pair<std::u16string, std::uint16_t>> printed;
    int assistantOpened = 0;
};

} // namespace AssistantWindowsTest
