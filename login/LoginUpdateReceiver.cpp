// LoginUpdateReceiver: the update channel's receiver until the update watcher exists: a refused
// resume goes to the current login scene, the other messages are logged and ignored.
#include "login/LoginUpdateReceiver.h"

#include "core/Log.h"
#include "login/LoginScene.h"

void LoginUpdateReceiver::OnPublished(const std::string& stamp) {
    Log::Info("Updates: new game files published (" + stamp + "); ignored for now");
}

void LoginUpdateReceiver::OnToken(std::uint16_t seconds, std::span<const std::uint8_t>) {
    // The token itself is a credential: never logged.
    Log::Info("Updates: a resume token valid for " + std::to_string(seconds) + " s; ignored for now");
}

void LoginUpdateReceiver::ResumeRefused(std::uint8_t reason) {
    if (auto* login = dynamic_cast<LoginScene*>(currentScene_ ? currentScene_() : nullptr))
        login->ResumeRefused(reason);
}
