# add_calvorin_benchmark(<name> DEPENDS <libraries>) for each bench/<name>.cpp
add_calvorin_benchmark(runtime DEPENDS Calvorin::platform)
