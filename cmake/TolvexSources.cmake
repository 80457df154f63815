# Sources are collected by folder, so that adding a file needs no edit here:
# everything under src/gui/ is a Qt form or a form helper and goes to the GUI
# library, everything else under src/ (but main.cpp) is headless core.
function(tolvex_collect_sources root out_core out_gui)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS "${root}/*.cpp" "${root}/*.h")
  set(core "")
  set(gui "")
  foreach(f IN LISTS all)
    file(RELATIVE_PATH rel "${root}" "${f}")
    if(rel STREQUAL "main.cpp")
      continue()
    elseif(rel MATCHES "^gui/")
      # Form headers are listed too, so that moc sees their Q_OBJECT classes.
      list(APPEND gui "${f}")
    elseif(rel MATCHES "\\.cpp$")
      list(APPEND core "${f}")
    endif()
  endforeach()
  set(${out_core} "${core}" PARENT_SCOPE)
  set(${out_gui} "${gui}" PARENT_SCOPE)
endfunction()
