// The system clipboard as the rest of the program sees it, and the process-wide slot holding it.
#include "core/IClipboard.h"

#include <mutex>

namespace {

class NoClipboard final : public IClipboard {
public:
    std::optional<std::string> GetText() override { return std::nullopt; }
    bool SetText(std::string_view) override { return false; }
};

std::mutex slotLock;
std::shared_ptr<IClipboard>& Slot() {
    static auto* slot = new std::shared_ptr<IClipboard>();
    return *slot;
}

} // namespace

void IClipboard::Install(std::shared_ptr<IClipboard> clipboard) {
    std::lock_guard guard(slotLock);
    Slot() = std::move(clipboard);
}

std::shared_ptr<IClipboard> IClipboard::Current() {
    {
        std::lock_guard guard(slotLock);
        if (Slot())
            return Slot();
    }
    static const auto none = std::make_shared<NoClipboard>();
    return none;
}
