// English item names in the running client whose texts are Portuguese: the label the shard gives an
// item on the ground and the material of the shard's craft book are translated once, and alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ShardRoad.h"
#include "core/Utf.h"
#include "features/craft/VesmarCraftGump.h"
#include "game/Item.h"
#include "game/TextContainer.h"
#include "game/TextObject.h"
#include "support/CraftBodies.h"

namespace {

using Bodies = TestSupport::CraftBodies;
using TestSupport::TestLoginShard;

// The ground item and its label both carry this serial, which ties the text to the item.
constexpr std::uint32_t Ingots = 0x40000E01;
constexpr std::uint8_t LabelMessage = 6;

// The item's packet stands before the label that names its serial, so the item is known when its
// text arrives. The item lies one tile along x from the sample city's position.
TestLoginShard::Options WithIngotsAndBook() {
    TestLoginShard::Options options =
        AppTest::ShardRoadTest::Account(TestLoginShard::Dressed("Ardan", false));
    const TestLoginShard::City city = TestLoginShard::SampleCity();
    options.worldPackets = {
        Bodies::Packet(Bodies::BookBody(Bodies::SampleBook())),
        TestLoginShard::GroundItem(Ingots, 0x1BF2, std::uint16_t(city.x + 1), city.y, city.z),
        TestLoginShard::Talk(Ingots, LabelMessage, "", "Iron ingots"),
    };
    return options;
}

class ItemNamesRoadTest : public AppTest::ShardRoadTest {
protected:
    ItemNamesRoadTest() : ShardRoadTest("item-names-road", WithIngotsAndBook()) {}

    // The item's overhead texts, oldest first.
    static std::vector<std::string> Overheads(const Item& item) {
        // The item may have no text container, which gives an empty list and lets the test wait.
        // The cast passes over nodes of the linked list that are not texts.
        std::vector<std::string> texts;
        if (item.TextContainer)
            for (const LinkedObject* node = item.TextContainer->FirstChild; node; node = node->Next)
                if (const auto* text = dynamic_cast<const TextObject*>(node))
                    texts.push_back(Utf::ToUtf8(text->Text));
        return texts;
    }
};

TEST_F(ItemNamesRoadTest, AnItemsLabelAndTheCraftMaterialReadTheSameSingleTranslation) {
    // The label and the craft window come from separate packets, so nothing is checked until both
    // are there.
    road.Then("the ingots' label and the craft window are there", [&](GameController& game) {
        World* world = GameWorld(game);
        const Item* ingots = world ? world->FindItem(Ingots) : nullptr;
        const auto windows = Windows();
        const auto craft = windows ? VesmarCraftGump::Open(*windows) : nullptr;
        if (!ingots || Overheads(*ingots).empty() || !craft)
            return false;
        // Comparing the whole list demands exactly one text, so a label shown twice fails just as
        // an untranslated one does.
        EXPECT_EQ(Overheads(*ingots), std::vector<std::string>{"Lingotes de ferro"});
        EXPECT_EQ(craft->get_Book().Materials.size(), 2u);
        // An EXPECT does not stop the step, so this guards the two indexes below. Returning true
        // ends the step with the failure already recorded, where false would repeat it.
        if (craft->get_Book().Materials.size() != 2)
            return true;
        EXPECT_EQ(Utf::ToUtf8(craft->get_Book().Materials[0].Name), "Lingotes de ferro");
        EXPECT_EQ(Utf::ToUtf8(craft->get_Book().Materials[1].Name), "Lingotes de cobre");
        return true;
    });

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
}

} // namespace
