# Lays out the seed corpora of the short fuzz runs (the test fuzz.corpus):
#   cmake -DSEEDS=<fuzz_seeds> -DPYTHON=<python3> -DSCRIPT=<make_corpus.py> -DPROGRAM=<program folder>
#         -DDATA=<data> -DHANDMADE=<fuzz/corpus> -DOUT=<folder> -P MakeCorpus.cmake
set(written ${OUT}-written)
file(REMOVE_RECURSE ${written})
execute_process(COMMAND ${SEEDS} ${written} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "fuzz_seeds failed (${rc})")
endif()
execute_process(COMMAND ${PYTHON} ${SCRIPT} --program ${PROGRAM} --data ${DATA}
                        --seeds ${HANDMADE} --seeds ${written} --out ${OUT}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "make_corpus.py failed (${rc})")
endif()
