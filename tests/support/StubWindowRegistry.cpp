// A window registry for the handler tests: stub windows keyed by kind and local serial.
#include "support/StubWindowRegistry.h"

#include <algorithm>
#include <fmt/format.h>

namespace TestSupport {

namespace {

// Keeps windows in a list whose end is the front, and gathers adds, refreshes and disposals in one
// log shared with the stubs. Disposing a stub only marks it: the finds skip it, and it stays in
// the list until OpenWindows prunes.
std::string Name(const IWindowRegistry::Window& window) {
    return fmt::format("{} 0x{:08X}", WindowKindName(window.get_Kind()), window.get_LocalSerial());
}

} // namespace

void StubWindow::Record(const char* what) const {
    if (log_)
        log_->push_back(std::string(what) + " " + Name(*this));
}

void StubWindow::RequestUpdateContents() {
    ++refreshes;
    Record("Refresh");
}

void StubWindow::Dispose() {
    // A repeated call leaves no second event.
    if (disposed)
        return;
    disposed = true;
    Record("Dispose");
}

void StubWindowRegistry::Prune() const {
    std::erase_if(windows_, [](const std::shared_ptr<Window>& window) { return window->get_IsDisposed(); });
}

std::shared_ptr<IWindowRegistry::Window> StubWindowRegistry::Find(WindowKind kind,
                                                                  std::uint32_t serial) const {
    // Searched from the end, so of several matches the one added last wins.
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
        if (!(*it)->get_IsDisposed() && (*it)->get_Kind() == kind && (*it)->Shows(serial))
            return *it;
    }
    return nullptr;
}

std::shared_ptr<IWindowRegistry::Window> StubWindowRegistry::FindFirst(WindowKind kind) const {
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
        if (!(*it)->get_IsDisposed() && (*it)->get_Kind() == kind)
            return *it;
    }
    return nullptr;
}

void StubWindowRegistry::Add(std::shared_ptr<Window> window) {
    if (!window)
        return;
    events_->push_back("Add " + Name(*window));
    // Attached after the Add event is written; from here on the stub's events go to this
    // registry's log, in place of one it was given before.
    if (auto* stub = dynamic_cast<StubWindow*>(window.get()))
        stub->Attach(events_);
    windows_.push_back(std::move(window));
}

std::shared_ptr<StubWindow> StubWindowRegistry::Open(WindowKind kind, std::uint32_t serial) {
    // Shares the log but records no Add, so tests see only what the handlers add.
    auto window = std::make_shared<StubWindow>(kind, serial, events_);
    windows_.push_back(window);
    return window;
}

std::vector<std::shared_ptr<IWindowRegistry::Window>> StubWindowRegistry::OpenWindows() const {
    Prune();
    return windows_;
}

} // namespace TestSupport
