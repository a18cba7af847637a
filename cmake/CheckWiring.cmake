# Fails when the running program leaves a role or a hook to its tests: a production class that
# derives from a Null* role class (with or without an access word, or through an alias of one), a
# Later hook of the windows lookup (ui/GameWindowsLookup.h) that no production code sets, a static or
# host hook (a std::function, an InlineFunction, a function pointer, or an alias of one that its file
# or a header it includes names) that tests/ may fill but no production code assigns, a role's setter
# (set_X / SetX taking an I* interface) that production never calls, or a member pointing at a role
# that production never assigns. Run as a test: cmake -DROOT=<source dir> -P CheckWiring.cmake
#
# Reads the sources as text: an assignment is "NAME =" after "::" (a static), after "." or "->" (a
# member, also a designated initialiser), or "NAME(" / "NAME{" opening a constructor's initialiser;
# a bare "NAME =" or call counts inside the member's own type (a .h and its .cpp), never the
# declaration's own default.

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
    voice/src/engine/Engine.h:start_connect
    # The pointer device, the desktop and the audio devices: the platform's own.
    ui/Mouse.h:set_Device app/GameController.h:set_Desktop voice/src/audio/AudioDevices.h:set_audio_devices)
# Members filled by aggregate initialisation, which the reading below does not see.
set(aggregate_members game/managers/JournalManager.h:handler snapshot/VesmarSnapshotViews.cpp:change
    core/InlineFunction.h:invoke core/InlineFunction.h:destroy base/data/EOFileManager.cpp:create
    game/RenderLists.h:Function game/managers/MacroManagerRun.cpp:run)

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
set(calls "")
set(own_calls "")
set(hooks "")
set(role_setters "")
set(role_pointers "")

set(id "[A-Za-z_][A-Za-z0-9_]*")
set(space "[ \t\r\n]")
# A role is an interface type: I followed by a capital.
set(role_type "(${id}::)*I[A-Z][A-Za-z0-9_]*")

# The innermost class or struct open at the offset of the text (closed bodies before it are dropped).
function(vesmar_owner_before text offset out)
    string(SUBSTRING "${text}" 0 ${offset} before)
    set(previous "")
    while(NOT previous STREQUAL before)
        set(previous "${before}")
        string(REGEX REPLACE "{[^{}]*}" "" before "${before}")
    endwhile()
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

# The line of an offset of the text.
function(vesmar_line_at text offset out)
    string(SUBSTRING "${text}" 0 ${offset} before)
    string(REGEX MATCHALL "\n" breaks "${before}")
    list(LENGTH breaks count)
    math(EXPR count "${count} + 1")
    set(${out} ${count} PARENT_SCOPE)
endfunction()

# First reading: the texts, the names each file gives a function type (a member's type may come
# from a header it includes), and the names of Null* classes anywhere in the program.
set(null_aliases "")
set(index 0)
foreach(source IN LISTS sources)
    file(READ "${ROOT}/${source}" text)
    # Brackets would make list entries of the matches below; they play no part in what is read.
    string(REPLACE "[" "(" text "${text}")
    string(REPLACE "]" ")" text "${text}")
    string(REPLACE ";" "`" text "${text}")
    # Line comments (not an address's "://").
    string(REGEX REPLACE "([^:])//[^\n]*" "\\1" text "${text}")
    set(text_${index} "${text}")
    set(index_of_${source} ${index})
    set(aliases_${index} "")

    string(REGEX MATCHALL "using${space}+${id}${space}*=${space}*(std::function<|(${id}::)*InlineFunction<|[^`=]*\\(${space}*\\*${space}*\\))"
                          found "${text}")
    string(REGEX MATCHALL "typedef[^`(]*\\(${space}*\\*${space}*${id}${space}*\\)" typedefs "${text}")
    foreach(alias IN LISTS found)
        string(REGEX REPLACE "^using${space}+(${id}).*" "\\1" alias "${alias}")
        list(APPEND aliases_${index} "${alias}")
    endforeach()
    foreach(alias IN LISTS typedefs)
        string(REGEX REPLACE ".*\\(${space}*\\*${space}*(${id})${space}*\\)$" "\\1" alias "${alias}")
        list(APPEND aliases_${index} "${alias}")
    endforeach()
    string(REGEX MATCHALL "using${space}+${id}${space}*=${space}*(${id}::)*Null[A-Z][A-Za-z0-9_]*${space}*[`<]" found
                          "${text}")
    string(REGEX MATCHALL "typedef${space}+(${id}::)*Null[A-Z][A-Za-z0-9_]*${space}+${id}${space}*`" typedefs "${text}")
    foreach(alias IN LISTS found)
        string(REGEX REPLACE "^using${space}+(${id})${space}*=${space}*(${id}::)*(Null${id}).*" "\\1|\\3" alias "${alias}")
        list(APPEND null_aliases "${alias}")
    endforeach()
    foreach(alias IN LISTS typedefs)
        string(REGEX REPLACE "^typedef${space}+(${id}::)*(Null${id})${space}+(${id}).*" "\\3|\\2" alias "${alias}")
        list(APPEND null_aliases "${alias}")
    endforeach()
    math(EXPR index "${index} + 1")
endforeach()
list(REMOVE_DUPLICATES null_aliases)
set(null_alias_names "")
foreach(alias IN LISTS null_aliases)
    string(REGEX REPLACE "\\|.*" "" name "${alias}")
    list(APPEND null_alias_names "${name}")
endforeach()

set(index 0)
foreach(source IN LISTS sources)
    set(text "${text_${index}}")
    math(EXPR index "${index} + 1")
    string(REGEX REPLACE "\\.[^./]+$" "" stem "${source}")
    set(header FALSE)
    if(source MATCHES "\\.h$")
        set(header TRUE)
    endif()
    # The function types it may name: its own, its header's and those of the headers it includes.
    math(EXPR own "${index} - 1")
    set(function_aliases ${aliases_${own}})
    string(REGEX MATCHALL "#include \"[^\"]+\"" includes "${text}")
    list(APPEND includes "#include \"${stem}.h\"")
    foreach(include IN LISTS includes)
        string(REGEX REPLACE "#include \"([^\"]+)\"" "\\1" include "${include}")
        if(DEFINED index_of_${include})
            list(APPEND function_aliases ${aliases_${index_of_${include}}})
        endif()
    endforeach()

    # A production class deriving from a Null* class, with or without an access word, or through an
    # alias of one (a Null* class itself may take others).
    string(REGEX MATCHALL "(class|struct)${space}+${id}(${space}+final)?${space}*:[^:][^{`]*[{]" heads "${text}")
    foreach(head IN LISTS heads)
        if(NOT head MATCHES "^(class|struct)${space}+(${id})(${space}+final)?${space}*:(.*)[{]$")
            continue()
        endif()
        set(name "${CMAKE_MATCH_2}")
        set(base_text "${CMAKE_MATCH_4}")
        if(name MATCHES "^Null")
            continue()
        endif()
        # Template arguments are not bases.
        string(REGEX REPLACE "<[^<>]*>" "" base_text "${base_text}")
        string(REGEX REPLACE "<[^<>]*>" "" base_text "${base_text}")
        string(REPLACE "," ";" bases "${base_text}")
        foreach(base IN LISTS bases)
            string(REGEX REPLACE "(public|protected|private|virtual)${space}+" "" base "${base}")
            string(STRIP "${base}" base)
            string(REGEX REPLACE ".*::" "" base "${base}")
            if(base MATCHES "^Null[A-Z]")
                string(APPEND failures "${source}: ${name} derives from ${base}\n")
            elseif(base IN_LIST null_alias_names)
                list(FIND null_alias_names "${base}" at)
                list(GET null_aliases ${at} alias)
                string(REGEX REPLACE ".*\\|" "" target "${alias}")
                string(APPEND failures "${source}: ${name} derives from ${target} through the alias ${base}\n")
            endif()
        endforeach()
    endforeach()

    # What production code assigns.
    string(REGEX MATCHALL "(\\.|->)${id}[ \t]*=[^=]" found "${text}")
    string(REGEX MATCHALL "[:,]${space}*${id}[ \t]*[({]" inits "${text}")
    list(APPEND found ${inits})
    foreach(hit IN LISTS found)
        string(REGEX REPLACE "^[^A-Za-z_]*(${id}).*" "\\1" hit "${hit}")
        list(APPEND member_sets "${hit}")
    endforeach()
    # A bare assignment counts for the members of its own type (a .h and its .cpp), and for locals;
    # a declaration's own initialiser is not one.
    string(REGEX REPLACE "\n[ \t]*(static${space}+|inline${space}+|constexpr${space}+|const${space}+|mutable${space}+)*${id}(::${id})*(<[^`=]*>)?[ \t*&]+(const${space}+)?${id}[ \t]*=[^=]"
                         "\n" stripped "${text}")
    string(REGEX MATCHALL "[^A-Za-z0-9_.>:]${id}[ \t]*=[^=]" found "${stripped}")
    foreach(hit IN LISTS found)
        string(REGEX REPLACE "^[^A-Za-z_]*(${id}).*" "\\1" hit "${hit}")
        list(APPEND own_sets "${stem}:${hit}")
    endforeach()
    string(REGEX MATCHALL "::${id}[ \t]*=[^=]" found "${text}")
    foreach(hit IN LISTS found)
        string(REGEX REPLACE "^::(${id}).*" "\\1" hit "${hit}")
        list(APPEND static_sets "${hit}")
    endforeach()
    string(REGEX MATCHALL "(hooks|later|Later)(\\.|->)${id}[ \t]*=[^=]" found "${text}")
    foreach(hit IN LISTS found)
        string(REGEX REPLACE "^[A-Za-z]+(\\.|->)(${id}).*" "\\2" hit "${hit}")
        list(APPEND later_sets "${hit}")
    endforeach()

    # What production code calls: on an object anywhere, bare inside its own type.
    string(REGEX MATCHALL "((\\.|->)|([`{}(,=!&|?]|return)${space}*${id}::)(set_|Set)${id}[ \t]*\\(" found "${text}")
    foreach(hit IN LISTS found)
        string(REGEX REPLACE "^.*((set_|Set)${id}).*" "\\1" hit "${hit}")
        list(APPEND calls "${hit}")
    endforeach()
    string(REGEX MATCHALL "([`{}(),=!&|?]|[^:]:|return|else)${space}*(set_|Set)${id}[ \t]*\\(" found "${text}")
    foreach(hit IN LISTS found)
        string(REGEX REPLACE "^.*((set_|Set)${id}).*" "\\1" hit "${hit}")
        list(APPEND own_calls "${stem}:${hit}")
    endforeach()

    # The hooks it declares: members of a function type (std::function, the inline function, a
    # function pointer, or an alias of one), with or without a default.
    set(initialiser "")
    if(header)
        set(initialiser "([ \t]*=[^`()]*|{[^}`]*})?")
    endif()
    string(REGEX MATCHALL "\n[ \t]*(static[ \t]+)?(inline[ \t]+)?(const[ \t]+)?${id}(::${id})*(<[^`{}]*>)?[ \t\r\n]+${id}${initialiser}[ \t]*({})?`"
                          declarations "${text}")
    string(REGEX MATCHALL "\n[ \t]*(static[ \t]+)?${id}(::${id})*[ \t*&]*\\(\\*[ \t]*${id}\\)[ \t]*\\([^`{}]*\\)[ \t]*(noexcept)?${initialiser}`"
                          pointers "${text}")
    set(typed "")
    foreach(declaration IN LISTS declarations)
        string(REGEX REPLACE "^\n[ \t]*(static[ \t]+)?(inline[ \t]+)?(const[ \t]+)?" "" rest "${declaration}")
        string(REGEX REPLACE "([ \t]*=[^`]*|{[^}`]*})?[ \t]*({})?`$" "" rest "${rest}")
        string(REGEX MATCH "^[^<]*" type "${rest}")
        string(REGEX REPLACE "[ \t\r\n].*" "" type "${type}")
        string(REGEX REPLACE ".*::" "" type "${type}")
        if(rest MATCHES "^std::function<" OR type STREQUAL "InlineFunction" OR type IN_LIST function_aliases)
            list(APPEND typed "${declaration}")
        endif()
    endforeach()
    foreach(declaration IN LISTS typed pointers)
        if(declaration MATCHES "^\n[ \t]*return[ \t(]")
            continue()
        elseif(declaration MATCHES "\\(\\*[ \t]*(${id})\\)")
            set(name "${CMAKE_MATCH_1}")
        else()
            string(REGEX REPLACE "([ \t]*=[^`]*|{[^}`]*})?[ \t]*({})?`$" "" rest "${declaration}")
            string(REGEX MATCH "(${id})$" name "${rest}")
        endif()
        set(kind member)
        if(declaration MATCHES "^\n[ \t]*static[ \t]")
            set(kind static)
        endif()
        string(FIND "${text}" "${declaration}" at)
        vesmar_owner_before("${text}" ${at} owner)
        list(APPEND hooks "${kind}|${source}|${owner}|${name}")
    endforeach()

    if(header)
        # A role's setter, and a member pointing at a role.
        string(REGEX MATCHALL "[ \t*&](set_|Set)${id}[ \t]*\\([^()`]*${role_type}[ \t]*(const)?[ \t]*[*&>][^()`]*\\)"
                              found "${text}")
        foreach(hit IN LISTS found)
            string(REGEX REPLACE "^[ \t*&]((set_|Set)${id}).*" "\\1" name "${hit}")
            string(FIND "${text}" "${hit}" at)
            vesmar_line_at("${text}" ${at} line)
            list(APPEND role_setters "${source}|${line}|${name}")
        endforeach()
        string(REGEX MATCHALL "\n[ \t]*(const[ \t]+)?(${role_type}[ \t]*(const[ \t]*)?\\*|std::(unique|shared)_ptr<(const[ \t]+)?${role_type}>)[ \t]*(const[ \t]+)?${id}([ \t]*=[^`()]*|{[^}`]*})?`"
                              found "${text}")
        foreach(hit IN LISTS found)
            string(REGEX REPLACE "([ \t]*=[^`()]*|{[^}`]*})?`$" "" rest "${hit}")
            string(REGEX MATCH "(${id})$" name "${rest}")
            string(FIND "${text}" "${hit}" at)
            vesmar_owner_before("${text}" ${at} owner)
            if(owner)
                math(EXPR at "${at} + 1")
                vesmar_line_at("${text}" ${at} line)
                list(APPEND role_pointers "${source}|${line}|${name}")
            endif()
        endforeach()
    endif()
endforeach()

list(REMOVE_DUPLICATES member_sets)
list(REMOVE_DUPLICATES static_sets)
list(REMOVE_DUPLICATES later_sets)
list(REMOVE_DUPLICATES own_sets)
list(REMOVE_DUPLICATES calls)
list(REMOVE_DUPLICATES own_calls)
list(REMOVE_DUPLICATES hooks)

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
    if(source MATCHES "ui/GameWindowsLookup.h$" AND owner STREQUAL "Hooks")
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

foreach(setter IN LISTS role_setters)
    string(REPLACE "|" ";" parts "${setter}")
    list(GET parts 0 source)
    list(GET parts 1 line)
    list(GET parts 2 name)
    string(REGEX REPLACE "\\.[^./]+$" "" stem "${source}")
    if("${source}:${name}" IN_LIST plain_seams OR name IN_LIST calls OR "${stem}:${name}" IN_LIST own_calls)
        continue()
    endif()
    string(APPEND failures "${source}:${line}: ${name} sets a role that the program never calls it for\n")
endforeach()

foreach(pointer IN LISTS role_pointers)
    string(REPLACE "|" ";" parts "${pointer}")
    list(GET parts 0 source)
    list(GET parts 1 line)
    list(GET parts 2 name)
    string(REGEX REPLACE "\\.[^./]+$" "" stem "${source}")
    if("${source}:${name}" IN_LIST plain_seams OR "${source}:${name}" IN_LIST aggregate_members
       OR name IN_LIST member_sets OR "${stem}:${name}" IN_LIST own_sets)
        continue()
    endif()
    string(APPEND failures "${source}:${line}: ${name} points at a role that the program never assigns\n")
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
list(LENGTH role_setters setter_count)
list(LENGTH role_pointers pointer_count)
message(STATUS "The program fills every role, ${setter_count} role setters, ${pointer_count} role pointers and all ${hook_count} hooks in ${count} files")
