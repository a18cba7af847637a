// LiveSlot: a process-wide value that several live owners install, the last one on top: when one
// goes, the one before it gets its own back, and another owner's value never leaves with it.
#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

template <typename T>
class LiveSlot {
public:
    // Installs a value where the process reads it; `none` once no owner is left.
    LiveSlot(std::function<void(const T&)> install, T none)
        : install_(std::move(install)), none_(std::move(none)) {}

    // The owner's value goes on top (replacing one it had) and is installed.
    void Set(const void* owner, T value) {
        Erase(owner);
        owners_.emplace_back(owner, std::move(value));
        install_(owners_.back().second);
    }
    // The owner leaves; when its value was the installed one, the owner before it gets its own back.
    void Remove(const void* owner) {
        const bool installed = !owners_.empty() && owners_.back().first == owner;
        if (!Erase(owner) || !installed)
            return;
        install_(owners_.empty() ? none_ : owners_.back().second);
    }

private:
    bool Erase(const void* owner) {
        const auto it =
            std::find_if(owners_.begin(), owners_.end(), [owner](const auto& e) { return e.first == owner; });
        if (it == owners_.end())
            return false;
        owners_.erase(it);
        return true;
    }

    std::function<void(const T&)> install_;
    T none_;
    std::vector<std::pair<const void*, T>> owners_;
};
