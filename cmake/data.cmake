# Data is source: the text files under data/ are compiled into the code-page-437 files the
# programs read, by dalvidata, at build time. A bad source fails the build with file and line.

set(DALVI_VERB_FILES a b c ch d e f g h i j l ll m n o p q r s t u v y z)
set(VERB_OUTPUTS)
foreach(letter ${DALVI_VERB_FILES})
  list(APPEND VERB_OUTPUTS ${RUN_DIR}/verbs-${letter}.dta)
endforeach()
# The second participles (past2= in the sources), beside the verb files.
list(APPEND VERB_OUTPUTS ${RUN_DIR}/participles.dta)
# Every source under data/verbs, the family folders included (docs/verb-data.md).
file(GLOB_RECURSE VERB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/verbs/*.txt)
list(REMOVE_ITEM VERB_SOURCES ${CMAKE_SOURCE_DIR}/data/verbs/frequency.txt)
add_custom_command(OUTPUT ${VERB_OUTPUTS}
  COMMAND dalvidata verbs --out ${RUN_DIR} ${VERB_SOURCES}
  DEPENDS dalvidata ${VERB_SOURCES}
  COMMENT "Compiling the verb files")

# Every source in data/tables is one of the engine's data files; dalvidata knows the rows each
# holds and rejects a source the engine does not read.
set(TABLE_OUTPUTS)
file(GLOB TABLE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/tables/*.txt)
foreach(src ${TABLE_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  set(out ${RUN_DIR}/${name}.dta)
  add_custom_command(OUTPUT ${out}
    COMMAND dalvidata table --out ${out} ${src}
    DEPENDS dalvidata ${src}
    COMMENT "Compiling ${name}.dta")
  list(APPEND TABLE_OUTPUTS ${out})
endforeach()

set(SCREEN_OUTPUTS)
foreach(name verbs2.scr verbs2.cfg)
  set(src ${CMAKE_SOURCE_DIR}/data/screens/${name}.txt)
  set(out ${RUN_DIR}/${name})
  add_custom_command(OUTPUT ${out}
    COMMAND dalvidata screen --out ${out} ${src}
    DEPENDS dalvidata ${src}
    COMMENT "Compiling ${name}")
  list(APPEND SCREEN_OUTPUTS ${out})
endforeach()

# The verbs by rank, one source for the lookup index (ties go to the more common verb) and for
# dalvi quiz --common (frequency.dta).
set(FREQUENCY_SOURCE ${CMAKE_SOURCE_DIR}/data/verbs/frequency.txt)
set(FREQUENCY_OUTPUT ${RUN_DIR}/frequency.dta)
add_custom_command(OUTPUT ${FREQUENCY_OUTPUT}
  COMMAND dalvidata frequency --out ${FREQUENCY_OUTPUT} ${FREQUENCY_SOURCE}
  DEPENDS dalvidata ${FREQUENCY_SOURCE}
  COMMENT "Compiling frequency.dta")

# The lookup index: every form of every verb, conjugated by the engine from the files above, so
# that a failed search finds a typed form's verb without conjugating the database.
set(INDEX_OUTPUT ${RUN_DIR}/lookup.idx)
add_custom_command(OUTPUT ${INDEX_OUTPUT}
  COMMAND dalvidata index --out ${INDEX_OUTPUT} ${FREQUENCY_SOURCE}
  WORKING_DIRECTORY ${RUN_DIR}
  DEPENDS dalvidata ${VERB_OUTPUTS} ${TABLE_OUTPUTS} ${FREQUENCY_SOURCE}
  COMMENT "Indexing the verb forms")

add_custom_target(data ALL DEPENDS ${VERB_OUTPUTS} ${TABLE_OUTPUTS} ${SCREEN_OUTPUTS}
  ${FREQUENCY_OUTPUT} ${INDEX_OUTPUT})
