// Fuzz target: profile.json, read and written back, and the checks a loaded profile gets.
#include "config/ConfigurationResolver.h"
#include "config/JsonException.h"
#include "config/ProfileJsonContext.h"
#include "config/ProfileManager.h"
#include "support/FuzzCheck.h"
#include "support/FuzzInput.h"
#include "support/FuzzLog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Fuzz::FuzzLog log;
    const auto& description = ProfileJsonContext::get_Profile();
    std::optional<Profile> read;
    try {
        read = ConfigurationResolver::Parse(text, description, false);
    } catch (const JsonException&) {
        return 0;
    }
    if (!read)
        return 0;
    const std::string written = ConfigurationResolver::Serialize(*read, description);
    const auto again = ConfigurationResolver::Parse(written, description, false);
    Fuzz::Require(again.has_value(), "a written profile reads back");
    Fuzz::Require(ConfigurationResolver::Serialize(*again, description) == written,
                  "a profile reads back as it was written");
    try {
        ProfileManager::ValidateFields(*read);
    } catch (const ProfileManager::InvalidProfile&) {
        // A profile without its names: the caller keeps the current one.
    }
    return 0;
}
