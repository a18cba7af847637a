// ClientVersion: the names of the known client versions.
#include "base/files/ClientVersion.h"

#include <string_view>

namespace {

// Pairs each listed version with the spelling of its enumerator, so that ToString can print a name
// by searching the table.
struct Named {
    ClientVersion version;
    std::string_view name;
};

// The text is made from the enumerator itself, so the two cannot drift apart, and renaming a
// member without changing the table fails to compile.
#define VESMAR_VERSION_NAME(member)                                                                          \
    Named {                                                                                                  \
        ClientVersion::member, #member                                                                       \
    }
constexpr Named Names[] = {
    VESMAR_VERSION_NAME(CV_2000),  VESMAR_VERSION_NAME(CV_200X),  VESMAR_VERSION_NAME(CV_3000),
    VESMAR_VERSION_NAME(CV_300E),  VESMAR_VERSION_NAME(CV_305C),  VESMAR_VERSION_NAME(CV_305D),
    VESMAR_VERSION_NAME(CV_3080),  VESMAR_VERSION_NAME(CV_308Y),  VESMAR_VERSION_NAME(CV_308Z),
    VESMAR_VERSION_NAME(CV_405A),  VESMAR_VERSION_NAME(CV_4011C), VESMAR_VERSION_NAME(CV_4011D),
    VESMAR_VERSION_NAME(CV_500A),  VESMAR_VERSION_NAME(CV_5020),  VESMAR_VERSION_NAME(CV_5090),
    VESMAR_VERSION_NAME(CV_6018),  VESMAR_VERSION_NAME(CV_60141), VESMAR_VERSION_NAME(CV_60142),
    VESMAR_VERSION_NAME(CV_60144), VESMAR_VERSION_NAME(CV_60145), VESMAR_VERSION_NAME(CV_7000),
    VESMAR_VERSION_NAME(CV_7090),  VESMAR_VERSION_NAME(CV_70160), VESMAR_VERSION_NAME(CV_70180),
    VESMAR_VERSION_NAME(CV_70530), VESMAR_VERSION_NAME(CV_70640),
};
#undef VESMAR_VERSION_NAME

} // namespace

// The match is exact, not the nearest older version: 0x07000000 gives "CV_7000", while 0x07003200
// has no entry and gives "117453312". The enum's fixed underlying type lets it hold such unnamed
// values.
std::string ToString(ClientVersion version) {
    for (const Named& named : Names) {
        if (named.version == version)
            return std::string(named.name);
    }
    return std::to_string(static_cast<std::uint32_t>(version));
}
