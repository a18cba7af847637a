# Fails when the running program leaves a role or a hook to its tests: a production class that
# derives from a Null* role class, a Later hook of the windows lookup (ui/GameWindowsLookup.h) that no
# production code sets, or a static or host hook (a std::function member, or one of a type its file
# names) that tests/ may fill but no production code assigns. Run as a test:
# cmake -DROOT=<source dir> -P CheckWiring.cmake
#
# Reads the sources as text: an assignment is "NAME =" after "::" (a static), after "." or "->" (a
# member, also a designated initialiser), or "NAME(" / "NAME{" opening a constructor's initialiser.

cmake_policy(SET CMP0057 NEW)
cmake_policy(SET CMP0007 NEW)

if(NOT ROOT)
    message(FATAL_ERROR "ROOT is not set")
endif()

set(production_folders
    core platform base config network render game ui scenes gumps login features assistant packets
    snapshot app voice)

# Plain seams that stay (file:name): empty, each runs the program's own default (a clock, a random
# source, an output sink, a platform call), so no feature is dead without a test.
set(plain_seams
    # The start-up's argument side effects and the run's controller factory, observers and message box.
    app/Bootstrap.h:OpenPacketLog app/Bootstrap.h:SetLastCharacterName app/Client.h:RunGame
    app/Client.h:ShowMessageBox app/Client.h:Started app/Client.h:Stopped
    # The window's state, the display scale and the local time: the framework's own.
    app/GameController.h:ActiveSource app/GameController.h:DisplayScaleSource
    app/GameController.h:LocalTimeSource
    # The framework's exit event, which the program meets through OnExiting.
    platform/Game.h:Exiting
    # The system cursor maker: the platform's colour cursors.
    ui/GameCursor.h:SystemCursor
    # What the world effects counted: the current game scene's.
    snapshot/VesmarSnapshot.h:CountersSource
    # Clocks and random sources.
    assistant/VesmarAssistant.h:wallClock game/GameActions.h:WarMusicDraw gumps/OptionsGump.h:RandomHue
    # Output sinks: the message manager, the system browser.
    game/GameActions.h:MessageSink login/LoginFooter.h:Opener
    # The voice engine's command handling without a room client.
    voice/src/engine/Engine.h:start_connect)
# Members filled by aggregate initialisation, which the reading below does not see.
set(aggregate_members game/managers/JournalManager.h:handler snapshot/VesmarSnapshotViews.cpp:change)

set(sources "")
foreach(folder IN LISTS production_folders)
    file(GLOB_RECURSE found RELATIVE "${ROOT}" "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
    list(APPEND sources ${found})
endforeach()

set(failures "")
set(member_sets "")
set(static_sets "")
set(later_sets "")
set(own_sets "")
set(hooks "")

# The innermost class or struct named before the offset of the text.
function(vesmar_owner_before text offset out)
    string(SUBSTRING "${text}" 0 ${offset} before)
    string(REGEX MATCHALL "(class|struct)[ \t\r\n]+[A-Za-z_][A-Za-z0-9_]*[ \t\r\n]*(final[ \t\r\n]*)?[:{]" heads
                         "${before}")
    set(owner "")
    foreach(head IN LISTS heads)
        if(head MATCHES "(class|struct)[ \t\r\n]+([A-Za-z_][A-Za-z0-9_]*)")
            set(owner "${CMAKE_MATCH_2}")
        endif()
    endforeach()
    set(${out} "${owner}" PARENT_SCOPE)
endfunction()

foreach(source IN LISTS sources)
    file(READ "${ROOT}/${source}" text)
    # Brackets would make list entries of the matches below; they play no part in what is read.
    string(REPLACE "[" "(" text "${text}")
    string(REPLACE "]" ")" text "${text}")
    string(REPLACE ";" "`" text "${text}")

    # A production class deriving from a Null* class (a Null* class itself may take others).
    string(REGEX MATCHALL "(class|struct)[ \t\r\n]+[A-Za-z_][A-Za-z0-9_]*([ \t\r\n]+final)?[ \t\r\n]*:[^:][^{`]*[{]"
                          heads "${text}")
    foreach(head IN LISTS heads)
        if(head MATCHES "^(class|struct)[ \t\r\n]+([A-Za-z_][A-Za-z0-9_]*)")
            set(name "${CMAKE_MATCH_2}")
            if(NOT name MATCHES "^Null")
                string(REGEX MATCHALL "(public|protected|private|virtual)[ \t\r\n]+([A-Za-z_]+::)*Null[A-Z][A-Za-z0-9_]*"
                                      bases "${head}")
                foreach(base IN LISTS bases)
                    string(REGEX REPLACE ".*[ \t\r\n:]" "" base "${base}")
                    string(APPEND failures "${source}: ${name} derives from ${base}\n")
                endforeach()
            endif()
        endif()
    endforeach()

    # What production code assigns.
    string(REGEX MATCHALL "(\\.|->)[A-Za-z_][A-Za-z0-9_]*[ \t]*=[^=]" found "${text}")
    string(REGEX MATCHALL "[:,][ \t\r\n]*[A-Za-z_][A-Za-z0-9_]*[ \t]*[({]" inits "${text}")
    list(APPEND found ${inits})
    foreach(hit IN LISTS found)
        string(REGEX REPLACE "^[^A-Za-z_]*([A-Za-z_][A-Za-z0-9_]*).*" "\\1" hit "${hit}")
        list(APPEND member_sets "${hit}")
    endforeach()
    # A bare assignment counts for the members of its own type (a .h and its .cpp), and for locals.
    string(REGEX REPLACE "\\.[^./]+$" "" stem "${source}")
    string(REGEX MATCHALL "[^A-Za-z0-9_.>:][A-Za-z_][A-Za-z0-9_]*[ \t]*=[^=]" found "${text}")
    foreach(hit IN LISTS found)
        string(REGEX REPLACE "^[^A-Za-z_]*([A-Za-z_][A-Za-z0-9_]*).*" "\\1" hit "${hit}")
        list(APPEND own_sets "${stem}:${hit}")
    endforeach()
    string(REGEX MATCHALL "::[A-Za-z_][A-Za-z0-9_]*[ \t]*=[^=]" found "${text}")
    foreach(hit IN LISTS found)
        string(REGEX REPLACE "^::([A-Za-z_][A-Za-z0-9_]*).*" "\\1" hit "${hit}")
        list(APPEND static_sets "${hit}")
    endforeach()
    string(REGEX MATCHALL "(hooks|later|Later)(\\.|->)[A-Za-z_][A-Za-z0-9_]*[ \t]*=[^=]" found "${text}")
    foreach(hit IN LISTS found)
        string(REGEX REPLACE "^[A-Za-z]+(\\.|->)([A-Za-z_][A-Za-z0-9_]*).*" "\\2" hit "${hit}")
        list(APPEND later_sets "${hit}")
    endforeach()

    # The hooks it declares: std::function members and members of a function type its file names.
    string(REGEX MATCHALL "using[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]*=[ \t\r\n]*std::function<" aliases "${text}")
    set(types "std::function<[^`{}]*>")
    foreach(alias IN LISTS aliases)
        string(REGEX REPLACE "using[ \t]+([A-Za-z_][A-Za-z0-9_]*).*" "\\1" alias "${alias}")
        string(APPEND types "|${alias}")
    endforeach()
    string(REGEX MATCHALL "\n[ \t]*(static[ \t]+)?(inline[ \t]+)?(${types})[ \t\r\n]+[A-Za-z_][A-Za-z0-9_]*[A-Za-z0-9][ \t]*({})?`"
                          declarations "${text}")
    foreach(declaration IN LISTS declarations)
        string(REGEX MATCH "([A-Za-z_][A-Za-z0-9_]*)[ \t]*({})?`$" tail "${declaration}")
        set(name "${CMAKE_MATCH_1}")
        set(kind member)
        if(declaration MATCHES "^\n[ \t]*static[ \t]")
            set(kind static)
        endif()
        string(FIND "${text}" "${declaration}" at)
        vesmar_owner_before("${text}" ${at} owner)
        list(APPEND hooks "${kind}|${source}|${owner}|${name}")
    endforeach()
endforeach()

list(REMOVE_DUPLICATES member_sets)
list(REMOVE_DUPLICATES static_sets)
list(REMOVE_DUPLICATES later_sets)
list(REMOVE_DUPLICATES own_sets)

foreach(hook IN LISTS hooks)
    string(REPLACE "|" ";" parts "${hook}")
    list(GET parts 0 kind)
    list(GET parts 1 source)
    list(GET parts 2 owner)
    list(GET parts 3 name)
    string(REGEX REPLACE "\\.[^./]+$" "" stem "${source}")
    if("${source}:${name}" IN_LIST plain_seams OR "${source}:${name}" IN_LIST aggregate_members
       OR "${stem}:${name}" IN_LIST own_sets)
        continue()
    endif()
    if(source STREQUAL "ui/GameWindowsLookup.h" AND owner STREQUAL "Hooks")
        if(NOT name IN_LIST later_sets)
            string(APPEND failures "${source}: Later.${name} is never set by the program\n")
        endif()
    elseif(kind STREQUAL "static")
        if(NOT name IN_LIST static_sets)
            string(APPEND failures "${source}: ${owner}::${name} is a static hook the program never sets\n")
        endif()
    elseif(NOT name IN_LIST member_sets)
        string(APPEND failures "${source}: ${owner}::${name} is a hook the program never fills\n")
    endif()
endforeach()

if(failures)
    # Line by line: a fatal message would wrap them.
    string(REGEX REPLACE "\n$" "" failures "${failures}")
    string(REPLACE "\n" ";" lines "${failures}")
    list(LENGTH lines failed)
    foreach(line IN LISTS lines)
        message("${line}")
    endforeach()
    message(FATAL_ERROR "${failed} roles and hooks the program leaves to its tests")
endif()
list(LENGTH sources count)
list(LENGTH hooks hook_count)
message(STATUS "The program fills every role and all ${hook_count} hooks in ${count} files")
