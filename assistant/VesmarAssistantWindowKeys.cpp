// VesmarAssistant: the assistant window's profile keys, and what the character keeps.
#include "assistant/VesmarAssistant.h"
#include "assistant/commands/AssistantHost.h"
#include "assistant/macros/AssistantRoutes.h"
#include "config/Profile.h"
#include "core/Utf.h"

// Reads and writes the assistant's keys on whatever profile CurrentProfile returns at the moment
// of the call; nothing is cached here. Without a profile the getters answer 0 or an empty string
// and the setters drop the value silently. Text is kept as UTF-8 in the profile and handed out as
// UTF-16, so it is converted at this boundary.
std::int32_t VesmarAssistant::get_WindowTab() const {
    const std::shared_ptr<Profile> profile = CurrentProfile();
    return profile ? profile->VesmarAssistantTab : 0;
}

void VesmarAssistant::set_WindowTab(std::int32_t tab) {
    if (const std::shared_ptr<Profile> profile = CurrentProfile())
        profile->VesmarAssistantTab = tab;
}

std::u16string VesmarAssistant::get_LastScript() const {
    const std::shared_ptr<Profile> profile = CurrentProfile();
    return profile ? Utf::ToUtf16(profile->VesmarAssistantScript) : std::u16string();
}

void VesmarAssistant::set_LastScript(const std::u16string& name) {
    if (const std::shared_ptr<Profile> profile = CurrentProfile())
        profile->VesmarAssistantScript = Utf::ToUtf8(name);
}

// Parses the stored text on each call, so the count is of the aliases ParseAliases returns.
std::size_t VesmarAssistant::AliasCount() const {
    const std::shared_ptr<Profile> profile = CurrentProfile();
    return profile ? AssistantHost::ParseAliases(Utf::ToUtf16(profile->VesmarAssistantAliases)).size() : 0;
}

std::size_t VesmarAssistant::RouteCount() const {
    const std::shared_ptr<Profile> profile = CurrentProfile();
    return profile ? AssistantRoutes::Load(Utf::ToUtf16(profile->VesmarAssistantRoutes)).get_List().size() : 0;
}
