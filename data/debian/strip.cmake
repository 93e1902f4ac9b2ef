# Run by CPack on the staged files before it packs them: strips the program as Debian's own
# tools do, which also drops the compiler's .comment section that a plain strip leaves.
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/games/zrout"
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/zrout")
foreach(program IN LISTS programs)
    execute_process(COMMAND strip --remove-section=.comment --remove-section=.note
                            --strip-unneeded ${program}
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
