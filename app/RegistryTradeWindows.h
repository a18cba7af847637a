// RegistryTradeWindows: the vendor and secure-trade windows the window registry builds from the
// packet handlers' records, and the record's later changes reaching them.
#pragma once

class GameContext;
class WindowFactories;

class RegistryTradeWindows {
public:
    // The shop window (buy or sell, with the record's stock in its order) and the trade window.
    static void AddFactories(WindowFactories& factories, GameContext& context);
};
