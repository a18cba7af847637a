// ClientWorldInput: what the world's managers read of the keyboard and the mouse of the running client.
#pragma once

class World;

class ClientWorldInput {
public:
    // The aura's Ctrl+Shift mode reads the keyboard; the hue pick's answer forgets the click that gave
    // it, so that the next click does not complete a double click.
    static void Install(World& world);
};
