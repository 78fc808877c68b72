/*
 * Paints the game's sprites by name out of rounded rectangles, discs, triangles and text, straight
 * onto the renderer's current target. paintSprite reads a sprite's unscaled size from spriteSize,
 * multiplies it by the scale and hands over to the painter whose name test matches first; a name
 * that matches none paints nothing. Painters measure from the top left corner at (0, 0) and layer
 * opaque shapes from back to front, so the order of their calls is part of the picture.
 * spriteMetrics reads the same size table, without the scale.
 */
#include "art/SpriteArt.h"

#include <string_view>

#include "art/Paint.h"
#include "core/Palette.h"
#include "core/SectorLook.h"
#include "core/SpriteSizes.h"

namespace velmora {

namespace {

// Both views point at string literals, which last as long as the program, so the table owns no
// text.
struct Label {
    std::string_view sprite;
    std::string_view text;
};

// Buttons that are a rounded plate with a word on it.
constexpr Label kButtons[] = {
    {"spr_btn_jogar", "JOGAR"},
    {"spr_btn_placar", "PLACAR"},
    {"spr_btn_sair", "SAIR"},
    {"spr_btn_1jogador", "1 JOGADOR"},
    {"spr_btn_2jogadores", "2 JOGADORES"},
    {"spr_btn_salvar", "SALVAR"},
    {"spr_btn_menu", "MENU"},
    {"spr_btn_parar", "PARAR"},
    {"spr_btn_responder", "RESPONDER"},
};

// The dark layer reaches down to h while the face stops at h - 6 * s, which leaves a lip along the
// bottom. With h = 80 and s = 1 the face covers rows 0 to 74 and the lip the last 6. Anything
// centred on the face must use (h - 6 * s) / 2, not h / 2.
void plate(SDL_Renderer* r, float w, float h, float s, Color face) {
    paint::roundedRect(r, 0, 3 * s, w, h - 3 * s, 18 * s, palette::buttonDark);
    paint::roundedRect(r, 0, 0, w, h - 6 * s, 18 * s, face);
}

// The font lookup takes the scale as a double, the geometry as a float, hence both s and fs.
void button(SDL_Renderer* r, Fonts& fonts, std::string_view label, float w, float h, double s) {
    const auto fs = static_cast<float>(s);
    plate(r, w, h, fs, palette::button);
    paint::text(r, fonts, "font_botao", s, std::string(label), w / 2, (h - 6 * fs) / 2,
                palette::white);
}

// Scales the three colour channels and keeps alpha. The cast drops the fraction: 255 * 0.86 =
// 219.3 gives 219. Keep by within 0 to 1, since a product beyond 255 doesn't fit the channel.
Color shade(Color c, double by) {
    auto f = [by](unsigned char v) { return static_cast<unsigned char>(v * by); };
    return {f(c.r), f(c.g), f(c.b), c.a};
}

// A card of the board: a dark edge, its face, and a little depth along the bottom.
void tile(SDL_Renderer* r, float w, float h, float s, Color face) {
    paint::roundedRect(r, 0, 0, w, h, 9 * s, {20, 30, 50, 255});
    paint::roundedRect(r, 3 * s, 3 * s, w - 6 * s, h - 6 * s, 7 * s, shade(face, 0.86));
    // Ends at h - 7 * s, while the shaded face beneath ends at h - 3 * s: the 4 * s between them
    // is the visible depth.
    paint::roundedRect(r, 3 * s, 3 * s, w - 6 * s, h - 10 * s, 7 * s, face);
}

void key(SDL_Renderer* r, float w, float h, float s, Color face) {
    paint::roundedRect(r, 0, 4 * s, w, h - 4 * s, 14 * s, {60, 60, 70, 255});
    paint::roundedRect(r, 0, 0, w, h - 6 * s, 14 * s, face);
}

// A key of the top row: a tab hanging from the rail at the screen's top edge, square
// where it meets the rail and round below.
void tab(SDL_Renderer* r, float w, float s, Color face) {
    // The height is fixed at 88 * s, plus 4 * s of edge below, and doesn't follow the sprite's h
    // as the other painters do.
    const float body = 88 * s, round = 14 * s;
    paint::roundedRect(r, 0, 0, w, body + 4 * s, round, {60, 60, 70, 255});
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    const Color edge{60, 60, 70, 255};
    SDL_SetRenderDrawColor(r, edge.r, edge.g, edge.b, edge.a);
    // Reaches 44 * s down, well past the 14 * s corner radius, so filling it squares the upper
    // corners and leaves the lower ones round.
    const SDL_FRect top{0, 0, w, body / 2};
    SDL_RenderFillRectF(r, &top);
    paint::roundedRect(r, 0, 0, w, body, round, face);
    SDL_SetRenderDrawColor(r, face.r, face.g, face.b, face.a);
    SDL_RenderFillRectF(r, &top);
}

// One rounded end of a dialog's panel: the gold rim and the panel inside it, the straight
// middle filled between the two ends as the dialog is drawn.
void panelEnd(SDL_Renderer* r, float w, float h, float s, bool top) {
    const float rim = 4 * s, round = 22 * s;
    // Drawn twice the height and cut by the picture's edge, so only one end is round.
    const float y = top ? 0 : -h;
    // With h = 30 the top end spans 0 to 60 and the picture keeps its upper half; the bottom end
    // spans -30 to 30 and keeps the lower. The double height also matters to roundedRect, which
    // caps a radius at half the height: any h of at least 22 * s gets the full corner.
    paint::roundedRect(r, 0, y, w, 2 * h, round, palette::gold);
    // The inner radius is smaller by the rim's width, so the gold stays equally wide around the
    // corner.
    paint::roundedRect(r, rim, y + rim, w - 2 * rim, 2 * h - 2 * rim, round - rim, palette::panel);
}

// The banner over the wheel: the sector's own colours, framed in gold, its name on it.
void banner(SDL_Renderer* r, Fonts& fonts, float w, float h, double s, int value) {
    const auto fs = static_cast<float>(s);
    const SectorLook look = sectorLook(value);
    paint::roundedRect(r, 0, 6 * fs, w, h - 6 * fs, 22 * fs, {10, 12, 30, 160});
    paint::roundedRect(r, 0, 0, w, h - 6 * fs, 22 * fs, palette::gold);
    // Ends at h - 13 * fs, 7 * fs above the gold's lower edge, so the frame is as wide below as on
    // the other sides.
    paint::roundedRect(r, 7 * fs, 7 * fs, w - 14 * fs, h - 20 * fs, 16 * fs, look.face);
    paint::text(r, fonts, "font_titulo", s, look.label, w / 2, (h - 6 * fs) / 2, look.ink);
}

// The value at stake: a plate in its sector's colours; the number is written on it as it
// is drawn, so it stays sharp at every size.
void valuePlate(SDL_Renderer* r, float w, float h, float s, int value) {
    const SectorLook look = sectorLook(value);
    paint::roundedRect(r, 0, 8 * s, w, h - 8 * s, 28 * s, {10, 12, 30, 150});
    paint::roundedRect(r, 0, 0, w, h - 8 * s, 28 * s, palette::gold);
    // Ends at h - 16 * s against the gold's h - 8 * s, which keeps the frame 8 * s wide all round.
    paint::roundedRect(r, 8 * s, 8 * s, w - 16 * s, h - 24 * s, 21 * s, look.face);
}

void soundIcon(SDL_Renderer* r, float w, float h, float s, bool on) {
    paint::disc(r, w / 2, h / 2, w / 2, on ? palette::green : palette::keyUsed);
    const Color c = palette::white;
    const SDL_FRect body{w * 0.22f, h * 0.40f, w * 0.16f, h * 0.20f};
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(r, &body);
    // The tip at 0.30 * w lies inside the body, which spans 0.22 to 0.38 of w, so the two shapes
    // join without a gap.
    paint::triangle(r, {w * 0.30f, h * 0.5f}, {w * 0.55f, h * 0.22f}, {w * 0.55f, h * 0.78f}, c);
    if (on) {
        // Each smaller wedge covers the inside of the one before, leaving two white bands, from
        // 0.24 to 0.30 and from 0.12 to 0.18 of w. The green has to be the disc's own, and the
        // radii must go from large to small.
        paint::wedge(r, w * 0.55f, h * 0.5f, w * 0.30f, -40, 40, c);
        paint::wedge(r, w * 0.55f, h * 0.5f, w * 0.24f, -40, 40, palette::green);
        paint::wedge(r, w * 0.55f, h * 0.5f, w * 0.18f, -40, 40, c);
        paint::wedge(r, w * 0.55f, h * 0.5f, w * 0.12f, -40, 40, palette::green);
    } else {
        SDL_SetRenderDrawColor(r, 200, 30, 30, 255);
        // The line call takes no width, so five lines shifted sideways from -2 * s to 2 * s make
        // up the stroke.
        for (int i = -2; i <= 2; ++i) {
            const float d = static_cast<float>(i) * s;
            SDL_RenderDrawLineF(r, w * 0.2f + d, h * 0.2f, w * 0.8f + d, h * 0.8f);
        }
    }
}

void controllerButton(SDL_Renderer* r, Fonts& fonts, float w, float h, double s, bool signIn) {
    const auto fs = static_cast<float>(s);
    plate(r, w, h, fs, signIn ? palette::green : palette::keyUsed);
    // A generic game pad: a rounded body, a cross and two buttons.
    const float cx = 46 * fs, cy = (h - 6 * fs) / 2;
    paint::roundedRect(r, cx - 32 * fs, cy - 18 * fs, 64 * fs, 36 * fs, 16 * fs, palette::white);
    const Color k = palette::keyGrey;
    SDL_SetRenderDrawColor(r, k.r, k.g, k.b, k.a);
    // Both bars of the cross share the centre (cx - 15 * fs, cy); move them together.
    const SDL_FRect h1{cx - 24 * fs, cy - 3 * fs, 18 * fs, 6 * fs};
    const SDL_FRect v1{cx - 18 * fs, cy - 9 * fs, 6 * fs, 18 * fs};
    SDL_RenderFillRectF(r, &h1);
    SDL_RenderFillRectF(r, &v1);
    paint::disc(r, cx + 12 * fs, cy - 4 * fs, 4 * fs, palette::red);
    paint::disc(r, cx + 21 * fs, cy + 4 * fs, 4 * fs, palette::red);
    paint::text(r, fonts, "font_botao", s, signIn ? "Entrar" : "Sair", 150 * fs, cy,
                palette::white);
}

constexpr Color kLostTile{250, 214, 208, 255};
constexpr Color kTurningTile{196, 202, 214, 255};
// Shared by the plain key and the top row's tab, so a miss looks the same on both.
constexpr Color kMissedKey{236, 96, 88, 255};

}  // namespace

// The rectangle's x and y carry the sprite's origin, not a place on the screen.
SDL_FRect spriteMetrics(const std::string& sprite) {
    const SpriteSize s = spriteSize(sprite);
    return {static_cast<float>(s.originX), static_cast<float>(s.originY), static_cast<float>(s.w),
            static_cast<float>(s.h)};
}

void paintSprite(SDL_Renderer* r, Fonts& fonts, const std::string& sprite, double scale) {
    const SpriteSize size = spriteSize(sprite);
    const auto s = static_cast<float>(scale);
    const float w = static_cast<float>(size.w) * s, h = static_cast<float>(size.h) * s;
    for (const auto& b : kButtons) {
        if (b.sprite == sprite) return button(r, fonts, b.text, w, h, scale);
    }
    if (sprite == "spr_roda") return paintWheel(r, fonts, scale);
    if (sprite == "spr_roda_aro") return paintWheelRim(r, scale);
    if (sprite.starts_with("spr_roda_luz")) {
        // The prefix is 12 characters long and the number after it counts from 1: "spr_roda_luz3"
        // lights sector index 2. std::stoi throws if no number follows.
        return paintSectorLight(r, std::stoi(sprite.substr(12)) - 1, scale);
    }
    if (sprite == "spr_branco") return tile(r, w, h, s, palette::white);
    if (sprite == "spr_verde") return tile(r, w, h, s, palette::green);
    if (sprite == "spr_branco_perdido") return tile(r, w, h, s, kLostTile);
    if (sprite == "spr_branco_verso") return tile(r, w, h, s, kTurningTile);
    if (sprite == "spr_tecla") return key(r, w, h, s, palette::keyFace);
    if (sprite == "spr_tecla_usada") return key(r, w, h, s, palette::keyUsed);
    if (sprite == "spr_tecla_erro") return key(r, w, h, s, kMissedKey);
    if (sprite == "spr_tecla_aba") return tab(r, w, s, palette::keyFace);
    if (sprite == "spr_tecla_aba_usada") return tab(r, w, s, palette::keyUsed);
    if (sprite == "spr_tecla_aba_erro") return tab(r, w, s, kMissedKey);
    if (sprite == "spr_faixa_passa") return banner(r, fonts, w, h, scale, 0);
    if (sprite == "spr_faixa_perde") return banner(r, fonts, w, h, scale, -100);
    if (sprite == "spr_faixa_vez") {
        // roundedRect cuts the radius h / 2 down to half of this shape's own height, so the ends
        // are half circles.
        paint::roundedRect(r, 0, 4 * s, w, h - 4 * s, h / 2, {10, 12, 30, 160});
        paint::roundedRect(r, 0, 0, w, h - 4 * s, (h - 4 * s) / 2, palette::gold);
        paint::roundedRect(r, 4 * s, 4 * s, w - 8 * s, h - 12 * s, (h - 12 * s) / 2,
                           palette::panel);
        return;
    }
    if (sprite == "spr_painel_topo" || sprite == "spr_painel_base") {
        return panelEnd(r, w, h, s, sprite == "spr_painel_topo");
    }
    if (sprite == "spr_dialogo_botao") return plate(r, w, h, s, palette::button);
    if (sprite == "spr_dialogo_botao_outro") {
        paint::roundedRect(r, 0, 3 * s, w, h - 3 * s, 18 * s, {70, 76, 96, 255});
        paint::roundedRect(r, 0, 0, w, h - 6 * s, 18 * s, {112, 120, 146, 255});
        return;
    }
    if (sprite == "spr_dialogo_botao_premido") {
        paint::roundedRect(r, 0, 3 * s, w, h - 3 * s, 18 * s, palette::buttonDark);
        // The face moves down by 4 * s at the same height, so the lip shrinks from 6 * s to 2 * s
        // and the button looks pushed in.
        paint::roundedRect(r, 0, 4 * s, w, h - 6 * s, 18 * s, shade(palette::button, 0.85));
        return;
    }
    if (sprite.starts_with("spr_placa_")) {
        // Whatever follows the 10-character prefix is the sector's value, with a minus sign
        // allowed; std::stoi throws if it isn't a number.
        return valuePlate(r, w, h, s, std::stoi(sprite.substr(10)));
    }
    if (sprite == "spr_som_ativo") return soundIcon(r, w, h, s, true);
    if (sprite == "spr_som_des") return soundIcon(r, w, h, s, false);
    if (sprite == "spr_google_services_entrar")
        return controllerButton(r, fonts, w, h, scale, true);
    if (sprite == "spr_google_services_sair") return controllerButton(r, fonts, w, h, scale, false);
    if (sprite == "spr_rodinha") {
        paint::disc(r, w / 2, h / 2, w / 2, palette::gold);
        paint::disc(r, w / 2, h / 2, w / 2 - 5 * s, palette::button);
        return;
    }
    if (sprite == "spr_erro") {
        paint::disc(r, w / 2, h / 2, w / 2, palette::red);
        paint::text(r, fonts, "font_botao", scale, "X", w / 2, h / 2, palette::white);
        return;
    }
    if (sprite == "spr_arrow") {
        paint::triangle(r, {0, h / 2}, {w, 0}, {w, h}, palette::gold);
        return;
    }
    if (sprite == "spr_box_jogador2") {
        paint::roundedRect(r, 0, 0, w, h, 14 * s, {232, 234, 240, 255});
        return;
    }
    if (sprite == "spr_ponteiro") {
        paint::triangle(r, {0, 0}, {w, 0}, {w / 2, h}, palette::gold);
        // Drawn inside the gold triangle with its tip 10 * s higher, so gold shows as a rim on
        // every side.
        paint::triangle(r, {6 * s, 4 * s}, {w - 6 * s, 4 * s}, {w / 2, h - 10 * s}, palette::red);
        return;
    }
}

}  // namespace velmora
