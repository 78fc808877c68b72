/*
 * Gives screens their string names for gotoScreen, so a mistyped constant fails to compile where a
 * mistyped literal would not.
 */
#pragma once

namespace velmora::screen {

inline constexpr const char* inicio = "inicio";
inline constexpr const char* menu = "menu";
inline constexpr const char* jogadores = "jogadores";
inline constexpr const char* jogo = "jogo";
inline constexpr const char* responder = "responder";
inline constexpr const char* gameOver = "game_over";
inline constexpr const char* placarLocal = "placar_local";

}  // namespace velmora::screen
