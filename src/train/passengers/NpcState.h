#pragma once
#include <cstdint>

namespace maniobra {

// A passenger's state; only Walking is ever entered, from the scene's start on.
enum class NpcState : std::int32_t { SafePlace = 0, Walking = 1, Fleeing = 2 };

}  // namespace maniobra
