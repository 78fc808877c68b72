# The site served by tools/web/serve.py (make serve-web): its headers, its request timeout,
# and the page playing under its Content-Security-Policy. It builds the same web folder as
# the browser test, so the two never run at once.
add_test(NAME web.serve
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/run-serve-test.sh ${PROJECT_SOURCE_DIR}
                 ${CMAKE_BINARY_DIR} ${VELMORA_WEB_BUILD} ${CMAKE_CURRENT_BINARY_DIR}/web-serve)
set_tests_properties(web.serve PROPERTIES TIMEOUT 600 RESOURCE_LOCK velmora_web_site)
if(VELMORA_CHROMIUM)
  set_tests_properties(web.serve PROPERTIES ENVIRONMENT "VELMORA_CHROMIUM=${VELMORA_CHROMIUM}")
endif()
