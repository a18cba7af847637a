// ITextEditHost: what the text-editing core reads from and writes back to the control it edits.
#pragma once

#include <cstdint>
#include <string>

#include "render/TextEditRow.h"

namespace Game::UI::Controls {

class ITextEditHost {
public:
    virtual ~ITextEditHost() = default;

    virtual const std::u16string& GetEditText() const = 0;
    // Every change of the text arrives here as the whole new string.
    virtual void SetEditText(const std::u16string& text) = 0;
    // The row that starts at the index, in the same pixel space as the points given to the core.
    virtual TextEditRow GetEditRow(std::int32_t startIndex) const = 0;
    virtual float GetEditCharWidth(std::int32_t index) const = 0;
};

} // namespace Game::UI::Controls
