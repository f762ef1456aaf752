# The program's help: our own pages, laid into the program folder as "Help" with the
# pictures the build draws (icon, tool-bar buttons, windows) and, when the asset set
# has made them, its contact sheets.
set(TARNELO_HELP_SOURCE ${CMAKE_CURRENT_LIST_DIR})
set(TARNELO_HELP_DIR ${TARNELO_PROGRAM_DIR}/Help)
if(NOT DEFINED TARNELO_ASSET_SHEETS)
  set(TARNELO_ASSET_SHEETS ${CMAKE_BINARY_DIR}/asset-sheets)
endif()

add_executable(tarnelo_helpshots ${TARNELO_HELP_SOURCE}/shots/HelpShots.cpp)
target_link_libraries(tarnelo_helpshots PRIVATE tarnelo_core)

set(TARNELO_HELP_SHOTS ${CMAKE_CURRENT_BINARY_DIR}/help-shots)
set(TARNELO_HELP_SHOTS_STAMP ${CMAKE_CURRENT_BINARY_DIR}/help-shots.stamp)
add_custom_command(
  OUTPUT ${TARNELO_HELP_SHOTS_STAMP}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:tarnelo_helpshots> ${TARNELO_HELP_SHOTS}
  COMMAND ${CMAKE_COMMAND} -E touch ${TARNELO_HELP_SHOTS_STAMP}
  DEPENDS tarnelo_helpshots
  COMMENT "Drawing the pictures of the help"
  VERBATIM)

# Runs on every build (it is cheap): the contact sheets may appear or change meanwhile.
add_custom_target(tarnelo_help ALL
  COMMAND ${CMAKE_COMMAND} -DSRC=${TARNELO_HELP_SOURCE} -DDST=${TARNELO_HELP_DIR}
          -DSHOTS=${TARNELO_HELP_SHOTS} -DSHEETS=${TARNELO_ASSET_SHEETS}
          -DLINKS=${CMAKE_SOURCE_DIR}/core/HelpLinks.h -P ${TARNELO_HELP_SOURCE}/layout.cmake
  DEPENDS ${TARNELO_HELP_SHOTS_STAMP}
  COMMENT "Laying out the help"
  VERBATIM)
if(TARGET tarnelo_asset_set)
  add_dependencies(tarnelo_help tarnelo_asset_set)
endif()
if(TARGET tarnelo_assets)
  add_dependencies(tarnelo_assets tarnelo_help)
endif()
