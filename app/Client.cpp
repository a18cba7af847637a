// The running game: the game loop's entry and the error message box.
#include "app/Client.h"

#include <cstdlib>
#include <memory>
#include <string_view>

#include "app/ClientServices.h"
#include "app/GameContext.h"
#include "app/GameController.h"
#include "config/CRVEnviroment.h"
#include "core/Log.h"
#include "platform/MessageBox.h"

// Runs the game loop and shows error boxes, both replaceable through the one static record that
// Hooks returns. Run hands over to RunGame if it is set; otherwise it builds a GameController and
// runs its loop between the Started and Stopped observers. Hooks are read at the moment of use, so
// they have to be set before.
Client::Seams& Client::Hooks() {
    static Seams seams;
    return seams;
}

GameController* Client::get_Game() {
    GameContext* context = GameContext::Current();
    return context ? context->Game() : nullptr;
}

void Client::Run(UnmanagedAssistantHost* host) {
    Log::Trace("Running game...");

    // The variable alone decides: any value other than "1", or none, clears the flag even if
    // -highdpi had set it.
    const char* highDpi = std::getenv("FNA_GRAPHICS_ENABLE_HIGHDPI");
    CRVEnviroment::HighDpi = highDpi != nullptr && std::string_view(highDpi) == "1";
    if (CRVEnviroment::HighDpi)
        Log::Trace("HIGH DPI - ENABLED");

    if (auto& runGame = Hooks().RunGame) {
        runGame(host);
    } else {
        GameController game(ClientServices::Create(), Hooks().Clock, host);
        if (Hooks().Started)
            Hooks().Started(game);
        game.Run();
        // Skipped when Run throws; the controller is a local, so unwinding still destroys it.
        if (Hooks().Stopped)
            Hooks().Stopped(game);
    }

    Log::Trace("Exiting game...");
}

void Client::ShowErrorMessage(const std::string& text) {
    if (auto& show = Hooks().ShowMessageBox) {
        show(MessageBoxError, "ERROR", text);
        return;
    }
    // Without a display the box cannot appear; the text still reaches the log.
    if (!Platform::MessageBox::ShowError("ERROR", text))
        Log::Error("ERROR: " + text);
}
