// Fuzz target: settings.json, read strictly and with the backslash repair, and written back.
#include "config/ConfigurationResolver.h"
#include "config/JsonException.h"
#include "config/SettingsJsonContext.h"
#include "support/FuzzCheck.h"
#include "support/FuzzInput.h"
#include "support/FuzzLog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Fuzz::FuzzLog log;
    const auto& description = SettingsJsonContext::get_Settings();
    std::optional<Settings> read;
    try {
        read = ConfigurationResolver::Parse(text, description, true);
    } catch (const JsonException&) {
        return 0; // not JSON, or a value that does not fit: the caller sets the file aside
    }
    if (!read)
        return 0;
    // What the writer makes of a record reads back as the same record.
    const std::string written = ConfigurationResolver::Serialize(*read, description);
    const auto again = ConfigurationResolver::Parse(written, description, true);
    Fuzz::Require(again.has_value(), "a written settings file reads back");
    Fuzz::Require(ConfigurationResolver::Serialize(*again, description) == written,
                  "a settings file reads back as it was written");
    read->ConnectTimeout();
    return 0;
}
