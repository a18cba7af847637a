// Doubles of the window tests: a world whose sends are captured, the run's window manager with a
// client area, mouse helpers, texture caches holding only the lock art, and a check box and a text
// box as a server window's reply reads them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/ProfileManager.h"
#include "game/NullTextureCaches.h"
#include "game/World.h"
#include "gumps/Gump.h"
#include "support/RecordingWorldServices.h"
#include "support/SendCapture.h"
#include "ui/ICheckable.h"
#include "ui/ITextEntry.h"
#include "ui/IUIRenderLists.h"
#include "ui/Keyboard.h"
#include "ui/Mouse.h"
#include "ui/UIManager.h"

namespace GumpFixtures {

using Game::UI::Controls::Control;
using Game::UI::Gumps::Gump;

// Only the lock art, 16 x 12. The texture pointer only marks the art as present: no test runs the
// queued drawing, so it is never read.
class LockArtTextures : public NullTextureCaches {
public:
    bool hasLock = true;
    Sprite GetGump(std::uint32_t id) override {
        if (!hasLock || id != 0x082C)
            return {};
        return {reinterpret_cast<const Platform::Texture2D*>(&marker_), {0, 0, 16, 12}};
    }
    Sprite GetArt(std::uint32_t) override { return {}; }
    bool PickArt(std::uint16_t, std::int32_t, std::int32_t) const override { return false; }
    bool PickGump(std::uint32_t, std::int32_t, std::int32_t) const override { return false; }

private:
    alignas(std::max_align_t) unsigned char marker_ = 0;
};

// Counts what a window queues for drawing.
struct CountingLists : IUIRenderLists {
    int added = 0;
    void AddGumpWithAtlas(Command) override { ++added; }
    void AddGumpNoAtlas(Command) override { ++added; }
    void AddText(RenderedText*, std::int32_t, std::int32_t, float, float, std::uint16_t) override { ++added; }
};

class Services : public TestSupport::RecordingWorldServices {
public:
    mutable LockArtTextures textures;
    ITextureCaches& Textures() const override { return textures; }
};

class CheckBox : public Control, public ICheckable {
public:
    CheckBox(std::uint32_t serial, bool checked) : checked_(checked) { LocalSerial = serial; }
    bool get_IsChecked() const override { return checked_; }

private:
    bool checked_;
};

class TextBox : public Control, public ITextEntry {
public:
    TextBox(std::uint32_t serial, std::u16string text) : text_(std::move(text)) { LocalSerial = serial; }
    std::u16string get_Text() const override { return text_; }

private:
    std::u16string text_;
};

// The world and the run's window manager; the process-wide mouse, keys and profile are put back.
class WindowsFixture : public ::testing::Test {
protected:
    WindowsFixture() { IUIManager::set_Current(ui); }
    ~WindowsFixture() override {
        ui->Clear();
        ui->Update();
        IUIManager::set_Current({});
        Mouse::Current().Position = {};
        Mouse::Current().LClickPosition = {};
        Input::Keyboard::Current().Alt = false;
        ProfileManager::Current.reset();
    }

    void Press(int x, int y, MouseButtonType button = MouseButtonType::Left) {
        Mouse::Current().Position = {x, y};
        if (button == MouseButtonType::Left)
            Mouse::Current().LClickPosition = {x, y};
        ui->OnMouseButtonDown(int(button));
    }
    // A drag step, then a frame at the new place (where the dragged window looks for a candidate).
    void DragTo(int x, int y) {
        Mouse::Current().Position = {x, y};
        ui->OnMouseDragging();
        ui->Update();
    }
    void Release(MouseButtonType button = MouseButtonType::Left) { ui->OnMouseButtonUp(int(button)); }
    void Drag(int fromX, int fromY, int toX, int toY) {
        Press(fromX, fromY);
        DragTo(toX, toY);
        Release();
    }

    // The packets sent since the last call, each as spaced hexadecimal.
    std::vector<std::string> Sent() {
        std::vector<std::string> packets;
        for (const auto& packet : sent.Take()) {
            std::string text;
            static const char* digits = "0123456789ABCDEF";
            for (const std::uint8_t byte : packet) {
                if (!text.empty())
                    text += ' ';
                text += digits[byte >> 4];
                text += digits[byte & 15];
            }
            packets.push_back(std::move(text));
        }
        return packets;
    }

    Services services;
    TestSupport::SendCapture sent;
    World world{services, sent.Client()};
    Platform::Rectangle client{0, 0, 800, 600};
    std::shared_ptr<UIManager> ui = std::make_shared<UIManager>([this] {
        UIManager::Host host;
        host.ClientBounds = [this] { return client; };
        return host;
    }());
};

} // namespace GumpFixtures
