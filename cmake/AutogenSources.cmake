# Under Ninja a target's AUTOMOC step runs again only when a file it read last time changes
# (its depfile: the sources, their includes and the folder's list files) or the moc tool does.
# A header or source that a CONFIGURE_DEPENDS glob has just picked up is none of them, so the
# step was skipped and the link failed with "undefined reference to vtable" until the
# *_autogen folder was deleted. (AUTOGEN_TARGET_DEPENDS does not help there: its files only
# order the step.) The target's source list is written to a file that the folder includes,
# which makes it one of the list files; it is rewritten only when the list changes, so the
# step reruns exactly when a source comes or goes.
function(tarnelo_autogen_follows_sources target)
  get_target_property(sources ${target} SOURCES)
  list(SORT sources)
  list(TRANSFORM sources PREPEND "# ")
  list(JOIN sources "\n" text)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}_sources.cmake)
  file(CONFIGURE OUTPUT ${list_file} CONTENT "# Sources of ${target} (written by the build)\n${text}\n" @ONLY)
  include(${list_file})
endfunction()
