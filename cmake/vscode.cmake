# vscode.cmake: the VS Code extension for stage files (editors/vscode/), bundled by
# esbuild and packed by vsce into build/vornak-stage-VERSION.vsix, offline, with the
# packages of editors/vscode/package-lock.json (the set-up's web step installs them).
# Only `make dist` builds it (the target vscode-extension), so that the default build
# needs no npm packages.
set(VORNAK_EXTENSION_DIR ${CMAKE_SOURCE_DIR}/editors/vscode)
set(VORNAK_EXTENSION_STAGE ${CMAKE_BINARY_DIR}/vscode-extension)
set(VORNAK_VSIX ${CMAKE_BINARY_DIR}/vornak-stage-${PROJECT_VERSION}.vsix)
set(extension_tools ${VORNAK_EXTENSION_DIR}/node_modules/.bin)
file(GLOB extension_sources CONFIGURE_DEPENDS ${VORNAK_EXTENSION_DIR}/src/*.js ${VORNAK_EXTENSION_DIR}/syntaxes/*.json)
add_custom_command(OUTPUT ${VORNAK_VSIX}
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${VORNAK_EXTENSION_DIR} -DSTAGE=${VORNAK_EXTENSION_STAGE}
    -DVERSION=${PROJECT_VERSION} -P ${CMAKE_SOURCE_DIR}/cmake/vscodeStage.cmake
  COMMAND ${extension_tools}/esbuild ${VORNAK_EXTENSION_DIR}/src/extension.js --bundle --platform=node --format=cjs
    --external:vscode --minify --outfile=${VORNAK_EXTENSION_STAGE}/dist/extension.js --log-level=warning
  COMMAND ${CMAKE_COMMAND} -E chdir ${VORNAK_EXTENSION_STAGE} ${extension_tools}/vsce package --no-dependencies
    --skip-license --allow-missing-repository --out ${VORNAK_VSIX}
  DEPENDS ${extension_sources} ${VORNAK_EXTENSION_DIR}/package.json ${VORNAK_EXTENSION_DIR}/package-lock.json
    ${VORNAK_EXTENSION_DIR}/language-configuration.json ${VORNAK_EXTENSION_DIR}/README.md
    ${CMAKE_SOURCE_DIR}/cmake/vscodeStage.cmake
  COMMENT "Packing the VS Code extension (esbuild, vsce)"
  VERBATIM)
add_custom_target(vscode-extension DEPENDS ${VORNAK_VSIX})
