// ClientGameSceneHost: the game scene's calls into the run's pets and pet bar.
#include "app/ClientGameSceneHost.h"

#include "app/GameContext.h"
#include "features/VesmarFeatures.h"
#include "features/pets/VesmarPetBar.h"
#include "game/World.h"

void ClientGameSceneHost::RestorePetBar() {
    World* world = context_.CurrentWorld();
    if (features_ && features_->PetBar && world)
        features_->PetBar->Restore(*world);
}

void ClientGameSceneHost::ClearPets() {
    if (features_)
        features_->Pets.Clear();
}
