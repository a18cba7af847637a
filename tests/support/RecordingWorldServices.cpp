// World services for the handler tests: a settable clock and every outward call kept as a line.
#include "support/RecordingWorldServices.h"

#include <algorithm>
#include <fmt/format.h>

namespace TestSupport {

namespace {

// Each call is turned into one line of text, the method's name and then its argument, and appended
// to calls, so tests can check both what was called and in which order. Serials are written in
// uppercase hex without prefix or padding: 0x4000001A becomes "4000001A" and 0x1F becomes "1F".
std::string Hex(std::uint32_t serial) {
    return fmt::format("{:X}", serial);
}

} // namespace

void RecordingWorldServices::LoadProfile(const std::string& server) {
    calls.push_back("LoadProfile " + server);
    // The one recorder here that also changes state: HasProfile answers true from now on.
    hasProfile = true;
}
void RecordingWorldServices::RefreshPaperDoll(std::uint32_t serial) {
    calls.push_back("RefreshPaperDoll " + Hex(serial));
}
void RecordingWorldServices::RefreshContainer(std::uint32_t serial) {
    calls.push_back("RefreshContainer " + Hex(serial));
}
void RecordingWorldServices::RefreshGridLoot(std::uint32_t serial) {
    calls.push_back("RefreshGridLoot " + Hex(serial));
}
void RecordingWorldServices::DisposeHealthBar(std::optional<std::uint32_t> serial) {
    // A missing serial is written as "none", which keeps it apart from serial 0, written as "0".
    calls.push_back("DisposeHealthBar " + (serial ? Hex(*serial) : std::string("none")));
}
void RecordingWorldServices::CloseHealthBarOnDeath(std::uint32_t serial) {
    calls.push_back("CloseHealthBarOnDeath " + Hex(serial));
}
void RecordingWorldServices::OpenNameOverhead(std::uint32_t serial) {
    calls.push_back("OpenNameOverhead " + Hex(serial));
}
void RecordingWorldServices::PlaySeasonMusic(std::int32_t music) {
    // Written in decimal, unlike the serials, so -1 reads "PlaySeasonMusic -1".
    calls.push_back("PlaySeasonMusic " + std::to_string(music));
}
void RecordingWorldServices::UpdateHealthBar(std::uint32_t serial) {
    calls.push_back("UpdateHealthBar " + Hex(serial));
}
void RecordingWorldServices::OpenPartyInvite(std::uint32_t inviter) {
    calls.push_back("OpenPartyInvite " + Hex(inviter));
}
void RecordingWorldServices::RequestObjectProperties(std::uint32_t serial) {
    calls.push_back("RequestObjectProperties " + Hex(serial));
}
void RecordingWorldServices::RemoveGlow(std::uint32_t serial) {
    calls.push_back("RemoveGlow " + Hex(serial));
}
bool RecordingWorldServices::Called(const std::string& call) const {
    // The whole line must match, argument included: "RemoveGlow" alone does not find "RemoveGlow
    // 1F".
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

} // namespace TestSupport
