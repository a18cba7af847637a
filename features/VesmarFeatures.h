// VesmarFeatures: the state of the shard's own features for the run: the extension channel's
// hello, the house the player stands in, the map markers and their icons, the badges, the quests, voice chat and the news.
#pragma once

#include <functional>
#include <memory>

#include "features/channel/VesmarMessagesPacket.h"
#include "features/house/VesmarHouse.h"
#include "features/maps/VesmarMapIcons.h"
#include "features/maps/VesmarMapMarkers.h"
#include "features/misc/VesmarViewRange.h"
#include "features/notify/VesmarBadges.h"
#include "features/tools/VesmarToolWindows.h"
#include "features/pets/VesmarPets.h"
#include "features/quests/VesmarQuest.h"
#include "features/quests/VesmarQuestMarks.h"
#include "features/serverkit/VesmarServerKit.h"
#include "features/voice/VesmarVoice.h"
#include "login/VesmarNews.h"

class Profile;
class VesmarHotbar;

// Main thread. The production wiring owns one; the packet receivers, the game scene and the
// windows reach it from there.
struct VesmarFeatures {
    explicit VesmarFeatures(std::function<Profile*()> profile = {}) : MapMarkers(profile), Quest(std::move(profile)) {}

    VesmarMessagesPacket Channel;
    VesmarHouse House;
    VesmarMapMarkers MapMarkers;
    VesmarMapIcons MapIcons;
    VesmarBadges Badges;
    VesmarPets Pets;
    // The quest window's place and the quest marks on the map and over heads.
    VesmarQuest Quest;
    VesmarQuestMarks QuestMarks;
    // Set by the production wiring, which also gives it the program around it; none in tests
    // that need no voice.
    std::shared_ptr<VesmarVoice> Voice;
    // The product's news for the run, fetched when the game scene loads; set by the wiring.
    std::shared_ptr<VesmarNews> News;
    // The hotbars of the current character; set by the production wiring.
    std::shared_ptr<VesmarHotbar> Hotbar;
    // The options window's tool windows; set by the production wiring.
    std::shared_ptr<VesmarToolWindows> ToolWindows;
    // The view range asked of the server, and the restyling of its windows.
    VesmarViewRange ViewRange;
    std::shared_ptr<VesmarServerKit> ServerKit;
};
