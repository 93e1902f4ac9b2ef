# Writes index.html and form.css into FOLDER from the form's table, at build time: the caption,
# the playfield and the style sheet as formpage (GENERATOR, run by RUNNER: node) prints them,
# the caption and the playfield put into the page (TEMPLATE) where it names them.
foreach(part caption playfield css)
    execute_process(COMMAND ${RUNNER} ${GENERATOR} ${part} OUTPUT_VARIABLE ${part}
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "formpage ${part}: ${status}")
    endif()
endforeach()
string(STRIP "${caption}" ZROUT_CAPTION)
string(STRIP "${playfield}" ZROUT_PLAYFIELD)
configure_file(${TEMPLATE} ${FOLDER}/index.html @ONLY)
file(WRITE ${FOLDER}/form.css "/* The form's places, sizes, fonts and colours, written from its table. */\n${css}")
