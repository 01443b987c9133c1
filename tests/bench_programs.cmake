# The bench programs: a short climb through a change of window and a hop, its family played as kept
# members, writes a table the game loads; --each 0 refuses children that some opponent finds worse;
# each run below ends with its status and says what it must (a refusal names the bad argument and
# shows the usage, and writes nothing).
file(MAKE_DIRECTORY "${WORKDIR}")
file(REMOVE "${WORKDIR}/climb.dat")
# With a margin that takes any child, --each 0 still refuses those some opponent finds worse.
foreach(each IN ITEMS -1 0)
    execute_process(COMMAND "${CLIMB}" "${DATA}" --out "${WORKDIR}/each.dat" --steps 20 --games 30 --window 10
        --margin -3 --each ${each} --select-games 10 --threads 1 --train "forklevel,greedy" --members 3
        --select "heuristics" --seed 7 --steer 0.5 ERROR_VARIABLE err)
    string(REGEX MATCH "kept ([0-9]+)" found "${err}")
    set(kept${each} "${CMAKE_MATCH_1}")
endforeach()
if(NOT "${kept0}" LESS "${kept-1}")
    message(FATAL_ERROR "climb --each 0 kept ${kept0} children, without it ${kept-1}")
endif()
foreach(case IN ITEMS
        "0|CLIMB|${DATA};--out;${WORKDIR}/climb.dat;--steps;4;--games;10;--window;2;--hop;1;--select-games;10;--threads;1;--train;forklevel,greedy;--members;2;--keep;2;--select;heuristics,forklevel#1-3|kick: .*window 1.*hop 2"
        "0|ARENA|check;${WORKDIR}/climb.dat|climb.dat: sound"
        "1|CLIMB|${DATA};--out;${WORKDIR}/no/such/never.dat;--steps;1;--games;2;--select-games;2;--threads;1|climb: cannot write .*never.dat"
        "2|ARENA|play;${DATA};--games;12x|--games takes a whole number.*usage:"
        "2|ARENA|timing;${DATA};--games;5|'--games' is not an option of timing.*usage:"
        "2|ARENA|play;${DATA};--opponents;forks,forklevel#9-3|bad member range: forklevel#9-3.*usage:"
        "2|ARENA|play;--seat;nobody;--games;1|unknown player 'nobody'.*usage:"
        "2|CLIMB|${DATA};--out;${WORKDIR}/never.dat;--train;forks;--select;forks|on both panels.*usage:"
        "2|CLIMB|${DATA};--out;${WORKDIR}/never.dat;--holes;1|unknown option '--holes'.*usage:"
        "0|ARENA|play;${DATA};--games;1;--threads;1;--opponents;searchers#4-5|searchers#4 .*searchers#5 "
        "0|ARENA|play;--seat;alphabeta:2;--games;20;--threads;1;--opponents;random|random . user . 20 . 100.0 .*random . computer . 20 . 100.0 "
        "0|ARENA|replies;${DATA};--games;2;--opponents;random|\nrandom: 114 0.0 141 0.0 411 0.0\n"
        "0|ARENA|holes;--seat;threats:2;--family;forklevel;--members;2;--games;1;--threads;1|forklevel#2 .*worst member"
        "0|ARENA|--help|^usage:"
        "0|CLIMB|--help|^usage:")
    string(REPLACE "|" ";" parts "${case}")
    list(POP_FRONT parts expected program)
    list(POP_BACK parts said)
    execute_process(COMMAND "${${program}}" ${parts} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL expected OR NOT "${out}${err}" MATCHES "${said}" OR EXISTS "${WORKDIR}/never.dat")
        message(FATAL_ERROR "${program} ${parts}: expected status ${expected} and '${said}', got ${status}\n${out}${err}")
    endif()
endforeach()
