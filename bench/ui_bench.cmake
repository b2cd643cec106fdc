# Speed of the editor window: load, showTrain and typing (Google Benchmark), and start-up beside
# a minimal Qt dialog (startup_bench.py runs the two programs below in turn).
find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(ui_bench ${CMAKE_CURRENT_LIST_DIR}/UiBench.cpp)
target_link_libraries(ui_bench PRIVATE zq_app benchmark::benchmark Qt6::Test)

add_executable(startup_editor ${CMAKE_CURRENT_LIST_DIR}/StartupEditor.cpp)
target_link_libraries(startup_editor PRIVATE zq_app)
add_executable(startup_minimal_dialog ${CMAKE_CURRENT_LIST_DIR}/StartupMinimalDialog.cpp)
target_link_libraries(startup_minimal_dialog PRIVATE zq_app)

# The overview of trains on 100,000 trains: open, sort, filter.
add_executable(overview_bench ${CMAKE_CURRENT_LIST_DIR}/OverviewBench.cpp)
target_link_libraries(overview_bench PRIVATE zq_app benchmark::benchmark Qt6::Test)
