# add_calvorin_benchmark(<name> DEPENDS <libraries>) for each bench/<name>.cpp
add_calvorin_benchmark(runtime DEPENDS Calvorin::platform)
add_calvorin_benchmark(positions DEPENDS Calvorin::engine)
target_compile_definitions(bench_positions PRIVATE CALVORIN_BENCH_PROGRAM_DIR="${CALVORIN_PROGRAM_DIR}")
add_calvorin_benchmark(houses DEPENDS Calvorin::engine)
