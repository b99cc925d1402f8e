# ccache.cmake: every compilation goes through ccache where it is installed, so that a
# rebuild reuses what was compiled before. Paths in the source tree are taken relative
# to it and the working folder is left out of the key, so that two clones share the
# cache. A launcher the user set is kept.
find_program(VORNAK_CCACHE ccache)
if(VORNAK_CCACHE)
  set(vornak_launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${VORNAK_CCACHE})
  foreach(lang C CXX)
    if(NOT CMAKE_${lang}_COMPILER_LAUNCHER)
      set(CMAKE_${lang}_COMPILER_LAUNCHER ${vornak_launcher})
    endif()
  endforeach()
endif()
