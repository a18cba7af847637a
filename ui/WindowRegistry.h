// WindowRegistry: the packet handlers' windows over the window manager: a record whose kind has a
// factory becomes its real window in front of the others and stays findable while that window is
// open; a record without a window yet is disposed at once.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "ui/ControlRef.h"
#include "ui/IWindowRegistry.h"
#include "ui/WindowFactories.h"

class UIManager;

class WindowRegistry : public IWindowRegistry {
public:
    using ManagerSource = std::function<UIManager*()>;

    WindowRegistry(ManagerSource manager, WindowFactories factories)
        : manager_(std::move(manager)), factories_(std::move(factories)) {}

    std::shared_ptr<Window> Find(WindowKind kind, std::uint32_t serial) const override;
    std::shared_ptr<Window> FindFirst(WindowKind kind) const override;
    void Add(std::shared_ptr<Window> window) override;
    // Keeps a window that was opened elsewhere findable under its record, without adding it to the
    // window manager again.
    void Track(std::shared_ptr<Window> record, const std::shared_ptr<Game::UI::Controls::Control>& window);

    // The real window of an open record; none for a record not opened here.
    std::shared_ptr<Game::UI::Controls::Control> WindowOf(const Window& record) const;

private:
    struct Entry {
        std::shared_ptr<Window> Record;
        Game::UI::Controls::ControlRef<Game::UI::Controls::Control> Control;
        bool Open() const;
    };
    // Entries whose window closed leave, and their records are disposed.
    void Prune() const;

    ManagerSource manager_;
    WindowFactories factories_;
    // The newest in front.
    mutable std::vector<Entry> open_;
};
