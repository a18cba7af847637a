// ClientWeatherOutlets: the weather's sounds through the world's audio and its messages into the world's
// journal.
#include "app/ClientWeatherOutlets.h"

#include "game/GameActions.h"
#include "game/World.h"
#include "game/WorldServices.h"

void ClientWeatherOutlets::PlaySoundWithDistance(World& world, int32_t sound, int32_t x, int32_t y) {
    world.Services().PlaySoundWithDistance(sound, x, y);
}

void ClientWeatherOutlets::Print(World& world, const std::u16string& text, uint16_t hue, uint8_t type,
                                 uint8_t font, bool unicode) {
    GameActions::Print(world, text, hue, type, font, unicode);
}
