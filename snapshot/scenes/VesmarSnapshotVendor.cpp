// VesmarSnapshot: the vendor window buying and selling.
#include <stdexcept>

#include "assistant/VesmarAssistant.h"
#include "assistant/macros/AssistantVendorList.h"
#include "features/VesmarFeatures.h"
#include "features/shop/VesmarShop.h"
#include "features/shop/VesmarShopGump.h"
#include "game/World.h"
#include "game/managers/ObjectPropertiesListManager.h"
#include "snapshot/VesmarSnapshot.h"
#include "snapshot/scenes/VesmarSnapshotScenes.h"
#include "ui/UIManager.h"

namespace {

using Scenes = VesmarSnapshotScenes;
using GumpPtr = Scenes::GumpPtr;

// Opens the vendor window for buying or selling and fills it with sample goods. Every scene goes
// through OpenShop, which prepares the player, clears the assistant's vendor lists and adds the
// window to the manager; rows are put in only after that. The selling scenes also store a property
// list for each item before its row is added. The "all" variant differs only by a last call on the
// first bandana.
constexpr std::uint32_t FirstOffer = 0x40000001;
// The serials must not overlap: offers take 0x40000001 to 0x40000003, the cap 0x40000010 and the
// six bandanas 0x40000020 to 0x40000025.
constexpr std::uint32_t Cap = 0x40000010;
constexpr std::uint32_t FirstBandana = 0x40000020;
constexpr std::uint16_t CapGraphic = 5909;
constexpr std::uint16_t BandanaGraphic = 5440;
// The character-list flag that turns property lists on.
constexpr std::uint32_t TooltipsFlag = 32;

// A vendor window opened the way the vendor packets open the product one, and added.
std::shared_ptr<VesmarShopGump> OpenShop(Scenes& scenes, World& world, bool buy) {
    scenes.InGame(world);
    VesmarFeatures& features = scenes.Feature();
    // The shop feature is optional, and a missing one is thrown as an error rather than giving an
    // empty picture.
    if (!features.Shop)
        throw std::runtime_error("no vendor window");
    VesmarShop& shop = *features.Shop;
    // The window as the vendor sends it: the agent lists that the assistant's vendor scene left would
    // buy or sell at once and close it before its picture.
    if (VesmarAssistant* assistant = scenes.Assistant ? scenes.Assistant() : nullptr)
        assistant->UseVendorLists(AssistantVendorList{}, AssistantVendorList{});
    // The gold packet is fed only when buying, and before the window opens; it carries the same
    // vendor serial as the window.
    if (buy)
        shop.Gold.OnPacket({VesmarSnapshot::ShopVendor, true, 777}, world.Services().Now());
    std::shared_ptr<VesmarShopGump> window = shop.Open(world, VesmarSnapshot::ShopVendor, buy);
    scenes.WindowManager().Add(window);
    return window;
}

// A property list as the property packet stores it: the name, then the other lines.
void Properties(World& world, std::uint32_t serial, const std::u16string& name, const std::u16string& data) {
    world.ObjectPropertiesListManager->Add(serial, 1, name, data, 0, {});
}

} // namespace

void VesmarSnapshotScenes::VendorRows(const AddRow& add) {
    using S = VesmarSnapshot;
    // The empty selling scene uses the buying builder with both flags off; the filled ones need
    // property lists and have their own builder.
    add("loja-compra", [](Scenes& s, World& w) { return S::ShopSnapshot(s, w, true, true); });
    add("loja-compra-vazia", [](Scenes& s, World& w) { return S::ShopSnapshot(s, w, true, false); });
    add("loja-venda-vazia", [](Scenes& s, World& w) { return S::ShopSnapshot(s, w, false, false); });
    add("loja-venda", [](Scenes& s, World& w) { return S::SellSnapshot(s, w, false); });
    add("loja-venda-tudo", [](Scenes& s, World& w) { return S::SellSnapshot(s, w, true); });
}

std::shared_ptr<Game::UI::Gumps::Gump> VesmarSnapshot::ShopSnapshot(VesmarSnapshotScenes& scenes, World& world,
                                                                     bool buy, bool withItems) {
    const std::shared_ptr<VesmarShopGump> window = OpenShop(scenes, world, buy);
    // Without items the window stays as OpenShop left it, and SnapshotMax is not called because
    // there is no first offer.
    if (withItems) {
        window->AddItem(FirstOffer, 0x1BF2, 0, 200, 6, u"Lingotes de ferro", false);
        window->AddItem(FirstOffer + 1, 0x0F52, 0, 8, 21, u"Adaga", false);
        window->AddItem(FirstOffer + 2, 0x0E21, 0, 500, 2, u"Ataduras limpas", false);
        window->SnapshotMax(FirstOffer);
    }
    return window;
}

std::shared_ptr<Game::UI::Gumps::Gump> VesmarSnapshot::SellSnapshot(VesmarSnapshotScenes& scenes, World& world,
                                                                     bool sellAll) {
    // Property lists are switched on before the window exists and before the first list is stored.
    world.ClientFeatures.SetFlags(static_cast<CharacterListFlags>(TooltipsFlag), world.Services().ClientVersion());
    const std::shared_ptr<VesmarShopGump> window = OpenShop(scenes, world, false);
    Properties(world, Cap, u"Gorro de lã", u"Peso: 1 pedra\nForça requerida: 10\nDurabilidade 18 / 30");
    window->AddItem(Cap, CapGraphic, 0, 1, 4, u"Gorro de lã", false);
    // The six bandanas match in graphic, amount, price and name and differ only in serial and
    // property text: number 2 is worn (12 / 25) and number 5 has a maker.
    for (std::uint32_t i = 0; i < 6; ++i) {
        const std::uint32_t serial = FirstBandana + i;
        const std::u16string durability = i == 2 ? u"Durabilidade 12 / 25" : u"Durabilidade 25 / 25";
        // The maker's text ends with a line break so that it can stand before the weight line;
        // when empty, the list simply starts with the weight.
        const std::u16string made = i == 5 ? u"Excepcional\nFeito por Mestra Rosa\n" : u"";
        Properties(world, serial, u"Bandana", made + u"Peso: 1 pedra\n" + durability);
        window->AddItem(serial, BandanaGraphic, 0, 1, 7, u"Bandana", false);
    }
    // Update runs by hand once all the rows and their lists are in, and before SnapshotMax.
    window->Update();
    if (sellAll)
        window->SnapshotMax(FirstBandana);
    return window;
}
