// MessageManager: the entry of every message shown to the player, and the server's pending text prompt.
//
// Only the prompt and its notification so far; the messages come with the
// messages work.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class World;

class MessageManager {
public:
    using PromptChangedHandler = std::function<void()>;

    explicit MessageManager(World& world) : world(world) {}

    World& world;
    // 0 none, 1 ASCII prompt, 2 Unicode prompt.
    std::int32_t PromptKind = 0;
    // The bytes after the prompt packet's header (serial and prompt id), echoed in the answer.
    std::array<std::uint8_t, 8> PromptData{};

    int add_ServerPromptChanged(PromptChangedHandler handler);
    void remove_ServerPromptChanged(int token);
    void RaiseServerPromptChanged();

private:
    struct Subscriber {
        int token;
        PromptChangedHandler handler;
    };
    // Replaced, never changed in place, so that a handler may unsubscribe while it runs.
    std::shared_ptr<const std::vector<Subscriber>> promptChanged_ =
        std::make_shared<std::vector<Subscriber>>();
    int nextToken_ = 1;
};
