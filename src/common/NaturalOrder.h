#pragma once
// The order in which a reader expects numbers in texts: 1, 2, 10, 100, and
// "A2" before "A10".

#include <string_view>

// Runs of ASCII digits compare by their value, leading zeros aside, and every
// other character by code unit as CompareOrdinal does; texts that differ only
// in leading zeros ("01", "1") then go in code-unit order, so that only equal
// texts tie. Answers <0, 0 or >0.
int CompareNatural(std::u16string_view a, std::u16string_view b);
