// The reserved words and beginnings that character creation refuses, read from our data file.
#include "login/VesmarReservedNames.h"

#include "core/Log.h"
#include "core/Unicode.h"
#include "core/Utf.h"
#include "base/text/StringHelper.h"

#include <algorithm>

VesmarReservedNames VesmarReservedNames::Parse(std::string_view text) {
    VesmarReservedNames names;
    std::vector<std::u16string>* section = nullptr;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::u16string whole = Utf::ToUtf16(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        ++number;
        const std::u16string_view line = StringHelper::TrimWhiteSpace(whole);
        if (line.empty() || line.front() == u'#')
            continue;
        if (line == u"[words]") {
            section = &names.Words;
        } else if (line == u"[beginnings]") {
            section = &names.Beginnings;
        } else if (section == nullptr) {
            Log::Warn("Vesmar: reserved names, line " + std::to_string(number) + " is outside a section");
        } else {
            section->push_back(Unicode::ToLower(line));
        }
    }
    return names;
}

const VesmarReservedNames& VesmarReservedNames::Current() {
    static const VesmarReservedNames names = Parse(EmbeddedText());
    return names;
}
