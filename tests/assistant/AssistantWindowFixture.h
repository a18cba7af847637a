// AssistantWindowFixture: the assistant window's test bed: a controller over a real script folder
// and a profile, a window manager with the check boxes' art, a world with the player and a fake
// clipboard.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "assistant/AssistantJournal.h"
#include "assistant/VesmarAssistant.h"
#include "assistant/script/AssistantStore.h"
#include "assistant/windows/VesmarAssistantWords.h"
#include "config/Profile.h"
#include "core/Utf.h"
#include "features/FeatureWindowsFixture.h"
#include "features/comms/VesmarCommsRow.h"
#include "features/comms/VesmarCommsTab.h"
#include "features/widgets/VesmarShopField.h"
#include "features/widgets/VesmarShopStyle.h"
#include "support/FakeClipboard.h"
#include "support/TestPaths.h"
#include "ui/InterfaceArt.h"
#include "ui/KeyCodes.h"
#include "ui/controls/ControlArtFixture.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarCheckbox.h"
#include "ui/controls/VesmarScrollBar.h"


#include "assistant/windows/VesmarAssistantGump.h"

namespace AssistantWindowTestSupport {

namespace fs = std::filesystem;
using Game::UI::Controls::Label;
using Game::UI::Controls::VesmarButton;

// Gives a test one controller and one window that share a scratch folder, a profile and a clock
// moved by hand. SetUp installs the art and builds the controller, then updates it once so that it
// has met the world before a window opens. A test puts script files in place with Keep, acts
// through the window Open returns, and reads the outcome from Disk, printed or the controls found
// in the window. Time moves only when a test sets it, as Frame does.
class AssistantWindow : public FeatureTest::FeatureWindowsFixture {
protected:
    void SetUp() override {
        FeatureWindowsFixture::SetUp();
        IUIManager::set_Current(windows);
        // The check boxes' art.
        art = std::make_unique<Platform::Texture2D>(Device(), 16, 16);
        // The four entries share one texture through a bare pointer, so the texture has to outlive
        // their use.
        for (std::uint32_t id : {208u, 209u, 210u, 211u})
            caches.gumps[id] = {art.get(), {0, 0, 16, 16}};
        InterfaceArt::Set(&caches);
        folder = TestSupport::ScratchDir("assistant-window");
        VesmarAssistant::Services services;
        // The callbacks read the members when called, so a test may change the time or the profile
        // after SetUp.
        services.frameClock = [this] { return now; };
        services.profile = [this] { return profile; };
        // Keeps the captions and notices in English, which the tests compare word for word.
        services.portuguese = [] { return false; };
        services.print = [this](World&, const std::u16string& text, std::uint16_t hue) {
            printed.emplace_back(text, hue);
        };
        services.scriptsFolder = [this] { return Scripts(); };
        services.routinesFolder = [this] { return folder / "game" / "assistant"; };
        assistant = std::make_unique<VesmarAssistant>(journal, std::move(services));
        assistant->Update(&world.Get());
    }
    void TearDown() override {
        // The windows go first, while the art and the device still exist.
        windows->Clear();
        windows->Update();
        IUIManager::set_Current({});
        // Unset before the texture is released, so nothing can look up art that is gone.
        InterfaceArt::Set(nullptr);
        art.reset();
        FeatureWindowsFixture::TearDown();
    }

    fs::path Scripts() const { return folder / "scripts"; }
    // Replaces the file if it exists. Binary mode keeps "\n" as one byte, and the temporary stream
    // closes before Keep returns.
    void Keep(const std::string& name, const std::string& text) {
        fs::create_directories(Scripts());
        std::ofstream(Scripts() / (name + ".txt"), std::ios::binary) << text;
    }
    // A missing file reads as an empty string, just like an empty one.
    std::string Disk(const std::string& name) const {
        std::ifstream in(Scripts() / (name + ".txt"), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The window gets the controller's own clock and the same printed list.
    VesmarAssistantGump::Services Services() {
        VesmarAssistantGump::Services services;
        services.Assistant = assistant.get();
        services.Manager = windows;
        services.Now = [this] { return std::int64_t(now); };
        services.Print = [this](World&, const std::u16string& text, std::uint16_t hue) {
            printed.emplace_back(text, hue);
        };
        return services;
    }
    std::shared_ptr<VesmarAssistantGump> Open() { return VesmarAssistantGump::Open(world.Get(), Services()); }
    // A disposed window counts as closed even while the manager still lists it.
    std::shared_ptr<VesmarAssistantGump> Window() const {
        const auto open = windows->GetGump<VesmarAssistantGump>();
        return open && !open->get_IsDisposed() ? open : nullptr;
    }
    // Null when the window as now built has no button with this id.
    static std::shared_ptr<VesmarButton> ButtonOf(const VesmarAssistantGump& gump, std::int32_t id) {
        for (const auto& button : gump.FindControls<VesmarButton>())
            if (button->ButtonId == id)
                return button;
        return nullptr;
    }
    static std::vector<std::shared_ptr<VesmarCommsTab>> Tabs(const VesmarAssistantGump& gump) {
        return gump.FindControls<VesmarCommsTab>();
    }
    // The whole text must match, not a part of it.
    static std::shared_ptr<Label> LabelOf(const VesmarAssistantGump& gump, const std::u16string& text) {
        for (const auto& label : gump.FindControls<Label>())
            if (label->get_Text() == text)
                return label;
        return nullptr;
    }
    // A frame of the window: the controller, then the window manager.
    void Frame(std::uint32_t at) {
        // Set before both updates, so they see the same moment.
        now = at;
        assistant->Update(&world.Get());
        windows->Update();
    }

    ControlTest::FakeArt caches;
    std::unique_ptr<Platform::Texture2D> art;
    fs::path folder;
    AssistantJournal journal;
    std::shared_ptr<Profile> profile = std::make_shared<Profile>();
    std::uint32_t now = 1000;
    std::vector<std::pair<std::u16string, std::uint16_t>> printed;
    // Declared after the members its callbacks read, so it is destroyed before them.
    std::unique_ptr<VesmarAssistant> assistant;
    TestSupport::FakeClipboard::Scope clipboard;
};

} // namespace AssistantWindowTestSupport
