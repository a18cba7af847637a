// The transport under NetClient.
#include "network/SocketWrapper.h"

#include "base/text/StringHelper.h"
#include "network/SocketErrors.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fmt/format.h>

// Holds what the transports share: the three event lists, the test for retryable errors and the
// address parser. Handlers are added under handlersLock_, and raising an event copies the list
// under that lock and then calls the copies without it. Uri::Parse works on its own and touches no
// transport state.
void SocketWrapper::add_OnConnected(ConnectedHandler handler) {
    std::lock_guard guard(handlersLock_);
    onConnected_.push_back(std::move(handler));
}

void SocketWrapper::add_OnDisconnected(DisconnectedHandler handler) {
    std::lock_guard guard(handlersLock_);
    onDisconnected_.push_back(std::move(handler));
}

void SocketWrapper::add_OnError(ErrorHandler handler) {
    std::lock_guard guard(handlersLock_);
    onError_.push_back(std::move(handler));
}

// Because the loop runs over a copy, a handler may add further handlers without deadlock; they are
// first called at the next event. An exception from a handler leaves the loop and skips the
// remaining ones.
void SocketWrapper::InvokeOnConnected() {
    for (auto& handler : Snapshot(handlersLock_, onConnected_))
        handler(*this);
}

void SocketWrapper::InvokeOnDisconnected() {
    for (auto& handler : Snapshot(handlersLock_, onDisconnected_))
        handler(*this);
}

void SocketWrapper::InvokeOnError(int code) {
    for (auto& handler : Snapshot(handlersLock_, onError_))
        handler(*this, code);
}

bool SocketWrapper::IsTransient(int code) {
    switch (code) {
    case SocketErrors::IoPending:
    case SocketErrors::Interrupted:
    case SocketErrors::WouldBlock:
    case SocketErrors::NoBufferSpace:
    case SocketErrors::TryAgain:
        return true;
    default:
        return false;
    }
}

std::optional<SocketWrapper::Uri> SocketWrapper::Uri::Parse(std::string_view text) {
    Uri uri;
    uri.text = std::string(text);

    const std::size_t schemeEnd = text.find("://");
    // Rejecting an empty scheme here also makes the access to scheme[0] below valid.
    if (schemeEnd == std::string_view::npos || schemeEnd == 0)
        return std::nullopt;
    const std::string_view scheme = text.substr(0, schemeEnd);
    if (!std::isalpha(static_cast<unsigned char>(scheme[0])))
        return std::nullopt;
    for (char c : scheme) {
        // The character functions need a non-negative value, and plain char may be signed.
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '+' && c != '-' && c != '.')
            return std::nullopt;
        uri.scheme.push_back(StringHelper::AsciiToLower(c));
    }

    std::string_view rest = text.substr(schemeEnd + 3);
    const std::size_t authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    if (authorityEnd != std::string_view::npos) {
        std::string_view target = rest.substr(authorityEnd);
        // The fragment is dropped, and a target without a leading slash gets one: "?a=1" becomes
        // "/?a=1", and "#x" becomes "/".
        target = target.substr(0, target.find('#'));
        uri.target = target.empty() || target[0] != '/' ? fmt::format("/{}", target) : std::string(target);
    }
    if (authority.find('@') != std::string_view::npos)
        return std::nullopt; // no user information in a game address

    std::string_view portText;
    // An IPv6 host contains colons itself, so the port is looked for only after the closing
    // bracket.
    if (!authority.empty() && authority[0] == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos)
            return std::nullopt;
        uri.host = std::string(authority.substr(1, close - 1));
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after[0] != ':')
                return std::nullopt;
            portText = after.substr(1);
        }
    } else {
        // Without a colon the position is npos, and substr then takes the whole authority as the
        // host.
        const std::size_t colon = authority.rfind(':');
        uri.host = std::string(authority.substr(0, colon));
        if (colon != std::string_view::npos)
            portText = authority.substr(colon + 1);
    }
    // Catches "[]" and ":80" as well as an empty authority.
    if (uri.host.empty())
        return std::nullopt;
    for (char c : uri.host) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F || c == '[' || c == ']' || c == '\\')
            return std::nullopt;
    }
    for (char c : uri.target)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F)
            return std::nullopt;

    if (!portText.empty()) {
        unsigned value = 0;
        const auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), value);
        // The end check refuses trailing characters such as "80x", and the range check keeps the
        // cast to 16 bits from wrapping.
        if (error != std::errc{} || end != portText.data() + portText.size() || value > 65535)
            return std::nullopt;
        uri.port = static_cast<std::uint16_t>(value);
    } else if (uri.scheme == "ws" || uri.scheme == "http") {
        uri.port = 80;
    } else if (uri.scheme == "wss" || uri.scheme == "https") {
        uri.port = 443;
    }
    // With no port given, a scheme other than the four above leaves the port at 0.
    return uri;
}
