// Orders texts the way readers of a culture expect: accents count, case
// does not. Used wherever a list shown to the player is sorted by name.
#pragma once

#include <memory>
#include <string>
#include <string_view>


class CultureOrder {
public:
    /// `culture` is a language tag ("pt-BR", "en-US"); empty or unknown means
    /// the root order.
    explicit CultureOrder(const std::string& culture = {});

    /// Negative, zero or positive. Texts equal in the culture compare equal.
    int Compare(std::u16string_view a, std::u16string_view b) const;

    /// Strict weak order for sorting: the culture's order, then ordinal order
    /// among texts the culture calls equal, so a sort is stable run to run.
    bool operator()(std::u16string_view a, std::u16string_view b) const;

private:
    struct Collator;
    std::shared_ptr<const Collator> collator_;
};
