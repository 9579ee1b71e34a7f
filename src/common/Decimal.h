#pragma once
// Whole numbers written in decimal, read strictly: the integers of game
// definitions and settings, and the sizes of card value markup.

#include <cstdint>
#include <optional>
#include <string_view>

// An optional sign and one or more ASCII digits, nothing before, between or
// after them, of a value that fits 32 bits; nothing for any other text.
std::optional<int32_t> ParseDecimal(std::u16string_view text);
