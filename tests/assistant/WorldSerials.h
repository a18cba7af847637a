// The serials the assistant tests' worlds give the player, its backpack and a wolf.
#pragma once

#include <cstdint>

#include "support/TestWorld.h"

namespace AssistantTest {

constexpr std::uint32_t Me = TestSupport::TestWorld::PlayerSerial;
constexpr std::uint32_t Backpack = 0x40000010;
constexpr std::uint32_t Wolf = 0x00002001;

} // namespace AssistantTest
