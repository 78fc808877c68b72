# The browser test, one case per engine, always listed: each builds the site as make web
# does (one at a time: they share the site), and when Emscripten, its browser, Node or
# puppeteer-core is missing it names what in one line and fails.
set(VELMORA_WEB_BUILD "${PROJECT_SOURCE_DIR}/build-web" CACHE PATH "the web build the browser test builds and plays")
set(VELMORA_CHROMIUM "" CACHE FILEPATH "Chromium for the browser test (empty: chromium on PATH)")
# Fewer engines can be asked for by name, e.g. -DVELMORA_BROWSER_ENGINES=chromium.
set(VELMORA_BROWSER_ENGINES "chromium;firefox;webkit" CACHE STRING "the engines the browser test plays in")
foreach(engine ${VELMORA_BROWSER_ENGINES})
  add_test(NAME web.browser.${engine}
           COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/run-browser-test.sh ${PROJECT_SOURCE_DIR}
                   ${CMAKE_BINARY_DIR} ${VELMORA_WEB_BUILD} ${CMAKE_CURRENT_BINARY_DIR}/web/${engine}
                   ${engine})
  set_tests_properties(web.browser.${engine} PROPERTIES TIMEOUT 900 RESOURCE_LOCK velmora_web_site)
endforeach()
if(VELMORA_CHROMIUM AND "chromium" IN_LIST VELMORA_BROWSER_ENGINES)
  set_tests_properties(web.browser.chromium PROPERTIES ENVIRONMENT "VELMORA_CHROMIUM=${VELMORA_CHROMIUM}")
endif()

# make serve-web's server: each file in the encoding the browser takes (tests/web/serve-encoding.py).
find_program(VELMORA_PYTHON3 python3 REQUIRED)
add_test(NAME web.serve_encoding
         COMMAND ${VELMORA_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/serve-encoding.py
                 ${PROJECT_SOURCE_DIR}/tools/web/serve.py)
