# cores.sh, sourced: builds and test runs take every core of the machine, unless the
# user has set CMake's own CMAKE_BUILD_PARALLEL_LEVEL or CTEST_PARALLEL_LEVEL.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}
