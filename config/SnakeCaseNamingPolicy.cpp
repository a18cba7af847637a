// The naming rule from a profile property name to its JSON key.
#include "config/SnakeCaseNamingPolicy.h"

#include "core/Unicode.h"
#include "core/Utf.h"

std::string SnakeCaseNamingPolicy::ConvertName(std::string_view name) {
    const std::u16string units = Utf::ToUtf16(name);
    std::u16string joined;
    joined.reserve(units.size() + 8);
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (i > 0 && Unicode::IsUpper(units[i]))
            joined += u'_';
        joined += units[i];
    }
    return Utf::ToUtf8(Unicode::ToLower(joined));
}
