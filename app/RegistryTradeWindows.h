// RegistryTradeWindows: the vendor and secure-trade windows the window registry builds from the
// packet handlers' records, and the record's later changes reaching them.
#pragma once

#include "gumps/ShopGumpBase.h"

class GameContext;
class WindowFactories;

class RegistryTradeWindows {
public:
    // The shop window (buy or sell, with the record's stock in its order) and the trade window.
    static void AddFactories(WindowFactories& factories, GameContext& context);
    // The shop window with the product's own vendor window, which the factory opens unless the
    // profile asks for the standard one.
    static void SetShop(WindowFactories& factories, GameContext& context,
                        Game::UI::Gumps::ShopGumpBase::ProductShop product);
};
