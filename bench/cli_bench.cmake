# zqtrain-cli dump of a 100,000-train file beside a plain read of the same file.
add_executable(cli_bench ${CMAKE_CURRENT_LIST_DIR}/CliBench.cpp)
target_link_libraries(cli_bench PRIVATE zq_cli benchmark::benchmark)
target_compile_definitions(cli_bench PRIVATE ZQ_CLI_PATH="$<TARGET_FILE:zqtrain-cli>")
add_dependencies(cli_bench zqtrain-cli)

# The same trains as a file, for timing the tool from the shell (cli_hyperfine.sh).
add_executable(cli_bench_file ${CMAKE_CURRENT_LIST_DIR}/CliBenchFile.cpp)
target_link_libraries(cli_bench_file PRIVATE zq_formats)
