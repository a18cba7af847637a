// One laid-out line; the lines of a text form a singly linked list in text order.
#pragma once

#include "base/fonts/MultilinesFontData.h"
#include "base/fonts/TEXT_ALIGN_TYPE.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct MultilinesFontInfo {
    TEXT_ALIGN_TYPE Align = TEXT_ALIGN_TYPE::Left;
    std::int32_t FirstChar = 0;
    std::int32_t CharCount = 0;
    std::int32_t Indent = 0;
    std::int32_t Width = 0;
    std::int32_t LineHeight = 0;
    std::vector<MultilinesFontData> Chars;
    std::unique_ptr<MultilinesFontInfo> Next;
    // The link addresses of an HTML text; only on the first line.
    std::vector<std::u16string> Links;

    MultilinesFontInfo() = default;
    explicit MultilinesFontInfo(TEXT_ALIGN_TYPE align) : Align(align) {}
    MultilinesFontInfo(const MultilinesFontInfo&) = delete;
    MultilinesFontInfo& operator=(const MultilinesFontInfo&) = delete;
    // Unlinks iteratively: a text of many thousand lines must not recurse that deep.
    ~MultilinesFontInfo() {
        std::unique_ptr<MultilinesFontInfo> next = std::move(Next);
        while (next)
            next = std::move(next->Next);
    }

    std::int32_t Count() const {
        std::int32_t n = 0;
        for (const MultilinesFontInfo* line = this; line != nullptr; line = line->Next.get())
            ++n;
        return n;
    }
};
