# Runs the program in a folder without kubix.dat and with a short one: it must end promptly with a
# failure status and say why, naming the file (the reader's own tests cover pipes and devices).
# Only a missing file earns the hint of where the installed levels' tables are.
cmake_policy(SET CMP0007 NEW)
file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}")
set(hint "tables are in ${DATA_DIR} \\(hard, the default\\), ${DATA_DIR}/easy and ${DATA_DIR}/medium.*env -C ${DATA_DIR}/easy ")
foreach(case IN ITEMS "|kubix.dat: cannot be opened[^\n]*\n[^\n]*${hint}" "1,2,3|kubix.dat.*ends after 3 fields")
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 content)
    list(GET case 1 expected)
    if(content)
        file(WRITE "${WORKDIR}/kubix.dat" "${content}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen "${PROGRAM}" WORKING_DIRECTORY "${WORKDIR}"
        TIMEOUT 5 RESULT_VARIABLE status ERROR_VARIABLE err)
    if(status EQUAL 0 OR NOT status MATCHES "^[0-9]+$" OR NOT err MATCHES "${expected}" OR (content AND err MATCHES "tables are in"))
        message(FATAL_ERROR "expected a failure status and '${expected}', got '${status}'\n${err}")
    endif()
endforeach()
