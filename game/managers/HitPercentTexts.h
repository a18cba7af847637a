// HitPercentTexts: the laid-out hit-percentage texts, one per percentage, shared by the mobiles: the
// health lines draw them, the labels over a figure make room for them.
#pragma once

#include <array>
#include <cstdint>

class Entity;
class RenderedText;

class HitPercentTexts {
public:
    HitPercentTexts() = default;
    ~HitPercentTexts();
    HitPercentTexts(const HitPercentTexts&) = delete;
    HitPercentTexts& operator=(const HitPercentTexts&) = delete;

    // The entity's text of its hit percentage, laid out on first use; none without one.
    RenderedText* Of(const Entity& entity);
    // Its height; 0 when it has none.
    std::int32_t HeightOf(const Entity& entity);

private:
    std::array<RenderedText*, 101> texts_{};
};
