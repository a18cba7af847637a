// The system clipboard over SDL, installed while a game window exists.
#pragma once

#include "core/IClipboard.h"

namespace Platform {

class SdlClipboard final : public IClipboard {
public:
    std::optional<std::string> GetText() override;
    bool SetText(std::string_view utf8) override;
};

} // namespace Platform
