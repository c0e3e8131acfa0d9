# Runs one fuzz target for SECONDS on a fresh corpus grown from its seeds; fails on any finding.
#   cmake -DFUZZER=<program> -DDIR=<its folder> -DSECONDS=<s> -DMAX_LEN=<bytes> -P runfuzzer.cmake
set(corpus ${DIR}/corpus)
file(REMOVE_RECURSE ${corpus} ${DIR}/summary.txt)
file(MAKE_DIRECTORY ${corpus})
get_filename_component(name ${FUZZER} NAME)
set(log ${DIR}/fuzz.log)
execute_process(
  COMMAND ${FUZZER} -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048 -max_len=${MAX_LEN}
          -print_final_stats=1 -artifact_prefix=${DIR}/ ${corpus} ${DIR}/seeds
  WORKING_DIRECTORY ${DIR}
  RESULT_VARIABLE result
  OUTPUT_FILE ${log}
  ERROR_FILE ${log})
file(READ ${log} output)
string(REGEX MATCH "stat::number_of_executed_units: *([0-9]+)" _ "${output}")
set(runs "${CMAKE_MATCH_1}")
if(NOT result EQUAL 0 OR runs STREQUAL "")
  message("${output}")
  message(FATAL_ERROR "${name} found a fault (exit ${result}); the input is kept in ${DIR}, the log in ${log}")
endif()
file(GLOB kept ${corpus}/*)
list(LENGTH kept kept)
set(summary "${name}: ${runs} inputs in ${SECONDS} s, corpus ${kept} files")
file(WRITE ${DIR}/summary.txt "${summary}\n")
message("${summary}")
