// ClientWorldInput: what the world's managers read of the keyboard and the mouse of its game.
#pragma once

class GameContext;
class World;

class ClientWorldInput {
public:
    // The aura's Ctrl+Shift mode reads the keyboard; the hue pick's answer forgets the click that gave
    // it, so that the next click does not complete a double click. Both reach the game's own input
    // through the context, which outlives the world.
    static void Install(World& world, GameContext& context);
};
