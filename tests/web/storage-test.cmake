# The browser's keeping of the saves (storage-test.mjs), its own case beside the browser
# test: the same site build and the same checks for what it needs, named in one line.
add_test(NAME web.storage
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/run-browser-test.sh ${PROJECT_SOURCE_DIR}
                 ${CMAKE_BINARY_DIR} ${VELMORA_WEB_BUILD} ${CMAKE_CURRENT_BINARY_DIR}/web/storage
                 chromium)
set_tests_properties(web.storage PROPERTIES TIMEOUT 900 RESOURCE_LOCK velmora_web_site
                     ENVIRONMENT "VELMORA_WEB_TEST=storage-test.mjs;VELMORA_CHROMIUM=${VELMORA_CHROMIUM}")
