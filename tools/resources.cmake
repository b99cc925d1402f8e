# resources.cmake: writes the game's run-time assets into resources/: the images and
# sounds that vornak-assets draws, and the font copied from a Debian font package.
set(RESOURCES_DIR ${CMAKE_SOURCE_DIR}/resources)
set(GENERATED_ASSETS
  playerIdle.png playerLeft.png playerRight.png playerShot.png playerShot2.png
  enemyIdle.png enemyShot.png stageBackground.png
  shoot.wav graze.wav select.wav dead.wav damage.wav)
list(TRANSFORM GENERATED_ASSETS PREPEND ${RESOURCES_DIR}/)

find_file(VORNAK_FONT DejaVuSansMono-Bold.ttf
  PATHS /usr/share/fonts/truetype/dejavu /usr/share/fonts/TTF /usr/share/fonts/dejavu
  REQUIRED)

add_custom_command(OUTPUT ${GENERATED_ASSETS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${RESOURCES_DIR}
  COMMAND vornak-assets ${RESOURCES_DIR}
  DEPENDS vornak-assets
  COMMENT "Drawing and synthesising the game's assets")
add_custom_command(OUTPUT ${RESOURCES_DIR}/MagicDecimal.ttf
  COMMAND ${CMAKE_COMMAND} -E make_directory ${RESOURCES_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${VORNAK_FONT} ${RESOURCES_DIR}/MagicDecimal.ttf
  DEPENDS ${VORNAK_FONT})
add_custom_target(resources ALL DEPENDS ${GENERATED_ASSETS} ${RESOURCES_DIR}/MagicDecimal.ttf)
