# Runs the program in a folder without kubix.dat and with a short one: it must end promptly with a
# failure status and say why, naming the file (the reader's own tests cover pipes and devices).
cmake_policy(SET CMP0007 NEW)
file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}")
foreach(case IN ITEMS "|kubix.dat: cannot be opened" "1,2,3|kubix.dat.*ends after 3 fields")
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 content)
    list(GET case 1 expected)
    if(content)
        file(WRITE "${WORKDIR}/kubix.dat" "${content}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen "${PROGRAM}" WORKING_DIRECTORY "${WORKDIR}"
        TIMEOUT 5 RESULT_VARIABLE status ERROR_VARIABLE err)
    if(status EQUAL 0 OR NOT status MATCHES "^[0-9]+$" OR NOT err MATCHES "${expected}")
        message(FATAL_ERROR "expected a failure status and '${expected}', got '${status}'\n${err}")
    endif()
endforeach()
