# Header check (`cmake --build <build> --target header_check`): each public
# header of a library compiled alone, in a translation unit of its own that
# includes it twice. A header that leans on an include its users happen to
# make before it, or that lacks its include guard, fails here instead of in
# someone else's source. Each unit sees what a user of the library sees: its
# public include folders, definitions and options, and those of its public
# libraries. Object files only: nothing is linked, and `all` leaves it out.

# nimbra_header_check(): called once, after every folder is added, when each
# library's public include folders are known. The headers are those listed to
# nimbra_library (it records them in NIMBRA_HEADERS) that lie in one of them.
function(nimbra_header_check)
  add_custom_target(header_check)
  nimbra_all_targets(targets)
  foreach(lib IN LISTS targets)
    _nimbra_public_headers(${lib} units)
    if(NOT units)
      continue()
    endif()
    set(check header_check_${lib})
    add_library(${check} OBJECT EXCLUDE_FROM_ALL ${units})
    target_compile_options(${check} PRIVATE ${NIMBRA_WARNINGS})
    # Usage requirements read through generator expressions, not by
    # linking: a link would order the units after every target the
    # library depends on, and so build (and link) those first.
    foreach(p INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS)
      set_property(TARGET ${check} APPEND PROPERTY ${p} "$<TARGET_PROPERTY:${lib},INTERFACE_${p}>")
    endforeach()
    # Folders of outside packages stay system ones, as in a linked build,
    # so their own warnings do not count.
    _nimbra_imported_uses(${lib} imported)
    foreach(imp IN LISTS imported)
      target_include_directories(${check} SYSTEM PRIVATE
                                 "$<TARGET_PROPERTY:${imp},INTERFACE_INCLUDE_DIRECTORIES>")
    endforeach()
    add_dependencies(header_check ${check})
  endforeach()
endfunction()

# The imported targets that <lib> passes on to its users, through its public
# libraries too.
function(_nimbra_imported_uses lib out)
  set(found)
  set(seen)
  set(pending ${lib})
  while(pending)
    list(POP_FRONT pending t)
    if(t IN_LIST seen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(imported ${t} IMPORTED)
    if(imported)
      list(APPEND found ${t})
    endif()
    get_target_property(uses ${t} INTERFACE_LINK_LIBRARIES)
    if(uses)
      list(APPEND pending ${uses})
    endif()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Writes a unit for each public header of <lib> and returns their paths.
function(_nimbra_public_headers lib out)
  set(units)
  get_target_property(headers ${lib} NIMBRA_HEADERS)
  get_target_property(dirs ${lib} INTERFACE_INCLUDE_DIRECTORIES)
  if(NOT headers OR NOT dirs)
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  get_target_property(libdir ${lib} SOURCE_DIR)
  foreach(h IN LISTS headers)
    cmake_path(ABSOLUTE_PATH h BASE_DIRECTORY ${libdir} NORMALIZE OUTPUT_VARIABLE abs)
    set(rel)
    foreach(d IN LISTS dirs)
      if(d MATCHES "^\\$<")
        continue()
      endif()
      cmake_path(NORMAL_PATH d)
      cmake_path(IS_PREFIX d ${abs} NORMALIZE inside)
      if(inside)
        cmake_path(RELATIVE_PATH abs BASE_DIRECTORY ${d} OUTPUT_VARIABLE rel)
        break()
      endif()
    endforeach()
    if(NOT rel)
      continue()
    endif()
    # The unit names the header as its users do, so it reads the same in
    # every clone and the compiler cache serves them all.
    set(unit ${CMAKE_BINARY_DIR}/header_check/${lib}/${rel}.cpp)
    file(CONFIGURE OUTPUT ${unit}
         CONTENT "// Written by the build: ${rel} alone, twice.\n#include <${rel}>\n#include <${rel}>\n")
    list(APPEND units ${unit})
  endforeach()
  set(${out} ${units} PARENT_SCOPE)
endfunction()
