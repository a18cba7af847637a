// VesmarSnapshot: the store scenes: the store window on each tab and step, fed through the store's own
// entry points, and their rows of the scene table.
#include <stdexcept>

#include "features/VesmarFeatures.h"
#include "features/store/VesmarStore.h"
#include "features/store/VesmarStoreGump.h"
#include "game/World.h"
#include "snapshot/VesmarSnapshot.h"
#include "snapshot/scenes/VesmarSnapshotScenes.h"

namespace {

using State = VesmarStorePacket::State;

// Builds the store window's scenes from short text keys. Each table row ties a scene name to a
// key, and the key then picks the store state, the tab and the step shown. The shared store is
// reset and given its state first, then any payment or error, and only then is the window opened;
// the ticks and subscription steps need that open window and come last. The top-bar row uses the
// same store but opens the bar instead.
constexpr std::int64_t PixLifeMs = 30LL * 60 * 1000;
constexpr std::uint32_t PixInvoice = 15;
constexpr std::uint32_t PixCents = 7500;

// These three keys share the same checkout; the paid and expired ones add a status on top of it.
bool IsPix(std::string_view key) {
    return key == "pix" || key == "pix-pago" || key == "pix-venceu";
}

} // namespace

// Keys that match no test fall to tab 0, which takes in the skills, the Pix steps and the closed
// store.
std::int32_t VesmarSnapshot::StoreTab(std::string_view key) {
    if (key.starts_with("patrono") || key == "confirma" || key == "cancelar")
        return 2;
    if (key.starts_with("gold"))
        return 1;
    if (key.starts_with("compras"))
        return 3;
    return 0;
}

// Only keys that differ from the common state need a row. An unlisted key such as "gold" or
// "confirma" gets two bought skills, no subscription, the purchases and 750000 left for the month.
State VesmarSnapshot::StoreSceneState(std::string_view key, std::int64_t now) {
    // The closed store has its own packet and never reaches the table.
    if (key == "fechada")
        return VesmarStorePacket::Closed();
    struct Row {
        std::string_view key;
        std::int32_t bought, subState, way, reais;
        bool showName, withPurchases;
        std::int32_t goldMonthLeft;
    };
    static constexpr Row rows[] = {
        {"pix", 0, 0, 0, 0, true, true, 750000},
        {"pix-pago", 0, 0, 0, 0, true, true, 750000},
        {"pix-venceu", 0, 0, 0, 0, true, true, 750000},
        {"gold-limite", 2, 0, 0, 0, true, true, 0},
        {"patrono-pix", 2, 2, 2, 25, true, true, 750000},
        {"compras-vazio", 0, 0, 0, 0, true, false, 750000},
        {"skills-limite", 8, 0, 0, 0, true, true, 750000},
        {"patrono-cartao", 2, 2, 1, 50, true, true, 750000},
        {"cancelar", 2, 2, 1, 50, true, true, 750000},
        {"patrono-cancelado", 2, 3, 2, 25, false, true, 750000},
        {"patrono-aguardando", 2, 1, 1, 100, true, true, 750000},
    };
    Row row{key, 2, 0, 0, 0, true, true, 750000};
    for (const Row& known : rows)
        if (known.key == key)
            row = known;
    return StoreState(row.bought, row.subState, row.way, row.reais, row.showName, row.withPurchases,
                      row.goldMonthLeft, now);
}

std::shared_ptr<Game::UI::Gumps::Gump> VesmarSnapshot::StoreSnapshot(VesmarSnapshotScenes& scenes,
                                                                     World& world, const std::string& key,
                                                                     std::int64_t now) {
    scenes.InGame(world);
    VesmarStore& store = *scenes.Feature().Store;
    // The store outlives a scene, so what an earlier one left is dropped before the new state goes
    // in.
    store.Reset();
    // Only the plain skills and gold scenes have an address filled in; the others show the store
    // without one.
    store.Email = key == "skills" || key == "gold" ? u"jogadora.exemplo@correio.invalid" : u"";
    store.SetState(StoreSceneState(key, now));
    if (IsPix(key)) {
        // A made-up code: it pays nothing and is never logged.
        const VesmarStorePacket::PixCheckout pix{
            PixInvoice, PixCents, now + PixLifeMs, StoreQr(),
            u"00020126580014BR.EXEMPLO.SNAPSHOT0136amostra-sem-valor5204000053039865802BR6304ABCD"};
        // The checkout goes in before any status, since OnStatus names it by its invoice.
        store.SetPix(pix);
        if (key == "pix-pago") {
            // The paid scene replaces the first state with one of three bought skills and adds a
            // purchase under the checkout's invoice; the status follows once that state is in
            // place.
            State paid = StoreState(3, 0, 0, 0, true, true, 750000, now);
            paid.Purchases.push_back({PixInvoice, 1, 2, PixCents, pix.ExpiresMs, {25, 45, 7}});
            store.SetState(std::move(paid));
            store.OnStatus(PixInvoice, 2);
        } else if (key == "pix-venceu") {
            store.OnStatus(PixInvoice, 3);
        }
    }
    // The error comes after SetState and before the window opens.
    if (key == "skills-erro")
        store.OnError("email");

    if (!scenes.OpenStore)
        throw std::runtime_error("no store window");
    const std::shared_ptr<VesmarStoreGump> window = scenes.OpenStore(world, StoreTab(key));
    if (!window)
        throw std::runtime_error("the store window did not open");
    // The ticked ids must be buyable in the scene's state: 10, 34 and 0 never leave 3 when divided
    // by 5, so StoreState keeps them out of the bought list.
    if (key == "skills") {
        const std::uint8_t ticks[] = {10, 34, 0};
        window->Tick(ticks);
    } else if (key == "skills-limite") {
        const std::uint8_t ticks[] = {10, 34};
        window->Tick(ticks);
    } else if (key == "patrono") {
        window->Subscribing(u"75", true, false);
    } else if (key == "patrono-invalido") {
        window->Subscribing(u"10", false, false);
    } else if (key == "confirma") {
        window->Subscribing(u"300", true, true);
    } else if (key == "cancelar") {
        // The cancellation step, as the Cancel support button leaves it.
        window->Tab = 2;
        // Tab and Confirm are plain fields, so the window has to be rebuilt after they are
        // written.
        window->Confirm = 2;
        window->Rebuild();
    }
    return window;
}

void VesmarSnapshotScenes::StoreRows(const AddRow& add) {
    static const char* const rows[][2] = {
        {"loja-skills", "skills"},
        {"loja-skills-limite", "skills-limite"},
        {"loja-skills-erro", "skills-erro"},
        {"loja-gold", "gold"},
        {"loja-gold-limite", "gold-limite"},
        {"loja-patrono", "patrono"},
        {"loja-patrono-invalido", "patrono-invalido"},
        {"loja-patrono-cartao-ativo", "patrono-cartao"},
        {"loja-patrono-pix-ativo", "patrono-pix"},
        {"loja-patrono-cancelado", "patrono-cancelado"},
        {"loja-patrono-aguardando", "patrono-aguardando"},
        {"loja-confirma", "confirma"},
        {"loja-cancelar", "cancelar"},
        {"loja-compras", "compras"},
        {"loja-compras-vazio", "compras-vazio"},
        {"loja-pix", "pix"},
        {"loja-pix-pago", "pix-pago"},
        {"loja-pix-venceu", "pix-venceu"},
        {"loja-fechada", "fechada"},
    };
    // The closure owns its key as a string, because the builder runs later than this loop.
    for (const auto& [scene, key] : rows)
        add(scene, [key = std::string(key)](VesmarSnapshotScenes& s, World& w) {
            return VesmarSnapshot::StoreSnapshot(s, w, key);
        });
}

void VesmarSnapshotScenes::StoreTopBarRow(const AddRow& add) {
    add("barra-topo-loja", [](VesmarSnapshotScenes& s, World& w) -> GumpPtr {
        // The state is set before the bar opens: an enabled store with nothing bought and no
        // subscription.
        VesmarStore& store = *s.Feature().Store;
        store.Reset();
        store.SetState(VesmarSnapshot::StoreState(0, 0, 0, 0, true, true, 750000));
        if (!s.OpenTopBar)
            throw std::runtime_error("no top bar");
        return s.OpenTopBar(w);
    });
}
