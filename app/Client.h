// The running game: the game loop's entry and the error message box.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class GameController;
namespace Platform {
class GameClock;
}
class UnmanagedAssistantHost;

class Client {
public:
    // SDL_MESSAGEBOX_ERROR.
    static constexpr std::uint32_t MessageBoxError = 0x10;

    struct Seams {
        // Creates the game controller with the host, runs the loop until the
        // window closes and disposes the controller (also on a throw). Empty:
        // a GameController with the production services (ClientServices::Create).
        std::function<void(UnmanagedAssistantHost* host)> RunGame;
        // A modal message box without a parent window. Empty: the platform's
        // error box, or a log line where none can be shown.
        std::function<void(std::uint32_t kind, const std::string& title, const std::string& text)>
            ShowMessageBox;
        // Observers of the production controller: after it is made, and after its loop has
        // ended while its device, targets and scene still stand. A road test drives it from here.
        std::function<void(GameController& game)> Started;
        std::function<void(GameController& game)> Stopped;
        // The production controller's clock; none: the system's.
        std::shared_ptr<Platform::GameClock> Clock;
    };
    static Seams& Hooks();

    // "Running game...", the high-DPI flag from FNA_GRAPHICS_ENABLE_HIGHDPI,
    // the game loop, "Exiting game..." (all at the Trace level).
    static void Run(UnmanagedAssistantHost* host);
    // The controller of the current game context (the last one made that lives); none without one.
    static GameController* get_Game();
    // An error box titled "ERROR" with the UTF-8 text.
    static void ShowErrorMessage(const std::string& text);
};
