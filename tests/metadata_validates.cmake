# AppStream's validator, pedantic, on the metadata as installed (FILE), or on a tree of installed
# files (TREE), as lintian validates a package. Every issue it reports fails, but one: from
# AppStream 1.0 on it asks for a home page, and the game has none. A validator or a file that is
# missing fails too, and so does a failure without a named issue or a run without a verdict.
if(NOT EXISTS "${APPSTREAMCLI}" OR NOT EXISTS "${FILE}${TREE}")
    message(FATAL_ERROR "cannot validate: no appstreamcli at '${APPSTREAMCLI}' or nothing at '${FILE}${TREE}'")
endif()
set(command validate)
if(TREE)
    set(command validate-tree)
endif()
execute_process(COMMAND ${APPSTREAMCLI} ${command} --no-net --pedantic ${FILE}${TREE}
    OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
message("${out}")
string(REGEX REPLACE "(^|\n) *W: [^\n]*: url-homepage-missing(\n|$)" "\n" rest "${out}")
string(REGEX MATCHALL "(^|\n) *[EWIP]: [^\n]*" others "${rest}")
if(others OR NOT out MATCHES "Validation (was successful|failed)" OR (NOT status EQUAL 0 AND rest STREQUAL out))
    message(FATAL_ERROR "the validator reports:${others} (status ${status})")
endif()
