// GameServices: the null implementation of each slot.
#include "app/GameServices.h"

#include "assistant/NullPlugins.h"
#include "features/NullVoice.h"
#include "game/NullAudio.h"
#include "game/NullGameActions.h"
#include "login/NullScenes.h"
#include "login/NullUpdates.h"
#include "network/NullNetwork.h"
#include "packets/NullPacketHandlers.h"
#include "render/NullRenderer.h"
#include "snapshot/NullSnapshot.h"
#include "ui/NullCursor.h"
#include "ui/NullInput.h"
#include "ui/NullWindows.h"

namespace {
// The caller names only Null; Interface is deduced from the slot, so a class that does not
// implement that slot's interface fails to compile.
template <typename Null, typename Interface>
void Fill(std::shared_ptr<Interface>& slot) {
    if (!slot)
        slot = std::make_shared<Null>();
}
} // namespace

GameServices::GameServices() {
    // The context is not filled here and stays null in a freshly made table.
    FillEmptySlots();
}

// Can be called repeatedly, since a filled slot keeps its object. A new slot needs its line here,
// or it starts null.
void GameServices::FillEmptySlots() {
    Fill<NullInput>(input);
    Fill<NullNetwork>(network);
    Fill<NullPacketHandlers>(packets);
    Fill<NullPlugins>(plugins);
    Fill<NullWindows>(windows);
    Fill<NullCursor>(cursor);
    Fill<NullAudio>(audio);
    Fill<NullGameActions>(actions);
    Fill<NullRenderer>(renderer);
    Fill<NullSnapshot>(snapshot);
    Fill<NullScenes>(scenes);
    Fill<NullUpdates>(updates);
    Fill<NullVoice>(voice);
}
