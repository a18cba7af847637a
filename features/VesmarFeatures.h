// VesmarFeatures: the state of the shard's own features for the run: the extension channel's
// hello, the house the player stands in, the map markers and their icons, the badges, the mail and the
// members on the maps, the pets and their bar, the boss bars, the quests, crafting, voice chat, the news,
// the vendor shop and the store.
#pragma once

#include <functional>
#include <memory>

#include "features/boss/VesmarBossState.h"
#include "features/channel/VesmarMessagesPacket.h"
#include "features/craft/VesmarCraft.h"
#include "features/house/VesmarHouse.h"
#include "features/mail/VesmarMailbox.h"
#include "features/mail/VesmarMembers.h"
#include "features/maps/VesmarMapIcons.h"
#include "features/maps/VesmarMapMarkers.h"
#include "features/misc/VesmarViewRange.h"
#include "features/notify/VesmarBadges.h"
#include "features/tools/VesmarToolWindows.h"
#include "features/pets/VesmarPets.h"
#include "features/quests/VesmarQuest.h"
#include "features/quests/VesmarQuestMarks.h"
#include "features/serverkit/VesmarServerKit.h"
#include "features/shop/VesmarShop.h"
#include "features/skills/VesmarSkills.h"
#include "features/store/VesmarStore.h"
#include "features/voice/VesmarVoice.h"
#include "login/VesmarNews.h"

class Profile;
class VesmarHotbar;
class VesmarPetBar;
class World;

// Main thread. The production wiring owns one; the packet receivers, the game scene and the
// windows reach it from there.
struct VesmarFeatures {
    explicit VesmarFeatures(std::function<Profile*()> profile = {}) : MapMarkers(profile), Quest(std::move(profile)) {}

    VesmarMessagesPacket Channel;
    VesmarHouse House;
    VesmarMapMarkers MapMarkers;
    VesmarMapIcons MapIcons;
    VesmarBadges Badges;
    // A new connection's reset clears the badges with the mail.
    VesmarMailbox Mailbox{&Badges};
    VesmarMembers Members;
    VesmarPets Pets;
    // The boss bars and casts; clearing the world empties them. The wiring sets where their
    // overlay opens; without it the state is kept and nothing shows.
    VesmarBossState Boss;
    std::function<void(World&)> ShowBossBars;
    // The quest window's place and the quest marks on the map and over heads.
    VesmarQuest Quest;
    VesmarQuestMarks QuestMarks;
    // The tutorial's current step, its presses and its folded panel.
    VesmarTutorial Tutorial;
    // The favourite recipes, the skill names and the crafting window's place for the run.
    VesmarCraft Craft;
    // The skills window's groups, the skills the server lets it show and the gains' start values.
    VesmarSkills Skills;
    // Set by the production wiring, which also gives it the program around it; none in tests
    // that need no voice.
    std::shared_ptr<VesmarVoice> Voice;
    // The product's news for the run, fetched when the game scene loads; set by the wiring.
    std::shared_ptr<VesmarNews> News;
    // The hotbars of the current character; set by the production wiring.
    std::shared_ptr<VesmarHotbar> Hotbar;
    // The pet bar of the run; set by the production wiring.
    std::shared_ptr<VesmarPetBar> PetBar;
    // The options window's tool windows; set by the production wiring.
    std::shared_ptr<VesmarToolWindows> ToolWindows;
    // The product vendor window's gold figures, tab switch and agents.
    std::shared_ptr<VesmarShop> Shop = std::make_shared<VesmarShop>();
    // The view range asked of the server, and the restyling of its windows.
    VesmarViewRange ViewRange;
    std::shared_ptr<VesmarServerKit> ServerKit;
    // The shard's store; the wiring sets how its window opens and closes.
    std::shared_ptr<VesmarStore> Store = std::make_shared<VesmarStore>();
    std::function<void(World&)> ToggleStore;
};
