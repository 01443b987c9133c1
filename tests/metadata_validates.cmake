# AppStream's validator on the metadata as built (FILE) or on a tree of installed files (TREE), read
# from its YAML report, whose tags and severities read the same in every language.
#   FILE: the build's check. Errors and warnings fail; pedantic hints and information are left to
#         the package check, so that a newer validator's hints cannot stop a build.
#   TREE: the package check, pedantic, as lintian validates a package: any issue fails.
# Either way one issue passes: from AppStream 1.0 on the validator asks for a home page, which the
# game does not have. A validator or a file that is missing fails, and so does a failure that names
# no issue, or a report the check cannot read.
if(NOT EXISTS "${APPSTREAMCLI}" OR NOT EXISTS "${FILE}${TREE}")
    message(FATAL_ERROR "cannot validate: no appstreamcli at '${APPSTREAMCLI}' or nothing at '${FILE}${TREE}'")
endif()
set(command validate)
set(failing "error|warning")
if(TREE)
    set(command validate-tree --pedantic)
    set(failing "[a-z]+")
endif()
execute_process(COMMAND ${APPSTREAMCLI} ${command} --no-net --format yaml ${FILE}${TREE}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
message("${out}${err}")
string(REGEX MATCHALL "\n- tag: [^\n]+\n  severity: [a-z]+" issues "\n${out}")
string(REGEX MATCHALL "\n- tag: " named "\n${out}")
list(LENGTH issues count)
list(LENGTH named expected)
if(NOT count EQUAL expected)
    message(FATAL_ERROR "the validator's report names ${expected} issues, of which the check reads ${count}")
endif()
list(FILTER issues EXCLUDE REGEX "tag: url-homepage-missing\n")
list(FILTER issues INCLUDE REGEX "severity: (${failing})$")
if(issues OR (NOT status EQUAL 0 AND expected EQUAL 0))
    string(REGEX REPLACE "\n- tag: ([^\n]+)\n  severity: ([a-z]+)" " \\1 (\\2)" issues "${issues}")
    message(FATAL_ERROR "the validator reports:${issues} (status ${status})")
endif()
