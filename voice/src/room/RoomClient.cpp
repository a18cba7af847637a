// The redaction of failure texts.
#include "voice/src/room/RoomClient.h"

namespace Voice {

std::string redact_url(const std::string& url) {
    const std::size_t cut = url.find_first_of("?#");
    return cut == std::string::npos ? url : url.substr(0, cut);
}

namespace {

void ReplaceAll(std::string& text, const std::string& secret) {
    if (secret.empty())
        return;
    for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3))
        text.replace(at, secret.size(), "***");
}

} // namespace

std::string redact(std::string text, const std::string& url, const std::string& token) {
    // The query first: it may hold the token.
    const std::size_t cut = url.find_first_of("?#");
    if (cut != std::string::npos && cut + 1 < url.size())
        ReplaceAll(text, url.substr(cut + 1));
    ReplaceAll(text, token);
    return text;
}

} // namespace Voice
