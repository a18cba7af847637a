// Fuzz target: the assistant's resume record as the character's folder holds it.
//
// The contract: no crash, hang or leak; a record read has a kind, a name and a time of 0 or more;
// a written record reads back the same, and the age test never overflows.
#include "assistant/AssistantResume.h"
#include "support/FuzzCheck.h"

#include <limits>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<AssistantResume> record = AssistantResume::Parse(text);
    if (!record)
        return 0;
    Fuzz::Require(!record->Name.empty() && record->At >= 0, "a record has a name and a time of 0 or more");
    const std::optional<AssistantResume> again = AssistantResume::Parse(AssistantResume::Write(*record));
    Fuzz::Require(again == record, "a written record reads back the same");
    for (const std::int64_t now : {std::int64_t(0), record->At, std::numeric_limits<std::int64_t>::max()})
        (void)AssistantResume::Due(*record, now);
    return 0;
}
