// StagedWindowRegistry: the window registry as a packet handler sees it.
#include "packets/StagedWindowRegistry.h"

#include <utility>

// Holds back the windows opened between Begin and Commit, then passes them to target_. Meanwhile
// both lookups search staged_ from the newest before asking target_, so a handler finds its own
// new windows. Begin returns a mark that Discard uses to undo only what came later.
std::shared_ptr<IWindowRegistry::Window> StagedWindowRegistry::Find(WindowKind kind,
                                                                    std::uint32_t serial) const {
    for (auto it = staged_.rbegin(); it != staged_.rend(); ++it) {
        const Window& window = **it;
        if (!window.get_IsDisposed() && window.get_Kind() == kind && window.get_LocalSerial() == serial)
            return *it;
    }
    return target_->Find(kind, serial);
}

std::shared_ptr<IWindowRegistry::Window> StagedWindowRegistry::FindFirst(WindowKind kind) const {
    for (auto it = staged_.rbegin(); it != staged_.rend(); ++it) {
        if (!(*it)->get_IsDisposed() && (*it)->get_Kind() == kind)
            return *it;
    }
    return target_->FindFirst(kind);
}

void StagedWindowRegistry::Add(std::shared_ptr<Window> window) {
    if (!window)
        return;
    if (depth_ == 0) {
        target_->Add(std::move(window));
        return;
    }
    staged_.push_back(std::move(window));
}

std::size_t StagedWindowRegistry::Begin() {
    ++depth_;
    return staged_.size();
}

void StagedWindowRegistry::Commit(std::size_t /*mark*/) {
    if (depth_ > 0)
        --depth_;
    // An inner commit leaves its windows staged; the outermost one hands them over.
    if (depth_ > 0)
        return;
    // Empties staged_ first, so calls made back into this registry during Add don't meet the old
    // list.
    std::vector<std::shared_ptr<Window>> opened = std::exchange(staged_, {});
    for (std::shared_ptr<Window>& window : opened) {
        // A handler may have closed its own new window again.
        if (!window->get_IsDisposed())
            target_->Add(std::move(window));
    }
}

void StagedWindowRegistry::Discard(std::size_t mark) {
    if (depth_ > 0)
        --depth_;
    if (mark > staged_.size())
        mark = staged_.size();
    // With three staged and mark 1, the last two are disposed and the first stays.
    for (std::size_t i = mark; i < staged_.size(); ++i) {
        if (!staged_[i]->get_IsDisposed())
            staged_[i]->Dispose();
    }
    staged_.resize(mark);
}
