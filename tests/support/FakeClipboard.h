// A clipboard held in memory, installed in place of the system's for a test.
#pragma once

#include "core/IClipboard.h"

#include <memory>
#include <optional>
#include <string>

namespace TestSupport {

class FakeClipboard final : public IClipboard {
public:
    std::optional<std::string> GetText() override { return text; }
    bool SetText(std::string_view utf8) override {
        text = std::string(utf8);
        ++setCount;
        return true;
    }

    // Installs a fresh fake for the scope of a test and removes it after.
    class Scope {
    public:
        Scope() : clipboard_(std::make_shared<FakeClipboard>()) { IClipboard::Install(clipboard_); }
        ~Scope() { IClipboard::Install(nullptr); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        FakeClipboard& operator*() const { return *clipboard_; }
        FakeClipboard* operator->() const { return clipboard_.get(); }

    private:
        std::shared_ptr<FakeClipboard> clipboard_;
    };

    std::optional<std::string> text; // nothing: the clipboard holds no text
    int setCount = 0;
};

} // namespace TestSupport
