// ClientHotbars: the production wiring of the hotbars: the model over the current profile, the
// window manager and the frame clock, its drops from the window manager's drags and its answer to
// the server's target cursor.
#pragma once

#include <memory>

class ClientObjectPacketServices;
class GameContext;
class UIManager;
struct VesmarFeatures;

class ClientHotbars {
public:
    // Sets the features' hotbar model; the scene host reaches it through the features.
    static void Install(GameContext& context, VesmarFeatures& features,
                        const std::shared_ptr<UIManager>& windows, ClientObjectPacketServices& objects);
};
