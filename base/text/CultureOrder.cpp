/*
 * Compares UTF-16 texts through an ICU collator built once in the constructor and shared between
 * copies. If ICU cannot supply one, or a comparison fails, plain code unit order takes over. The
 * call operator builds on Compare and breaks its ties.
 */
#include "base/text/CultureOrder.h"

#include <cstdint>

#include <unicode/coll.h>
#include <unicode/locid.h>

struct CultureOrder::Collator {
    std::unique_ptr<icu::Collator> icu;
};

CultureOrder::CultureOrder(const std::string& culture) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = culture.empty() ? icu::Locale::getRoot() : icu::Locale::forLanguageTag(culture, status);
    if (U_FAILURE(status))
        locale = icu::Locale::getRoot();
    // Reset, because ICU functions return at once when handed a failed status.
    status = U_ZERO_ERROR;
    auto collator = std::make_shared<Collator>();
    collator->icu.reset(icu::Collator::createInstance(locale, status));
    if (U_FAILURE(status) || !collator->icu)
        return; // ordinal order only
    // Secondary strength: accents count, case does not.
    collator->icu->setStrength(icu::Collator::SECONDARY);
    collator_ = std::move(collator);
}

int CultureOrder::Compare(std::u16string_view a, std::u16string_view b) const {
    if (collator_) {
        UErrorCode error = U_ZERO_ERROR;
        const UCollationResult order = collator_->icu->compare(a.data(), static_cast<int32_t>(a.size()), b.data(),
                                                               static_cast<int32_t>(b.size()), error);
        if (U_SUCCESS(error))
            return order == UCOL_LESS ? -1 : order == UCOL_GREATER ? 1 : 0;
    }
    return a.compare(b) < 0 ? -1 : a == b ? 0 : 1;
}

bool CultureOrder::operator()(std::u16string_view a, std::u16string_view b) const {
    const int order = Compare(a, b);
    // "Apple" and "apple" tie in Compare; here "Apple" comes first, since A is 0x41 and a is 0x61.
    return order != 0 ? order < 0 : a < b;
}
