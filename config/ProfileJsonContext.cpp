// The JSON descriptions of the profile records, built once from the key table.
#include "config/ProfileJsonContext.h"

// Builds a function-local static description for each profile record on the first call and returns
// the same object afterwards, so references and pointers to it stay valid while the program runs
// normally.
const JsonTypeInfo<Profile>& ProfileJsonContext::get_Profile() {
    using Info = JsonTypeInfo<Profile>;
#define VESMAR_PROFILE_BIND(kind, name, key, value) Info::Bind<&Profile::name>(key),
#define VESMAR_PROFILE_SKIP(kind, name, value)
    // Keyed rows become Bind calls, each ending in its own comma. Live rows expand to nothing, so
    // Username gets no entry here.
    static const Info description({VESMAR_PROFILE_PROPERTIES(VESMAR_PROFILE_BIND, VESMAR_PROFILE_SKIP)});
#undef VESMAR_PROFILE_BIND
#undef VESMAR_PROFILE_SKIP
    return description;
}

const JsonTypeInfo<GlobalProfile>& ProfileJsonContext::get_GlobalProfile() {
    using Info = JsonTypeInfo<GlobalProfile>;
    // These two keys are listed by hand, so a new GlobalProfile member needs its own Bind line to
    // be described.
    static const Info description({
        Info::Bind<&GlobalProfile::MaxJournalFiles>("max_journal_files"),
        Info::Bind<&GlobalProfile::JournalFileWithSerial>("journal_file_with_serial"),
    });
    return description;
}
