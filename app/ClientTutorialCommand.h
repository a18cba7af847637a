// ClientTutorialCommand: the chat command "tutorial" of the running client walks through the sample
// tutorial steps on the run's tutorial panel, with or without the snapshot harness.
#pragma once

#include <functional>
#include <memory>

class UIManager;
class World;
struct VesmarFeatures;
struct WiringKit;

class ClientTutorialCommand {
public:
    // What gives a world's command list the command; a world that has it keeps its own.
    static std::function<void(World&)> Install(const WiringKit& kit);
};
