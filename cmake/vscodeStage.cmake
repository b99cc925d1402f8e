# vscodeStage.cmake: the files of the VS Code extension that ship, copied from
# SOURCE (editors/vscode/) into STAGE, with the game's VERSION in the manifest, so
# that the .vsix holds what its manifest's "files" names and nothing of the
# extension's sources or packages.
#   cmake -DSOURCE=... -DSTAGE=... -DVERSION=... -P vscodeStage.cmake
file(REMOVE_RECURSE ${STAGE})
file(READ ${SOURCE}/package.json manifest)
string(JSON manifest SET "${manifest}" version "\"${VERSION}\"")
file(WRITE ${STAGE}/package.json "${manifest}\n")
string(JSON count LENGTH "${manifest}" files)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  string(JSON shipped GET "${manifest}" files ${index})
  # The bundle is written into the stage by esbuild afterwards.
  if(NOT shipped MATCHES "^dist/")
    get_filename_component(folder ${STAGE}/${shipped} DIRECTORY)
    file(COPY ${SOURCE}/${shipped} DESTINATION ${folder})
  endif()
endforeach()
