#pragma once

#include <span>
#include <string>
#include <string_view>

namespace velmora {

// One category of the seeded word bank: its words stand under an unbroken run of keys.
struct BankCategory {
    int number;
    std::string_view name;
    int firstKey;
    std::span<const std::string_view> words;

    int lastKey() const { return firstKey + static_cast<int>(words.size()) - 1; }
};

std::span<const BankCategory> bankCategories();

// The seeded entry of a key, "WORD|Category|number"; "" for a key outside every run.
std::string seededEntry(int key);

// Whether a word follows the bank's rules: 2 to 15 capitals A-Z or ÁÂÃÇÉÊÍÓÔÕÚ.
bool isBankWord(std::string_view word);

}  // namespace velmora
