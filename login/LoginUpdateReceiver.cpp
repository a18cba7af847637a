// LoginUpdateReceiver: the update channel's receiver of the run.
#include "login/LoginUpdateReceiver.h"

#include "core/Log.h"
#include "login/LoginScene.h"
#include "login/VesmarUpdates.h"

// Passes the update channel's messages to the watcher or to the login scene, fetching world and
// scene anew at each call, so no pointer to either is kept between messages.
void LoginUpdateReceiver::OnPublished(const std::string& stamp) {
    if (watcher_) {
        watcher_->OnPublished(stamp);
        return;
    }
    Log::Info("Updates: new game files published (" + stamp + "); ignored for now");
}

void LoginUpdateReceiver::OnToken(std::uint16_t seconds, std::span<const std::uint8_t> token) {
    if (watcher_) {
        if (World* world = world_ ? world_() : nullptr)
            watcher_->OnToken(*world, seconds, token);
        else
            Log::Warn("Updates: a resume token nobody asked for, ignoring it");
        return;
    }
    // The token itself is a credential: never logged.
    Log::Info("Updates: a resume token valid for " + std::to_string(seconds) + " s; ignored for now");
}

void LoginUpdateReceiver::ResumeRefused(std::uint8_t reason) {
    // An absent getter and a null scene both end in a null cast, and a refusal that arrives under
    // another scene is dropped.
    if (auto* login = dynamic_cast<LoginScene*>(currentScene_ ? currentScene_() : nullptr))
        login->ResumeRefused(reason);
}
