// CommandManager: the client commands typed in the chat line.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class World;
class Entity;

class CommandManager {
public:
    static constexpr std::uint32_t PickCursorId = 6983686;
    // Receives every typed word, the command itself first.
    using Action = std::function<void(const std::vector<std::u16string>&)>;

    explicit CommandManager(World& world) : world(world) {}

    World& world;

    // Registers the built-in commands; called at every game-scene load.
    void Initialize();
    void Register(const std::u16string& name, Action action);
    void UnRegister(const std::u16string& name);
    // Every command gone, as before Initialize.
    void Clear() { commands_.clear(); }
    void Execute(const std::u16string& name, const std::vector<std::u16string>& words);
    // The answer of the hue pick: none keeps the pick open.
    void OnHueTarget(Entity* entity);

    bool IsRegistered(const std::u16string& name) const;

    // Filled by the program: clears the mouse's last left-click time.
    std::function<void()> ClearLastLeftClick;
    // Filled by the snapshot harness: its tutorial's command.
    std::function<void(const std::vector<std::u16string>&)> TutorialCommand;

private:
    std::map<std::u16string, Action> commands_;
};
