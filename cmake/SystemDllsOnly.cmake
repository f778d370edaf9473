# cmake -DOBJDUMP=... -DPROGRAMS="a.exe;b.dll" [-DMODULE=b.dll -DMODULE_EXPORTS=Name] -P SystemDllsOnly.cmake
# Fails unless each program (and the sound's DLL) imports only DLLs that every Windows has: no
# runtime of the compiler (libstdc++, libgcc, winpthread) and nothing of ours, so that the programs
# start on a bare system; and unless MODULE exports MODULE_EXPORTS and nothing else.
cmake_minimum_required(VERSION 3.25)
set(system_dlls
    advapi32 comctl32 comdlg32 dsound gdi32 kernel32 msimg32 msvcrt oleacc ole32 oleaut32 shell32
    shlwapi user32 uxtheme winmm)
foreach(program IN LISTS PROGRAMS)
    execute_process(COMMAND ${OBJDUMP} -p ${program} OUTPUT_VARIABLE dump RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${program}: ${OBJDUMP} failed")
    endif()
    string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
    set(names)
    foreach(import IN LISTS imports)
        string(REGEX REPLACE "DLL Name: (.+)\\.[dD][lL][lL]" "\\1" name "${import}")
        string(TOLOWER "${name}" name)
        list(APPEND names ${name})
        if(NOT name IN_LIST system_dlls)
            message(FATAL_ERROR "${program} needs ${name}.dll, which Windows does not bring")
        endif()
    endforeach()
    list(JOIN names ", " names)
    message(STATUS "${program}: ${names}")
endforeach()

if(MODULE)
    execute_process(COMMAND ${OBJDUMP} -p ${MODULE} OUTPUT_VARIABLE dump RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${MODULE}: ${OBJDUMP} failed")
    endif()
    # The rows of the export table: "[   0] Name" under "[Ordinal/Name Pointer] Table".
    string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table[^\n]*\n(([ \t]+\\[[ 0-9]+\\][^\n]*\n)*)"
           table "${dump}")
    string(REGEX MATCHALL "\\][ \t]+[^ \t\n]+" rows "${CMAKE_MATCH_1}")
    set(exported)
    foreach(row IN LISTS rows)
        string(REGEX REPLACE "^\\][ \t]+" "" name "${row}")
        list(APPEND exported ${name})
    endforeach()
    if(NOT exported STREQUAL MODULE_EXPORTS)
        message(FATAL_ERROR "${MODULE} exports \"${exported}\", not \"${MODULE_EXPORTS}\" alone")
    endif()
    message(STATUS "${MODULE} exports ${exported}")
endif()
