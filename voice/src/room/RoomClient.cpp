// The redaction of failure texts.
#include "voice/src/room/RoomClient.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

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

std::string mask_secrets(std::string text, const std::string& token) {
    ReplaceAll(text, token);
    // "access_token=" ends in "token=", so one search finds both; the value runs to the next
    // separator of a query, a quote or a space.
    const std::string field = "token=";
    for (std::size_t at = text.find(field); at != std::string::npos; at = text.find(field, at)) {
        const std::size_t start = at + field.size();
        const std::size_t end = text.find_first_of("&#\"' \t\r\n)>", start);
        const std::size_t length = (end == std::string::npos ? text.size() : end) - start;
        if (length > 0 && text.compare(start, length, "***") != 0)
            text.replace(start, length, "***");
        at = start;
    }
    return text;
}

bool address_safe_for_token(const std::string& url) {
    std::string lower = url;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::size_t scheme = lower.find("://");
    if (scheme == std::string::npos)
        return false;
    const std::string name = lower.substr(0, scheme);
    if (name == "wss" || name == "https")
        return true;
    if (name != "ws" && name != "http")
        return false;
    // The host: after any user part, up to the port, path, query or fragment.
    std::string rest = lower.substr(scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const std::size_t user = rest.rfind('@'); user != std::string::npos)
        rest = rest.substr(user + 1);
    std::string host;
    if (!rest.empty() && rest[0] == '[') {
        const std::size_t close = rest.find(']');
        if (close == std::string::npos)
            return false;
        host = rest.substr(1, close - 1);
        return host == "::1";
    }
    host = rest.substr(0, rest.find(':'));
    if (host == "localhost")
        return true;
    // 127.0.0.0/8, written as four decimal numbers.
    unsigned parts[4];
    char tail = 0;
    if (std::sscanf(host.c_str(), "%u.%u.%u.%u%c", &parts[0], &parts[1], &parts[2], &parts[3], &tail) != 4)
        return false;
    for (unsigned part : parts)
        if (part > 255)
            return false;
    return parts[0] == 127;
}

} // namespace Voice
