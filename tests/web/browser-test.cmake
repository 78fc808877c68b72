# The browser test, one case that is always listed: it builds the site as make web does,
# and when Emscripten, Chromium, Node or puppeteer-core is missing it names what in one
# line and fails.
set(VELMORA_WEB_BUILD "${PROJECT_SOURCE_DIR}/build-web" CACHE PATH "the web build the browser test builds and plays")
set(VELMORA_CHROMIUM "" CACHE FILEPATH "Chromium for the browser test (empty: chromium on PATH)")
add_test(NAME web.browser
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/run-browser-test.sh ${PROJECT_SOURCE_DIR}
                 ${CMAKE_BINARY_DIR} ${VELMORA_WEB_BUILD} ${CMAKE_CURRENT_BINARY_DIR}/web)
set_tests_properties(web.browser PROPERTIES TIMEOUT 900)
if(VELMORA_CHROMIUM)
  set_tests_properties(web.browser PROPERTIES ENVIRONMENT "VELMORA_CHROMIUM=${VELMORA_CHROMIUM}")
endif()
