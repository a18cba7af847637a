// LoginUpdateReceiver: the update channel's receiver until the update watcher exists: a refused
// resume goes to the current login scene, the other messages are logged and ignored.
#pragma once

#include <functional>

#include "login/VesmarUpdateReceiver.h"

class Scene;

class LoginUpdateReceiver : public VesmarUpdateReceiver {
public:
    explicit LoginUpdateReceiver(std::function<Scene*()> currentScene)
        : currentScene_(std::move(currentScene)) {}

    void OnPublished(const std::string& stamp) override;
    void OnToken(std::uint16_t seconds, std::span<const std::uint8_t> token) override;
    void ResumeRefused(std::uint8_t reason) override;

private:
    std::function<Scene*()> currentScene_;
};
