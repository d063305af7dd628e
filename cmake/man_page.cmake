# Writes the manual page of vesmira-calc from its own --help and --version
# (help2man), with the examples and references of INCLUDE, so the page lists
# the commands, their fields and the exit statuses as the program has them.
# The paragraph of --help that begins "Exit status:" becomes the section
# EXIT STATUS. Run as: cmake -DHELP2MAN=... -DPROGRAM=... -DINCLUDE=...
# -DOUTPUT=... -P man_page.cmake
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 ASAN_OPTIONS=detect_leaks=0
            ${HELP2MAN} --no-info --locale=C.UTF-8 --include=${INCLUDE}
            "--name=Chinese individual income tax calculators (rules of 2008)"
            --output=${OUTPUT}.tmp ${PROGRAM}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "help2man could not write ${OUTPUT} from ${PROGRAM} --help")
endif()
file(READ ${OUTPUT}.tmp page)
string(REPLACE "\n.PP\nExit status: " "\n.SH \"EXIT STATUS\"\nExit status: " page "${page}")
file(WRITE ${OUTPUT} "${page}")
file(REMOVE ${OUTPUT}.tmp)
