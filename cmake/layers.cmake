# The layers of the code: each is a library made of one folder (the console is the part of
# platform/ that knows the terminal), and each may use only the layers listed after its name,
# below it. docs/layers.md draws the same table; check.layers_doc keeps the two alike.
#
# The compiler enforces it: a target sees the source tree only through a view of its own
# (build/layers/TARGET), where every header of a layer it may use forwards to the real one and
# every other header is an #error naming the layer. A cross-layer include fails where it is
# written, with the reason, rather than at link time as an undefined reference.

#         layer         folder (headers)                               may use
set(DALVI_LAYER_TABLE
  "platform    | platform/                 | -"
  "console     | platform/ (console*, terminal*, key_decoder*) | platform"
  "verbs       | dalvimo/verbs/            | platform"
  "engine      | dalvimo/engine/           | verbs platform"
  "forms       | dalvimo/forms/            | engine verbs platform"
  "screens     | dalvimo/screens/          | engine verbs console platform"
  "dalvishow   | dalvishow/                | screens engine verbs console platform"
  "dalvidata   | tools/dalvidata/          | forms engine verbs platform"
  "dalviexport | tools/dalviexport/        | engine verbs platform"
  "pdf         | tools/pdf/                | -"
  "dalvi       | tools/dalvi/              | engine verbs pdf platform"
  "testsupport | tests/support/            | console platform")

set(DALVI_LAYERS)
foreach(row IN LISTS DALVI_LAYER_TABLE)
  string(REPLACE "|" ";" cells "${row}")
  list(GET cells 0 name)
  list(GET cells 2 uses)
  string(STRIP "${name}" name)
  string(STRIP "${uses}" uses)
  string(REPLACE " " ";" uses "${uses}")
  list(REMOVE_ITEM uses "-" "")
  list(APPEND DALVI_LAYERS ${name})
  set(DALVI_LAYER_USES_${name} ${uses})
endforeach()

file(GLOB DALVI_CONSOLE_HEADERS CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
  ${CMAKE_SOURCE_DIR}/platform/console*.h ${CMAKE_SOURCE_DIR}/platform/terminal*.h
  ${CMAKE_SOURCE_DIR}/platform/key_decoder*.h)
file(GLOB DALVI_PLATFORM_HEADERS CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
  ${CMAKE_SOURCE_DIR}/platform/*.h)
list(REMOVE_ITEM DALVI_PLATFORM_HEADERS ${DALVI_CONSOLE_HEADERS})
set(DALVI_HEADERS_platform ${DALVI_PLATFORM_HEADERS})
set(DALVI_HEADERS_console ${DALVI_CONSOLE_HEADERS})
foreach(pair verbs:dalvimo/verbs engine:dalvimo/engine forms:dalvimo/forms
             screens:dalvimo/screens dalvishow:dalvishow dalvidata:tools/dalvidata
             dalviexport:tools/dalviexport pdf:tools/pdf dalvi:tools/dalvi
             testsupport:tests/support)
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 name)
  list(GET pair 1 dir)
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${dir}/*.h)
  set(DALVI_HEADERS_${name} ${headers})
endforeach()

# Gives `target` of `layer` its view of the tree: its own layer and those it may use.
function(dalvi_layer target layer)
  if(NOT layer IN_LIST DALVI_LAYERS)
    message(FATAL_ERROR "${target}: no layer named ${layer}")
  endif()
  set(allowed ${layer} ${DALVI_LAYER_USES_${layer}})
  set(view ${CMAKE_BINARY_DIR}/layers/${target})
  foreach(l IN LISTS DALVI_LAYERS)
    foreach(h IN LISTS DALVI_HEADERS_${l})
      if(l IN_LIST allowed)
        set(text "#include \"${CMAKE_SOURCE_DIR}/${h}\"\n")
      else()
        set(text "#error \"${h} is in the layer '${l}', which the layer '${layer}' may not use (docs/layers.md)\"\n")
      endif()
      file(CONFIGURE OUTPUT ${view}/${h} CONTENT "${text}")
    endforeach()
  endforeach()
  target_include_directories(${target} PRIVATE ${view})
  set_property(TARGET ${target} PROPERTY DALVI_LAYER ${layer})
endfunction()

# The table as docs/layers.md writes it, one line a layer, for check.layers_doc.
set(DALVI_LAYER_DOC "")
foreach(row IN LISTS DALVI_LAYER_TABLE)
  string(REPLACE "|" ";" cells "${row}")
  list(GET cells 0 name)
  list(GET cells 1 folder)
  list(GET cells 2 uses)
  string(STRIP "${name}" name)
  string(STRIP "${folder}" folder)
  string(STRIP "${uses}" uses)
  string(APPEND DALVI_LAYER_DOC "| ${name} | ${folder} | ${uses} |\n")
endforeach()
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/layers/table.md CONTENT "${DALVI_LAYER_DOC}")
