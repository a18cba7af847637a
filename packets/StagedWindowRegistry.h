// StagedWindowRegistry: the window registry as a packet handler sees it: the windows a handler opens
// wait until it returns, and are disposed instead of opened when it fails.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "ui/IWindowRegistry.h"

// Handlers may nest (a packet that carries packets): only the outermost
// return opens what the handlers staged. Main thread only.
class StagedWindowRegistry final : public IWindowRegistry {
public:
    explicit StagedWindowRegistry(IWindowRegistry& target) : target_(&target) {}

    IWindowRegistry& get_Target() const { return *target_; }
    void set_Target(IWindowRegistry& target) { target_ = &target; }

    // Staged windows first (the newest in front), then the open ones.
    std::shared_ptr<Window> Find(WindowKind kind, std::uint32_t serial) const override;
    std::shared_ptr<Window> FindFirst(WindowKind kind) const override;
    // Outside a handler the window opens at once.
    void Add(std::shared_ptr<Window> window) override;

    // A handler starts; the answer marks what it stages.
    std::size_t Begin();
    // The handler returned: the outermost return opens every staged window in the order staged.
    void Commit(std::size_t mark);
    // The handler failed: what it staged is disposed and never opened.
    void Discard(std::size_t mark);

    std::size_t StagedCount() const { return staged_.size(); }

private:
    IWindowRegistry* target_;
    std::vector<std::shared_ptr<Window>> staged_;
    int depth_ = 0;
};
