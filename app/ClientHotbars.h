// ClientHotbars: the production wiring of the hotbars: the model over the current profile, the
// window manager and the frame clock, its drops from the window manager's drags and its answer to
// the server's target cursor.
#pragma once

#include <memory>

class ClientObjectPacketServices;
class GameContext;
class UIManager;
struct VesmarFeatures;
struct WiringKit;

class ClientHotbars {
public:
    // Sets the features' hotbar model; the scene host reaches it through the features.
    static void Install(const WiringKit& kit);
};
