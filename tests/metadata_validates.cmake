# AppStream's validator, pedantic, on the metadata as installed: any issue fails, but the one the
# game answers with a lintian override (it has no home page; newer validators ask for one).
execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --pedantic ${FILE} OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("${out}")
string(REGEX REPLACE "(^|\n)W: [^\n]*: url-homepage-missing" "" rest "${out}")
if(rest MATCHES "(^|\n)[EWIP]: ")
    message(FATAL_ERROR "the validator reports issues")
endif()
