# Writes the game's assets into a scratch folder and checks that every sprite, sound and
# font that the game's screens name is there, under that name, and not empty.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${EXPORTER} ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the exporter failed with ${status}")
endif()
set(sprites spr_google_services_entrar spr_google_services_sair spr_som_ativo spr_som_des
    spr_tecla spr_tecla_usada spr_branco spr_verde spr_roda spr_erro spr_btn_jogar
    spr_btn_placar spr_btn_sair spr_btn_1jogador spr_btn_2jogadores spr_btn_salvar
    spr_btn_menu spr_btn_parar spr_btn_responder)
foreach(s ${sprites})
  set(f ${OUT}/sprites/${s}.png)
  if(NOT EXISTS ${f})
    message(FATAL_ERROR "missing ${f}")
  endif()
  file(SIZE ${f} size)
  if(size LESS 100)
    message(FATAL_ERROR "${f} is only ${size} bytes")
  endif()
endforeach()
foreach(s snd_certo snd_erro snd_tema)
  file(SIZE ${OUT}/sounds/${s}.wav size)
  if(size LESS 10000)
    message(FATAL_ERROR "${s}.wav is only ${size} bytes")
  endif()
endforeach()
file(READ ${OUT}/fonts.txt fonts)
foreach(f font_responder_info font_placar font_quadro font_quadro2 font_tecla font_tecla2
          font_game_over)
  if(NOT fonts MATCHES "\n${f} ")
    message(FATAL_ERROR "${f} is not among the fonts")
  endif()
endforeach()
