// The packet handlers' window registry over the window manager: a record whose kind has a window is
// opened as that window and stays findable while both are open; any other record is disposed.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "support/LogCapture.h"
#include "ui/UIManager.h"
#include "ui/WindowRegistry.h"

namespace {

using Game::UI::Controls::Control;

// Adds Records, which remember their disposal and the last place they were told, to a
// WindowRegistry over a real UIManager. The factories decide which kinds get a window, and each
// test that needs one sets it before calling Make(). BuildBooks keeps every Control it makes in
// built, so a test can move or dispose a window and then see the effect on its record. The effect
// is followed both ways: from the window to the record and from the registry to the window.
class Record : public IWindowRegistry::Window {
public:
    Record(WindowKind kind, std::uint32_t serial) : kind_(kind), serial_(serial) {}
    WindowKind get_Kind() const override { return kind_; }
    std::uint32_t get_LocalSerial() const override { return serial_; }
    void RequestUpdateContents() override {}
    void Dispose() override { disposed_ = true; }
    bool get_IsDisposed() const override { return disposed_; }
    void WindowMoved(std::int32_t x, std::int32_t y) override { at = {x, y}; }
    Platform::Point at;

private:
    WindowKind kind_;
    std::uint32_t serial_;
    bool disposed_ = false;
};

struct WindowRegistryTest : ::testing::Test {
    UIManager ui;
    WindowFactories factories;
    std::vector<std::shared_ptr<Control>> built;

    WindowRegistry Make() {
        // The registry gets the manager through a callable that captures the fixture, so it must
        // not outlive the fixture.
        return WindowRegistry([this] { return &ui; }, factories);
    }
    void BuildBooks() {
        factories.Set(WindowKind::ModernBook, [this](IWindowRegistry::Window& record) {
            auto window = std::make_shared<Control>();
            window->LocalSerial = record.get_LocalSerial();
            // This extra owner keeps the control alive after the manager drops it, so the test can
            // still read get_IsDisposed() on it.
            built.push_back(window);
            return window;
        });
    }
};

TEST_F(WindowRegistryTest, ARecordWithoutAWindowYetIsDisposedAndNeverFound) {
    WindowRegistry registry = Make();
    auto record = std::make_shared<Record>(WindowKind::ModernBook, 7);
    registry.Add(record);
    EXPECT_TRUE(record->get_IsDisposed());
    EXPECT_EQ(registry.Find(WindowKind::ModernBook, 7), nullptr);
    EXPECT_TRUE(ui.get_Gumps().empty());
}

TEST_F(WindowRegistryTest, ABuiltWindowOpensInFrontAndItsRecordLivesAsLongAsIt) {
    BuildBooks();
    WindowRegistry registry = Make();
    auto first = std::make_shared<Record>(WindowKind::ModernBook, 7);
    auto second = std::make_shared<Record>(WindowKind::ModernBook, 8);
    registry.Add(first);
    registry.Add(second);
    ASSERT_EQ(built.size(), 2u);
    EXPECT_EQ(ui.get_Gumps().front(), built[1]);
    EXPECT_EQ(registry.Find(WindowKind::ModernBook, 7), first);
    EXPECT_EQ(registry.FindFirst(WindowKind::ModernBook), second) << "the newest first";
    EXPECT_EQ(registry.WindowOf(*first), built[0]);
    // The record knows where its window was moved to when a handler looks it up.
    built[0]->set_OwnPlace({40, 60});
    // The lookup asks for serial 8, yet the place of record 7 is expected to be up to date
    // afterwards: a search refreshes more than the record it returns.
    registry.Find(WindowKind::ModernBook, 8);
    EXPECT_EQ(first->at, (Platform::Point{40, 60}));

    // The window goes first here and its record must follow; further down, Close goes the other
    // way, from the record's kind and serial to the window.
    built[0]->Dispose();
    EXPECT_EQ(registry.Find(WindowKind::ModernBook, 7), nullptr) << "the player closed it";
    EXPECT_TRUE(first->get_IsDisposed());
    EXPECT_TRUE(registry.Close(WindowKind::ModernBook, 8));
    EXPECT_EQ(registry.FindFirst(WindowKind::ModernBook), nullptr);
    EXPECT_TRUE(built[1]->get_IsDisposed()) << "the packet closed it";
}

TEST_F(WindowRegistryTest, AWindowThatCannotBeBuiltIsLoggedAndItsRecordDisposed) {
    // The return type has to be spelled out: the body just throws, so it would be deduced as void
    // and not fit a factory.
    factories.Set(WindowKind::Map, [](IWindowRegistry::Window&) -> std::shared_ptr<Control> {
        throw std::runtime_error("no such map art");
    });
    WindowRegistry registry = Make();
    // The capture has to exist before Add, which is where the factory throws and the message is
    // logged.
    TestSupport::LogCapture log;
    auto record = std::make_shared<Record>(WindowKind::Map, 3);
    registry.Add(record);
    EXPECT_TRUE(record->get_IsDisposed());
    EXPECT_TRUE(log.Contains("Cannot open the MapGump: no such map art"));
    EXPECT_TRUE(ui.get_Gumps().empty());
}

} // namespace
