// RegistryTutorialWindows: the tutorial in the running client: a step from the shard opens its
// panel and, when the step highlights something, the pulsing frame over the run's windows.
#pragma once

#include <memory>

class UIManager;
struct VesmarFeatures;
struct WiringKit;

class RegistryTutorialWindows {
public:
    static void Install(const WiringKit& kit);
};
