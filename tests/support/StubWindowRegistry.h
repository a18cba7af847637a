// A window registry for the handler tests: stub windows keyed by kind and local serial that record
// their refreshes and disposal, until the real window manager lands.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/IWindowRegistry.h"

namespace TestSupport {

class StubWindow : public IWindowRegistry::Window {
public:
    using EventLog = std::shared_ptr<std::vector<std::string>>;

    StubWindow(WindowKind kind, std::uint32_t serial, EventLog log = nullptr)
        : kind_(kind), serial_(serial), log_(std::move(log)) {}

    WindowKind get_Kind() const override { return kind_; }
    std::uint32_t get_LocalSerial() const override { return serial_; }
    void RequestUpdateContents() override;
    void Dispose() override;
    bool get_IsDisposed() const override { return disposed; }
    void Attach(EventLog log) { log_ = std::move(log); }

    int refreshes = 0;
    bool disposed = false;

private:
    void Record(const char* what) const;

    WindowKind kind_;
    std::uint32_t serial_;
    EventLog log_;
};

// Disposed windows leave the list when it is read, as the window manager drops them at its next
// update. Events reads "Add Kind 0x40000001", "Refresh ...", "Dispose ..." in the order they
// happened (a window that is no stub records only its Add).
class StubWindowRegistry : public IWindowRegistry {
public:
    std::shared_ptr<Window> Find(WindowKind kind, std::uint32_t serial) const override;
    std::shared_ptr<Window> FindFirst(WindowKind kind) const override;
    void Add(std::shared_ptr<Window> window) override;

    // Opens a stub window as if a handler had opened it earlier.
    std::shared_ptr<StubWindow> Open(WindowKind kind, std::uint32_t serial);
    // The open stub windows, back to front.
    std::vector<std::shared_ptr<Window>> OpenWindows() const;
    const std::vector<std::string>& Events() const { return *events_; }

private:
    void Prune() const;
    mutable std::vector<std::shared_ptr<Window>> windows_;
    StubWindow::EventLog events_ = std::make_shared<std::vector<std::string>>();
};

} // namespace TestSupport
