// VesmarBossState: the boss bars and the channelled casts the server shows, with a change counter
// the overlay rebuilds by.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "features/boss/VesmarBossPacket.h"

// Main thread. Times are frame-clock milliseconds, compared by unsigned differences.
class VesmarBossState {
public:
    // A bar or a running cast not refreshed for longer than this goes.
    static constexpr std::uint32_t StaleAfter = 5000;
    // An interrupted cast stays shown this long.
    static constexpr std::uint32_t InterruptedShown = 1200;

    struct BossBar {
        std::uint32_t Serial = 0;
        std::uint8_t Percent = 0;
        std::uint8_t Phase = 0;
        std::vector<std::uint8_t> Marks;
        std::u16string Name;
        std::uint32_t Updated = 0;
    };
    struct Cast {
        std::uint32_t Caster = 0;
        std::u16string Name;
        std::uint32_t Start = 0;
        std::uint16_t Total = 0;
        std::uint16_t Elapsed = 0;
        bool Ended = false;
        float FrozenProgress = 0;
        std::uint32_t ShowUntil = 0;
    };

    void SetBar(const VesmarBossPacket::Bar& bar, std::uint32_t now);
    void RemoveBar(std::uint32_t serial);
    void SetChannel(const VesmarBossPacket::Channel& channel, std::uint32_t now);
    void EndChannel(std::uint32_t caster, std::uint8_t outcome, std::uint32_t now);
    void Prune(std::uint32_t now);
    void Clear();

    bool get_IsEmpty() const { return Bars.empty() && Casts.empty(); }
    const BossBar* BarOf(std::uint32_t serial) const;
    const Cast* CastOf(std::uint32_t caster) const;
    // 0..1; an ended cast keeps the progress it ended at.
    static float Progress(const Cast& cast, std::uint32_t now);
    static float SecondsLeft(const Cast& cast, std::uint32_t now);

    // In order of first appearance.
    std::vector<BossBar> Bars;
    std::map<std::uint32_t, Cast> Casts;
    std::int32_t Version = 0;
};
