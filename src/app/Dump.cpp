/*
 * Builds the text of a dump by joining strings that are already JSON. The small helpers each turn
 * one value into JSON text, and the builders for state, objects, scores and timers combine those
 * into sections. dumpFields reads the live session when it is called and joins the sections with
 * commas but without outer braces, so its result has to be placed inside an object that the caller
 * opens and closes.
 */
#include "app/Dump.h"

#include "platform/headless/Json.h"

namespace velmora {

namespace {

using json::quote;

// The comma goes before every item but the first, so no trailing one needs removing: an empty list
// gives [], and the items a and b give ["a","b"].
std::string list(const TextList& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out += ',';
        out += quote(items[i]);
    }
    return out + "]";
}

// Only the key is quoted here. The value is copied in as it stands, so it must be JSON already:
// text goes through quote first, numbers through num or json::number.
std::string member(const char* key, const std::string& value) {
    return quote(key) + ":" + value;
}
std::string num(long long v) {
    return std::to_string(v);
}
std::string flag(bool v) {
    return v ? "true" : "false";
}

std::string state(const GameState& s) {
    const std::string parts[] = {
        member("gRodada", num(s.gRodada)),
        member("gJogadores", num(s.gJogadores)),
        member("gJogadorAtivo", num(s.gJogadorAtivo)),
        member("gPontos1", num(s.gPontos1)),
        member("gPontos2", num(s.gPontos2)),
        member("gValorLetra", num(s.gValorLetra)),
        member("gContaLetra", num(s.gContaLetra)),
        member("gContaTotalLetrasAcertadas", num(s.gContaTotalLetrasAcertadas)),
        member("gTotalLetras", num(s.gTotalLetras)),
        member("lives", num(s.lives)),
        member("gRodaDenovo", num(s.gRodaDenovo)),
        member("gSortea", flag(s.gSortea)),
        member("gRespondeTudo", flag(s.gRespondeTudo)),
        member("gLiberaToque", flag(s.gLiberaToque)),
        member("gMostraMsgResponder", flag(s.gMostraMsgResponder)),
        member("gSom", flag(s.gSom)),
        member("gNome1", quote(s.gNome1)),
        member("gNome2", quote(s.gNome2)),
        member("gLista", list(s.gLista)),
        member("gListaResposta", list(s.gListaResposta)),
        member("gListaRespostaPosicoes", list(s.gListaRespostaPosicoes)),
        member("gListaLetrasDraw", list(s.gListaLetrasDraw)),
        member("gListaLetrasUsadas", list(s.gListaLetrasUsadas)),
        // Last, so the pieces of the dump that scripts match before it stay as they were.
        member("gAnguloRoda", json::number(static_cast<double>(s.gAnguloRoda) / 1e6)),
    };
    std::string out = "{";
    // The opening brace is the only character before the first member, so a size above 1 means
    // that a member is there and a comma is due. The loops below that test the size rely on the
    // same count.
    for (const auto& p : parts) {
        if (out.size() > 1) out += ',';
        out += p;
    }
    return out + "}";
}

// An object's own fields go into a nested "fields" object, so one called x or name cannot collide
// with the members written for every object. An empty sprite name becomes a bare null, not an
// empty string.
std::string object(const Object& o) {
    Fields fields;
    o.fields(fields);
    std::string f = "{";
    for (const auto& [key, value] : fields) {
        if (f.size() > 1) f += ',';
        f += quote(key) + ":" + json::value(value);
    }
    f += "}";
    return "{" + member("name", quote(o.name())) + "," + member("x", json::number(o.x)) + "," +
           member("y", json::number(o.y)) + "," + member("visible", flag(o.visible)) + "," +
           member("sprite", o.sprite.empty() ? "null" : quote(o.sprite)) + "," +
           member("alpha", json::number(o.alpha)) + "," + member("fields", f) + "}";
}

std::string objects(const Stage& stage) {
    std::string out = "[";
    for (const Object* o : stage.objects()) {
        if (out.size() > 1) out += ',';
        out += object(*o);
    }
    return out + "]";
}

std::string scores(ScoreTable& table) {
    std::string out = "[";
    // Slots are counted from 1, and each gives an entry whatever it holds, so the array has ten
    // elements and an entry's place in it is its slot number less one.
    for (int i = 1; i <= 10; ++i) {
        const ScoreSlot slot = table.slot(i);
        if (i > 1) out += ',';
        out +=
            "{" + member("name", quote(slot.name)) + "," + member("score", num(slot.score)) + "}";
    }
    return out + "]";
}

std::string timers(const Stage& stage) {
    std::string out = "[";
    for (const auto& t : stage.timers()) {
        if (out.size() > 1) out += ',';
        // A timer may have no owner; it is then written with an empty owner name, so the key is
        // present in each entry.
        out += "{" + member("owner", quote(t.owner ? t.owner->name() : "")) + "," +
               member("name", quote(t.name)) + "," + member("frames_left", num(t.framesLeft)) + "}";
    }
    return out + "]";
}

}  // namespace

std::string dumpFields(GameSession& session) {
    return member("screen", quote(session.stage.screen())) + "," +
           member("state", state(session.state)) + "," + member("objects", objects(session.stage)) +
           "," + member("scores", scores(session.ctx.services.scores)) + "," +
           member("timers", timers(session.stage));
}

}  // namespace velmora
