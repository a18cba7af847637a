// Fuzz target: the news feed as the web site (or a broken cache file) sends it.
//
// The contract: no crash, hang or leak; malformed JSON is a thrown failure, never a partial list;
// every entry kept has a non-blank id and title, and no kept item is blank in both languages.
#include <nlohmann/json.hpp>

#include "login/VesmarNews.h"
#include "support/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::optional<std::vector<VesmarNews::Entry>> entries;
    try {
        entries = VesmarNews::Parse(bytes);
    } catch (const nlohmann::json::exception&) {
        return 0;
    }
    if (!entries)
        return 0;
    for (const VesmarNews::Entry& entry : *entries) {
        Fuzz::Require(!entry.Id.empty(), "a kept entry has an id");
        Fuzz::Require(!entry.Title.IsEmpty(), "a kept entry has a title");
        for (const VesmarNews::Bilingual& item : entry.Items)
            Fuzz::Require(!item.IsEmpty(), "a kept item has a text");
        VesmarNews::FormatDate(entry.Date, true);
    }
    return 0;
}
