// LoginUpdateReceiver: the update channel's receiver of the run: publications and tokens go to the
// update watcher, a refused resume to the current login scene.
#pragma once

#include <functional>
#include <memory>

#include "login/VesmarUpdateReceiver.h"

class Scene;
class VesmarUpdates;
class World;

class LoginUpdateReceiver : public VesmarUpdateReceiver {
public:
    // Without a watcher, publications and tokens are logged and ignored; a token also needs the
    // world it came to.
    explicit LoginUpdateReceiver(std::function<Scene*()> currentScene, std::shared_ptr<VesmarUpdates> watcher = {},
                                 std::function<World*()> world = {})
        : currentScene_(std::move(currentScene)), watcher_(std::move(watcher)), world_(std::move(world)) {}

    void OnPublished(const std::string& stamp) override;
    void OnToken(std::uint16_t seconds, std::span<const std::uint8_t> token) override;
    void ResumeRefused(std::uint8_t reason) override;

private:
    std::function<Scene*()> currentScene_;
    std::shared_ptr<VesmarUpdates> watcher_;
    std::function<World*()> world_;
};
