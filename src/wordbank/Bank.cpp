/*
 * Keeps the seeded words in constant tables and hands them out by integer key. Each category owns
 * an unbroken run of keys, so a key is resolved by finding the run it falls in and subtracting
 * that run's first key. The word rule stands apart from the tables, so it can judge words that
 * came from a settings file too.
 */
#include "wordbank/Bank.h"

#include <array>

#include "core/Text.h"

namespace velmora {

namespace {

// A word's place in its .inc file fixes its key: the third in casa.inc is key 1 + 2 = 3, so moving
// entries gives words other keys.
constexpr std::string_view kCasa[] = {
#include "wordbank/bank/casa.inc"
};
constexpr std::string_view kFruta[] = {
#include "wordbank/bank/fruta.inc"
};
constexpr std::string_view kAnimal[] = {
#include "wordbank/bank/animal.inc"
};
constexpr std::string_view kMarcas[] = {
#include "wordbank/bank/marcas.inc"
};
constexpr std::string_view kAlimentos[] = {
#include "wordbank/bank/alimentos.inc"
};
constexpr std::string_view kCorpo[] = {
#include "wordbank/bank/corpo.inc"
};
constexpr std::string_view kEsportes[] = {
#include "wordbank/bank/esportes.inc"
};
constexpr std::string_view kObjetos[] = {
#include "wordbank/bank/objetos.inc"
};
constexpr std::string_view kPais[] = {
#include "wordbank/bank/pais.inc"
};
constexpr std::string_view kVerbos[] = {
#include "wordbank/bank/verbos.inc"
};

// Category n must stand at index n - 1, where keyRunForDraw looks it up. The runs must not
// overlap: with Fruta at 41, Casa has room for keys 1 to 40.
const std::array<BankCategory, 10> kCategories{{
    {1, "Casa", 1, kCasa},
    {2, "Fruta", 41, kFruta},
    {3, "Animal", 90, kAnimal},
    {4, "Marcas", 200, kMarcas},
    {5, "Alimentos", 301, kAlimentos},
    {6, "Corpo", 400, kCorpo},
    {7, "Esportes", 500, kEsportes},
    {8, "Objetos", 600, kObjetos},
    {9, "País", 800, kPais},
    {10, "Verbos", 1000, kVerbos},
}};

constexpr std::string_view kAccented[] = {"Á", "Â", "Ã", "Ç", "É", "Ê", "Í", "Ó", "Ô", "Õ", "Ú"};

bool isBankLetter(const std::string& c) {
    if (c.size() == 1) return c[0] >= 'A' && c[0] <= 'Z';
    for (auto a : kAccented) {
        if (c == a) return true;
    }
    return false;
}

}  // namespace

std::span<const BankCategory> bankCategories() {
    return kCategories;
}

std::string seededEntry(int key) {
    for (const auto& category : kCategories) {
        if (key < category.firstKey || key > category.lastKey()) continue;
        std::string entry(category.words[static_cast<std::size_t>(key - category.firstKey)]);
        entry += '|';
        entry += category.name;
        entry += '|';
        entry += std::to_string(category.number);
        return entry;
    }
    return {};
}

bool isBankWord(std::string_view word) {
    // Counted in characters, not bytes, so an accented letter takes one of the 15 places.
    const auto letters = text::characters(word);
    if (letters.size() < 2 || letters.size() > 15) return false;
    for (const auto& c : letters) {
        if (!isBankLetter(c)) return false;
    }
    return true;
}

}  // namespace velmora
