# One short fuzz run: the harness fed RUNS inputs grown from the seeds (a fixed random
# seed, so a run repeats), new inputs kept in a fresh folder under WORK, a finding's input
# saved there too (crash-*, leak-*, ...):
#   cmake -DHARNESS=<fuzz_x> -DRUNS=<n> -DSEEDS=<seed folder> -DWORK=<folder> -P RunShort.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/grown ${SEEDS})
execute_process(COMMAND ${HARNESS} -runs=${RUNS} -seed=1 -max_len=65536 -timeout=30
                        -artifact_prefix=${WORK}/ -print_final_stats=1 ${WORK}/grown ${SEEDS}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${HARNESS}: a finding (exit ${rc}); its input is in ${WORK}")
endif()
file(REMOVE_RECURSE ${WORK}/grown)
