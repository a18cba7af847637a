// NullWindowRegistry: no window manager until the windows land: nothing is open, and a window opened
// is disposed at once.
#pragma once

#include "ui/IWindowRegistry.h"

class NullWindowRegistry : public IWindowRegistry {
public:
    std::shared_ptr<Window> Find(WindowKind /*kind*/, std::uint32_t /*serial*/) const override {
        return nullptr;
    }
    std::shared_ptr<Window> FindFirst(WindowKind /*kind*/) const override { return nullptr; }
    void Add(std::shared_ptr<Window> window) override {
        if (window)
            window->Dispose();
    }
};
