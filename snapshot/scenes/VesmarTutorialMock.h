// VesmarTutorialMock: six sample tutorial steps and the chat command "tutorial" that walks
// through them (next, done, off, and a hint shown as a toast), in the running client with or
// without the snapshot harness.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "features/quests/VesmarTutorial.h"

class IVesmarToasts;
class World;

// Main thread.
class VesmarTutorialMock : public std::enable_shared_from_this<VesmarTutorialMock> {
public:
    static constexpr std::int32_t Steps = 6;

    // The run's tutorial and toasts; the language of the sample texts is asked at each step.
    VesmarTutorialMock(std::weak_ptr<VesmarTutorial> tutorial, std::function<IVesmarToasts*()> toasts,
                       std::function<bool()> portuguese);

    // Sample step 0 to 5 (above 4 gives 5), every objective complete when done.
    static VesmarTutorial::Step Make(std::int32_t step, bool done, bool portuguese = false);
    // The next step in progress, after the last the first; the panel's Next does the same.
    void Advance(World& world);
    // words[0] is the command itself.
    void Command(World& world, const std::vector<std::u16string>& words);

    // -1 while no step is shown.
    std::int32_t get_Current() const { return current_; }

private:
    std::weak_ptr<VesmarTutorial> tutorial_;
    std::function<IVesmarToasts*()> toasts_;
    std::function<bool()> portuguese_;
    std::int32_t current_ = -1;
    World* world_ = nullptr;
    std::function<void()> next_;
};
