/*
 * Turns a game in progress into lines of text closed by a hash, and turns such text back into a
 * game only if play can go on from it. Reading goes in stages: the hash over the raw lines, then
 * each line in the order it was written and within its range, then the fields against one another.
 * The first stage that fails ends the reading with a reason, and no half-filled state gets out.
 * The writing and reading halves share no table of fields, so their order has to be kept the same
 * by hand.
 */
#include "wordbank/KeptGame.h"

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <set>
#include <vector>

#include "core/Rounds.h"
#include "core/Text.h"
#include "platform/NameText.h"
#include "platform/WholeNumber.h"
#include "wordbank/Bank.h"

namespace velmora {

namespace {

constexpr std::string_view kHeader = "[JogoSalvo]";
// The reader takes this number alone, so raising it refuses every text kept under the old one.
constexpr int kVersion = 1;
constexpr std::string_view kSumKey = "soma=";

// Far beyond any game played, and far from the ends of the numbers that hold them.
constexpr long long kMaxRodada = 1'000'000;
constexpr long long kMaxPontos = 1'000'000'000'000'000LL;
// At rest the wheel is below a full turn, or past it by at most the last frame's move
// (the fold to 0 waits for the next throw): 17.6 degrees at the hardest throw.
constexpr std::int64_t kMaxAngulo = 378'000'000;
constexpr int kScreenW = 1280;
constexpr int kScreenH = 720;

// 64-bit FNV-1a: xor first, then multiply, with the unsigned product wrapping as the hash intends.
// The cast matters for accented letters: where char is signed, their bytes would widen to negative
// values and change the upper bits of the hash.
std::uint64_t fnv1a(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// A value stays on its line: whatever the game holds, a line break never reaches the file.
std::string oneLine(std::string_view value) {
    // Breaks are dropped, not escaped, so "A\nB" comes back as "AB".
    std::string out(value);
    std::erase_if(out, [](char c) { return c == '\n' || c == '\r'; });
    return out;
}

// Collects the lines in the order of the calls, which is the order Reader has to ask for them.
class Writer {
  public:
    void field(std::string_view key, std::string_view value) {
        out_.append(key).append("=").append(oneLine(value)).append("\n");
    }
    void number(std::string_view key, long long value) { field(key, std::to_string(value)); }
    void flag(std::string_view key, bool value) { field(key, value ? "1" : "0"); }
    void list(std::string_view key, const TextList& items) {
        number(key, static_cast<long long>(items.size()));
        for (std::size_t i = 0; i < items.size(); ++i) {
            field(std::string(key) + std::to_string(i + 1), items[i]);
        }
    }
    // Open to change, so that the header, which has no "=", can be put in and the finished text
    // moved out.
    std::string& text() { return out_; }

  private:
    std::string out_;
};

// Reads the lines in the order the writer wrote them; the first line out of place is the
// problem.
class Reader {
  public:
    explicit Reader(std::string_view text) : rest_(text) {}

    bool line(std::string_view& out) {
        if (rest_.empty()) return false;
        const auto end = rest_.find('\n');
        // A last line without its break was cut short.
        if (end == std::string_view::npos) return false;
        out = rest_.substr(0, end);
        rest_.remove_prefix(end + 1);
        // Counts lines already taken, so a problem names the line just read, or the last whole
        // line when the text ran out.
        ++lineNo_;
        return true;
    }

    // Takes the next line whether or not it fits, and gives a view into the text, which must
    // outlive it. An empty value is a good value, unlike nullopt.
    std::optional<std::string_view> field(std::string_view key) {
        std::string_view l;
        // The length test comes before the index. Looking for "=" right after the key keeps
        // "gLista1=CASA" from passing as "gLista", whose next character would be "1".
        if (!line(l) || l.size() <= key.size() || !l.starts_with(key) || l[key.size()] != '=') {
            fail(std::string(key) + " missing");
            return std::nullopt;
        }
        return l.substr(key.size() + 1);
    }

    template <class T>
    std::optional<T> number(std::string_view key, long long lo, long long hi) {
        const auto value = field(key);
        if (!value) return std::nullopt;
        const auto n = wholeNumber<long long>(*value);
        // Written as the game writes it, or not at all: no leading zero, no "-0".
        if (!n || *n < lo || *n > hi || std::to_string(*n) != *value) {
            fail(std::string(key) + " out of range");
            return std::nullopt;
        }
        // The cast loses nothing as long as the caller's lo and hi both fit in T.
        return static_cast<T>(*n);
    }

    std::optional<bool> flag(std::string_view key) {
        const auto n = number<int>(key, 0, 1);
        if (!n) return std::nullopt;
        return *n == 1;
    }

    std::optional<TextList> list(std::string_view key, long long most) {
        // The limit is applied to the count before any entry is read, so a huge count cannot drive
        // the loop.
        const auto count = number<long long>(key, 0, most);
        if (!count) return std::nullopt;
        TextList items;
        for (long long i = 1; i <= *count; ++i) {
            const auto item = field(std::string(key) + std::to_string(i));
            if (!item) return std::nullopt;
            items.emplace_back(*item);
        }
        return items;
    }

    bool atEnd() const { return rest_.empty(); }
    void fail(std::string why) {
        // Only the first problem stays: readScalars goes on reading after a failure, and the later
        // ones may merely follow from it.
        if (problem_.empty()) problem_ = "line " + std::to_string(lineNo_) + ": " + why;
    }
    const std::string& problem() const { return problem_; }

  private:
    std::string_view rest_;
    int lineNo_ = 0;
    std::string problem_;
};

// Reads every scalar before testing any of them, and writes to s only when all are good. The calls
// must follow the order of keptGameText.
bool readScalars(Reader& r, GameState& s) {
    std::string_view header;
    if (!r.line(header) || header != kHeader) {
        r.fail("not a kept game");
        return false;
    }
    const auto version = r.number<int>("versao", kVersion, kVersion);
    const auto rodada = r.number<int>("gRodada", 0, kMaxRodada);
    const auto jogadores = r.number<int>("gJogadores", 1, 2);
    const auto ativo = r.number<int>("gJogadorAtivo", 1, 2);
    const auto pontos1 = r.number<long long>("gPontos1", 0, kMaxPontos);
    const auto pontos2 = r.number<long long>("gPontos2", 0, kMaxPontos);
    const auto valor = r.number<int>("gValorLetra", 0, 1000);
    // Only 0 passes, so a game can be read back only if it was kept while gContaLetra was 0.
    const auto conta = r.number<int>("gContaLetra", 0, 0);
    const auto total = r.number<int>("gContaTotalLetrasAcertadas", 0, 45);
    // The shortest bank word has 2 letters, and three of the longest make 3 * 15 = 45.
    const auto letras = r.number<int>("gTotalLetras", 2, 45);
    // A game with a life below 0 is over, and a game that is over is never kept.
    const auto lives = r.number<int>("lives", 0, 3);
    const auto saves = r.number<int>("gRodaDenovo", 0, 2);
    const auto sortea = r.flag("gSortea");
    const auto respondeTudo = r.flag("gRespondeTudo");
    const auto liberaToque = r.flag("gLiberaToque");
    const auto mostraMsg = r.flag("gMostraMsgResponder");
    const auto som = r.flag("gSom");
    // In millionths of a degree: the limit is 378 degrees, just above 360 + 17.6 = 377.6.
    const auto angulo = r.number<std::int64_t>("gAnguloRoda", 0, kMaxAngulo);
    if (!version || !rodada || !jogadores || !ativo || !pontos1 || !pontos2 || !valor || !conta ||
        !total || !letras || !lives || !saves || !sortea || !respondeTudo || !liberaToque ||
        !mostraMsg || !som || !angulo) {
        return false;
    }
    s.gRodada = *rodada;
    s.gJogadores = *jogadores;
    s.gJogadorAtivo = *ativo;
    s.gPontos1 = *pontos1;
    s.gPontos2 = *pontos2;
    s.gValorLetra = *valor;
    s.gContaLetra = *conta;
    s.gContaTotalLetrasAcertadas = *total;
    s.gTotalLetras = *letras;
    s.lives = *lives;
    s.gRodaDenovo = *saves;
    s.gSortea = *sortea;
    s.gRespondeTudo = *respondeTudo;
    s.gLiberaToque = *liberaToque;
    s.gMostraMsgResponder = *mostraMsg;
    s.gSom = *som;
    s.gAnguloRoda = *angulo;
    return true;
}

// Fills s as it goes, so after a false s may hold some of the lists and must be dropped, as
// readKeptFields does.
bool readTexts(Reader& r, GameState& s) {
    const auto nome1 = r.field("gNome1");
    const auto nome2 = nome1 ? r.field("gNome2") : std::nullopt;
    if (!nome1 || !nome2) return false;
    s.gNome1 = *nome1;
    s.gNome2 = *nome2;
    // The order of this table is the order of the lines in the text.
    const std::pair<const char*, TextList*> lists[] = {
        {"gLista", &s.gLista},
        {"gListaResposta", &s.gListaResposta},
        {"gListaRespostaPosicoes", &s.gListaRespostaPosicoes},
        {"gListaLetrasDraw", &s.gListaLetrasDraw},
        {"gListaLetrasUsadas", &s.gListaLetrasUsadas},
    };
    for (const auto& [key, list] : lists) {
        auto items = r.list(key, 45);
        if (!items) return false;
        *list = std::move(*items);
    }
    return true;
}

// What makes the state a game that can go on, as a kept point of the game left it: every
// check names what is wrong.
class Check {
  public:
    explicit Check(const GameState& s) : s_(s) {}

    // The order is needed: words() fills rowWords_, answers() sizes gListaResposta against it and
    // counts found_, and the later checks index and compare with both. As the members only grow, a
    // Check is good for one call.
    std::string problem() {
        if (auto p = players(); !p.empty()) return p;
        if (auto p = words(); !p.empty()) return p;
        if (auto p = answers(); !p.empty()) return p;
        if (auto p = shownLetters(); !p.empty()) return p;
        if (auto p = usedKeys(); !p.empty()) return p;
        return cells();
    }

  private:
    std::string players() const {
        if (s_.gJogadores == 1 && s_.gJogadorAtivo != 1) return "a one-player game on player 2";
        // Five rounds end a two-player game.
        if (s_.gJogadores == 2 && s_.gRodada >= 5) return "a two-player game that is over";
        // The reader has already limited it to 0 to 1000, so 300 passes here and 250 does not.
        if (s_.gValorLetra % 100 != 0) return "gValorLetra is no value of the wheel";
        if (s_.gSortea) return "a round still to be drawn";
        for (const std::string* nome : {&s_.gNome1, &s_.gNome2}) {
            // A name passes only if keptNome leaves it unchanged, so one that would be altered is
            // refused instead of being quietly mended.
            if (keptNome(*nome) != *nome) return "a name the game would not keep";
        }
        return {};
    }

    std::string words() {
        const int rows = wordsInRound(s_.gRodada);
        // Besides the words, gLista holds the category's name at 1 and its number at 2. The size
        // is settled before anything is indexed.
        if (static_cast<int>(s_.gLista.size()) != rows + 2) return "gLista does not fit the round";
        const BankCategory* category = nullptr;
        for (const auto& c : bankCategories()) {
            // Name and number must come from the same category: "Fruta" with 1 is refused.
            if (s_.gLista[1] == c.name && s_.gLista[2] == std::to_string(c.number)) category = &c;
        }
        if (!category) return "gLista names no category";
        int letters = 0;
        for (int row = 1; row <= rows; ++row) {
            const std::string& word = s_.gLista[static_cast<std::size_t>(listaIndexOfRow(row))];
            // The word is held to the bank's rules but not looked up in the seeded tables, because
            // drawRound also accepts words from the settings file that are not seeded.
            if (!isBankWord(word)) return "gLista holds a word the bank would not";
            // Folded as drawRound folds the words for gListaResposta, so that answers() can
            // compare character by character.
            rowWords_.push_back(text::characters(retiraAcentos(word)));
            letters += static_cast<int>(rowWords_.back().size());
        }
        if (letters != s_.gTotalLetras) return "gTotalLetras does not count the words";
        return {};
    }

    // A cell is "*" once its letter is found and holds the folded letter until then. For CASA,
    // "C*S*" counts two found and matches C and S against the word; "C*R*" is refused at the third
    // cell.
    std::string answers() {
        if (s_.gListaResposta.size() != rowWords_.size()) return "gListaResposta";
        for (std::size_t row = 0; row < rowWords_.size(); ++row) {
            const auto cells = text::characters(s_.gListaResposta[row]);
            if (cells.size() != rowWords_[row].size()) return "gListaResposta";
            for (std::size_t k = 0; k < cells.size(); ++k) {
                if (cells[k] == "*") {
                    ++found_;
                } else if (cells[k] != rowWords_[row][k]) {
                    return "gListaResposta does not match the words";
                }
            }
        }
        if (found_ != s_.gContaTotalLetrasAcertadas) return "gContaTotalLetrasAcertadas";
        // A round whose every letter is found has ended already.
        if (found_ >= s_.gTotalLetras) return "a round already complete";
        return {};
    }

    std::string shownLetters() const {
        // Each found cell has one entry, letter|x|y, so the count must equal the stars seen in
        // answers().
        if (static_cast<int>(s_.gListaLetrasDraw.size()) != found_) return "gListaLetrasDraw";
        for (const auto& entry : s_.gListaLetrasDraw) {
            const TextList pieces = Split(entry, "|", false);
            // isBankWord wants at least two letters, so the single letter is doubled to be tested
            // by the same rule: "Ç" is tried as "ÇÇ".
            if (pieces.size() != 3 || text::length(pieces[0]) != 1 ||
                !isBankWord(pieces[0] + pieces[0])) {
                return "gListaLetrasDraw";
            }
            const auto x = wholeNumber<int>(pieces[1]);
            const auto y = wholeNumber<int>(pieces[2]);
            if (!x || !y || *x < 0 || *x > kScreenW || *y < 0 || *y > kScreenH) {
                return "gListaLetrasDraw off the board";
            }
        }
        return {};
    }

    std::string usedKeys() const {
        std::set<std::string> seen;
        for (const auto& key : s_.gListaLetrasUsadas) {
            // Only single bytes a to z pass, so an accented key fails on its size; the insert
            // fails on a letter listed twice.
            if (key.size() != 1 || key[0] < 'a' || key[0] > 'z' || !seen.insert(key).second) {
                return "gListaLetrasUsadas";
            }
        }
        return {};
    }

    // An entry is row|cell, rows from 1 and cells from 0, and must point at a letter still hidden.
    // With "C*S*" in row 1, "1|0" passes, "1|1" is already found and "1|4" is past the end.
    std::string cells() const {
        for (const auto& entry : s_.gListaRespostaPosicoes) {
            const TextList pieces = Split(entry, "|", false);
            const auto row = pieces.size() == 2 ? wholeNumber<int>(pieces[0]) : std::nullopt;
            const auto k = pieces.size() == 2 ? wholeNumber<int>(pieces[1]) : std::nullopt;
            if (!row || !k || *row < 1 || *row > static_cast<int>(rowWords_.size()) || *k < 0) {
                return "gListaRespostaPosicoes";
            }
            // Within bounds because row was held to rowWords_, and answers() made sure that
            // gListaResposta has as many rows.
            const auto cells =
                text::characters(s_.gListaResposta[static_cast<std::size_t>(*row - 1)]);
            if (*k >= static_cast<int>(cells.size()) ||
                cells[static_cast<std::size_t>(*k)] == "*") {
                return "gListaRespostaPosicoes names a cell not hidden";
            }
        }
        return {};
    }

    const GameState& s_;
    std::vector<std::vector<std::string>> rowWords_;  // folded, a character each
    int found_ = 0;
};

}  // namespace

std::string keptSumLine(std::string_view lines) {
    // Sixteen hex digits and the closing zero. The padding gives every hash the same width.
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016" PRIx64, fnv1a(lines));
    return std::string(kSumKey) + digits + "\n";
}

// Each line has its read at the same place in readScalars or readTexts; one added or moved on this
// side alone makes the reading stop there.
std::string keptGameText(const GameState& s) {
    Writer w;
    w.text().append(kHeader).append("\n");
    w.number("versao", kVersion);
    w.number("gRodada", s.gRodada);
    w.number("gJogadores", s.gJogadores);
    w.number("gJogadorAtivo", s.gJogadorAtivo);
    w.number("gPontos1", s.gPontos1);
    w.number("gPontos2", s.gPontos2);
    w.number("gValorLetra", s.gValorLetra);
    w.number("gContaLetra", s.gContaLetra);
    w.number("gContaTotalLetrasAcertadas", s.gContaTotalLetrasAcertadas);
    w.number("gTotalLetras", s.gTotalLetras);
    w.number("lives", s.lives);
    w.number("gRodaDenovo", s.gRodaDenovo);
    w.flag("gSortea", s.gSortea);
    w.flag("gRespondeTudo", s.gRespondeTudo);
    w.flag("gLiberaToque", s.gLiberaToque);
    w.flag("gMostraMsgResponder", s.gMostraMsgResponder);
    w.flag("gSom", s.gSom);
    w.number("gAnguloRoda", s.gAnguloRoda);
    w.field("gNome1", s.gNome1);
    w.field("gNome2", s.gNome2);
    w.list("gLista", s.gLista);
    w.list("gListaResposta", s.gListaResposta);
    w.list("gListaRespostaPosicoes", s.gListaRespostaPosicoes);
    w.list("gListaLetrasDraw", s.gListaLetrasDraw);
    w.list("gListaLetrasUsadas", s.gListaLetrasUsadas);
    std::string text = std::move(w.text());
    // The sum is worked out over the text as it stands before the line is added, so it covers the
    // header and every line break but not itself.
    text += keptSumLine(text);
    return text;
}

KeptGameRead readKeptFields(std::string_view lines) {
    Reader r(lines);
    GameState s;
    if (!readScalars(r, s) || !readTexts(r, s)) return {std::nullopt, r.problem()};
    // Surplus entries of gListaLetrasUsadas, the last list, are caught here, as no later key is
    // there to miss its line.
    if (!r.atEnd()) return {std::nullopt, "more lines than a kept game has"};
    if (std::string problem = Check(s).problem(); !problem.empty()) {
        return {std::nullopt, problem};
    }
    return {std::move(s), {}};
}

KeptGameRead readKeptGame(std::string_view text) {
    // The sum is the last line; anything cut from the end takes it, or its line break.
    const auto at = text.rfind(kSumKey);
    // The search runs from the end because a name may itself hold "soma="; the last one found must
    // also open a line.
    if (at == std::string_view::npos || (at > 0 && text[at - 1] != '\n')) {
        return {std::nullopt, "no sum line: cut short"};
    }
    const std::string_view lines = text.substr(0, at);
    // The whole tail is compared as text, so a missing line break, capital hex digits or anything
    // after the sum fails too.
    if (text.substr(at) != keptSumLine(lines)) return {std::nullopt, "the sum does not match"};
    return readKeptFields(lines);
}

void keepInProgress(const GameState& s, GameKeeper& keeper) {
    // A game that is over is never gone on with; the game-over screen drops what was kept.
    if (s.lives < 0 || (s.gJogadores == 2 && s.gRodada >= 5)) return;
    keeper.keep(keptGameText(s));
}

void keepGame(Context& ctx) {
    // Keeping comes before asking, so a failure known by then is told in this same call.
    keepInProgress(ctx.state, ctx.services.keeper);
    tellKeepFailure(ctx);
}

void tellKeepFailure(Context& ctx) {
    // Without a failure no dialog opens, and the frame is not held.
    if (!ctx.services.keeper.failedSinceAsked()) return;
    ctx.services.dialogs.message(
        "Não foi possível guardar o jogo em andamento. Você pode continuar jogando.");
}

}  // namespace velmora
