# JUCE is compiled once, into one static library that the program, the
# plug-in and every test executable link. Only this library links the
# juce::juce_* module targets; consumers get its definitions and include
# directories re-exported, so the module sources never compile twice.

if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    # Debian's package refuses a 32-bit consumer in its version check, though
    # the module sources are the same on every architecture.
    file(GLOB _echolith_juce_config "/usr/lib/*/cmake/JUCE-7*/JUCEConfig.cmake")
    list(GET _echolith_juce_config 0 _echolith_juce_config)
    include(${_echolith_juce_config})
else()
    find_package(JUCE CONFIG REQUIRED)
endif()

add_library(echolith_juce STATIC)

# Only the modules our code uses, and what they need: every module listed
# compiles once in each build tree, used or not.
target_link_libraries(echolith_juce
    PRIVATE
        juce::juce_core
        juce::juce_events
        juce::juce_data_structures
        juce::juce_graphics
        juce::juce_gui_basics
        juce::juce_gui_extra
        juce::juce_audio_basics
        juce::juce_audio_formats
        juce::juce_audio_devices
        juce::juce_audio_processors
        juce::juce_audio_utils
        # The editor's renderer choice attaches an OpenGL context.
        juce::juce_opengl
        # Debian's JUCE decodes PNG and JPEG with the system libraries, which
        # JUCE's helpers link only into plug-in and app targets.
        juce::pkgconfig_JUCE_IMG_LINUX_DEPS)

target_compile_definitions(echolith_juce
    PUBLIC
        JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
        JUCE_USE_FLAC=0
        JUCE_USE_OGGVORBIS=0
        JUCE_USE_MP3AUDIOFORMAT=0
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_ALSA=1
        JUCE_JACK=1
        JUCE_MODAL_LOOPS_PERMITTED=1
        JUCE_STRICT_REFCOUNTEDPOINTER=1)

target_include_directories(echolith_juce SYSTEM
    INTERFACE $<TARGET_PROPERTY:echolith_juce,INCLUDE_DIRECTORIES>)
target_compile_definitions(echolith_juce
    INTERFACE $<TARGET_PROPERTY:echolith_juce,COMPILE_DEFINITIONS>)

set_target_properties(echolith_juce PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)

include(EcholithApplyPatch)

# Changes to JUCE, each a patch applied at configure time to a copy of one
# module in the build tree; the system's modules are never touched. A copy
# is rewritten only when its text changes, so nothing rebuilds at every
# configuration, and a JUCE the patch no longer fits exactly, to the line,
# stops the configuration.
#
# echolith_patched_juce_module(<module> <patch>...) copies the module to
# ${CMAKE_BINARY_DIR}/juce-patched/<module> with the patches applied in turn
# to the files they name (their paths are relative to the module).
function(echolith_patched_juce_module module)
    set(copy ${CMAKE_BINARY_DIR}/juce-patched/${module})
    set(work ${CMAKE_BINARY_DIR}/juce-patched/work/${module})
    set(files)
    foreach(patch IN LISTS ARGN)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${patch})
        file(STRINGS ${patch} targets REGEX "^[+][+][+] b/")
        foreach(target IN LISTS targets)
            string(REGEX REPLACE "^[+][+][+] b/([^\t\r]*).*$" "\\1" target "${target}")
            list(APPEND files ${target})
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES files)

    # A file no patch changes any more is written back from the system's
    # module as a new file: file(COPY) would give it the system file's old
    # time, older than the object built from the patched text, which would
    # then never be rebuilt.
    set(record ${CMAKE_BINARY_DIR}/juce-patched/${module}.patched-files)
    set(unpatched)
    if(EXISTS ${record})
        file(STRINGS ${record} unpatched)
        list(REMOVE_ITEM unpatched ${files})
    endif()

    set(excluded)
    foreach(file IN LISTS files unpatched)
        get_filename_component(name ${file} NAME)
        list(APPEND excluded PATTERN ${name} EXCLUDE)
    endforeach()
    file(COPY ${JUCE_MODULES_DIR}/${module}/ DESTINATION ${copy} ${excluded})
    foreach(file IN LISTS unpatched)
        configure_file(${JUCE_MODULES_DIR}/${module}/${file} ${copy}/${file} COPYONLY)
    endforeach()
    file(REMOVE_RECURSE ${work})
    foreach(file IN LISTS files)
        get_filename_component(folder ${file} DIRECTORY)
        file(COPY ${JUCE_MODULES_DIR}/${module}/${file} DESTINATION ${work}/${folder})
    endforeach()
    foreach(patch IN LISTS ARGN)
        echolith_apply_patch(${patch} ${work})
    endforeach()
    foreach(file IN LISTS files)
        configure_file(${work}/${file} ${copy}/${file} COPYONLY)
    endforeach()
    string(REPLACE ";" "\n" listed "${files}")
    file(WRITE ${record} "${listed}\n")
endfunction()

# JUCE 7's Linux plug-in message thread polls its queue with a 1 ms sleep,
# about 800 wake-ups a second in a host that only has the plug-in loaded.
# The plug-in compiles the wrapper from a copy of the plug-in client module
# whose loop blocks until a message, an X event or the exit request comes
# (product/CMakeLists.txt).
# The wrapper resized the editor's window when the host set the editor's
# scale, also after the host had destroyed its window and the editor's with
# it, an X error that ends a host keeping Xlib's default error handler. The
# patched wrapper asks the window's peer whether the window went first.
echolith_patched_juce_module(juce_audio_plugin_client
    ${CMAKE_CURRENT_LIST_DIR}/juce-patches/linux-message-thread.patch
    ${CMAKE_CURRENT_LIST_DIR}/juce-patches/linux-vst-destroyed-window.patch)
set(ECHOLITH_PLUGIN_CLIENT_DIR ${CMAKE_BINARY_DIR}/juce-patched/juce_audio_plugin_client)

# Every Linux window of JUCE 7 runs a frame timer at the display's rate (or
# 100 Hz) for as long as it exists, painting or not: a still window woke
# the process a hundred times a second, and a minimised one as often. The
# patched windowing code stops the timer once nothing is left to paint and
# starts it at the next repaint, or for a new vblank listener, which gets
# its callbacks at once (the listener is added through a patched header).
# A Linux window sends JUCE's idea of its bounds to the X server again when
# it makes a new image to paint into, which it does after three seconds
# without painting: bounds that a window manager had changed meanwhile,
# before JUCE read the events that tell of it, undid the change (leaving
# full screen, for one). The patched window does so only for its first
# image, which JUCE's comment says it is for.
# JUCE looks the window manager's atoms up only if they exist, and then
# names windows' properties with them unchecked: on a display without a
# window manager that is None, a BadAtom error, and Xlib's default error
# handler, which a host may well keep, ends the host. The patched windowing
# code makes the atoms of the close and focus protocols, so that a window
# manager started later asks the window to close rather than killing its
# client, and leaves out the other properties it cannot name.
# JUCE's key handling switched the whole process to the user's locale around
# each key's text lookup, so that every other thread of a host wrote its
# numbers in the user's format meanwhile. The patched handling leaves the
# locale alone and takes any character beyond ASCII from the key's symbol,
# but none with Control, as Xlib gives none in a UTF-8 locale.
# A window's image in shared memory that JUCE dropped soon after making it
# (an editor closed at once) could be removed before the X server had
# attached it, a BadAccess error. The patched image waits for the server to
# detach it before removing it.
# A tooltip or menu window drawn at another scale than the desktop's (a
# zoomed editor's) measured the screen in its own units against the
# desktop's: tips were placed against an area scaled the other way, and a
# menu's margin to the screen's edges grew with its scale. The patched
# windows measure both in one unit, the tip's own and the screen's pixels.
# A tree view made its content 50 pixels wider than its widest row, so rows
# that all fit still showed a horizontal scrollbar, over the last row. The
# patched tree adds the room only when a row reaches past the visible width.
# A text editor's Cut/Copy/Paste menu was aimed at no component and so drawn
# at 100 % in a zoomed editor; the patched editor aims it at itself and at
# the pointer, where it opened before.
# JUCE asked whether a window had the focus by walking up from the focused
# window, which may be another client's: a window manager's frame, where the
# focus falls back to when a dialog in it closes, and which the window
# manager destroys at once. Asked about after it went, it was a BadWindow
# error in the host's process. The patched question walks down the window's
# own tree.
# The X server destroys a window with the window it lies in: a host may
# destroy its window, and the editor's with it, before it closes the editor.
# JUCE went on painting the window, asking for its state and the focus, and,
# as the editor closed, reading its hints and destroying it, each an X error
# that ends a host keeping Xlib's default handler. The patched window looks
# for its DestroyNotify before each request and makes none once it came; one
# inside another client's window has each paint done by the server before
# the paint returns, so that none is on its way when the host destroys its
# window right after an idle call. The OpenGL context and the plug-in
# wrapper ask the peer whether its window went through two functions of it.
# The module's one translation unit compiles from the copy in place of the
# system's.
echolith_patched_juce_module(juce_gui_basics
    ${CMAKE_CURRENT_LIST_DIR}/juce-patches/linux-idle-frames.patch
    ${CMAKE_CURRENT_LIST_DIR}/juce-patches/linux-first-image-bounds.patch
    ${CMAKE_CURRENT_LIST_DIR}/juce-patches/linux-window-manager-atoms.patch
    ${CMAKE_CURRENT_LIST_DIR}/juce-patches/linux-key-text-locale.patch
    ${CMAKE_CURRENT_LIST_DIR}/juce-patches/linux-shared-image-release.patch
    ${CMAKE_CURRENT_LIST_DIR}/juce-patches/scaled-tooltip-area.patch
    ${CMAKE_CURRENT_LIST_DIR}/juce-patches/scaled-menu-margin.patch
    ${CMAKE_CURRENT_LIST_DIR}/juce-patches/tree-rows-that-fit.patch
    ${CMAKE_CURRENT_LIST_DIR}/juce-patches/text-editor-menu-scale.patch
    ${CMAKE_CURRENT_LIST_DIR}/juce-patches/linux-focus-own-tree.patch
    ${CMAKE_CURRENT_LIST_DIR}/juce-patches/linux-destroyed-window.patch)
set_source_files_properties(${JUCE_MODULES_DIR}/juce_gui_basics/juce_gui_basics.cpp PROPERTIES HEADER_FILE_ONLY ON)
target_sources(echolith_juce PRIVATE ${CMAKE_BINARY_DIR}/juce-patched/juce_gui_basics/juce_gui_basics.cpp)

# An OpenGL context draws into a window of its own inside the component's,
# which the X server destroys with a host's window, and JUCE's render thread
# drew its frames whenever it liked, the buffer swap after letting the
# message thread go: a host destroying its window right after a call into
# the plug-in, or before closing the editor, met a request about the destroyed
# window (the frame's, or the context made current to close), an X error.
# In another client's window the patched context draws a component frame
# only with the message thread locked, which in a plug-in is during a call of
# the host's, and has the server do its requests before letting go; it asks
# the peer whether the window went first, and once it has, makes no request
# about it and is made current on an unmapped window of its own to close.
# The module's one translation unit compiles from the copy in place of the
# system's.
echolith_patched_juce_module(juce_opengl
    ${CMAKE_CURRENT_LIST_DIR}/juce-patches/linux-opengl-destroyed-window.patch)
set_source_files_properties(${JUCE_MODULES_DIR}/juce_opengl/juce_opengl.cpp PROPERTIES HEADER_FILE_ONLY ON)
target_sources(echolith_juce PRIVATE ${CMAKE_BINARY_DIR}/juce-patched/juce_opengl/juce_opengl.cpp)

# JUCE 7 on Linux opens every font file the system has the first time any
# FreeType face is made, the panel's embedded fonts included, which never
# need the system's list: some 220 M instructions, most of what opening the
# editor cost. The patched list is scanned when something first reads it (a
# lookup by name, the list of names or styles, the default fonts), once, from
# whichever thread, with every other reader waiting for the whole list. The
# module's one translation unit compiles from the copy in place of the
# system's.
echolith_patched_juce_module(juce_graphics
    ${CMAKE_CURRENT_LIST_DIR}/juce-patches/linux-lazy-font-scan.patch)
set_source_files_properties(${JUCE_MODULES_DIR}/juce_graphics/juce_graphics.cpp PROPERTIES HEADER_FILE_ONLY ON)
target_sources(echolith_juce PRIVATE ${CMAKE_BINARY_DIR}/juce-patched/juce_graphics/juce_graphics.cpp)

# JUCE 7's timer thread wakes at least every 100 ms, timers or none, to keep
# the approximate millisecond counter fresh: ten wake-ups a second in a
# process with nothing to do. The patched thread sleeps until the first timer
# is due, or while none runs until one starts (the patched counter reads the
# clock itself, below); a timer started during such a sleep is charged only
# the time since it started.
# JUCE's run loop reads the X connection only when its socket has data, but
# a request that waits for a reply (a paint's completion check, a property
# read) takes the events that came before the reply into Xlib's queue, where
# they waited for the next X event: on an idle desktop, for seconds. The
# patched loop lets a descriptor's owner tell it of input already read, and
# does not sleep while there is some (the standalone program tells it of
# Xlib's queue). The module's one translation unit compiles from the copy in
# place of the system's.
echolith_patched_juce_module(juce_events
    ${CMAKE_CURRENT_LIST_DIR}/juce-patches/linux-idle-timer-thread.patch
    ${CMAKE_CURRENT_LIST_DIR}/juce-patches/linux-buffered-input.patch)
set_source_files_properties(${JUCE_MODULES_DIR}/juce_events/juce_events.cpp PROPERTIES HEADER_FILE_ONLY ON)
target_sources(echolith_juce PRIVATE ${CMAKE_BINARY_DIR}/juce-patched/juce_events/juce_events.cpp)

# JUCE 7's wait on an event with a zero timeout, meant only to look whether
# the event is set, is a timed wait on a condition variable, which sleeps and
# wakes the thread even with its deadline passed: JUCE's timer thread looks
# so once for every timer message it posts, one context switch in three of
# an idle process's timer. The patched wait with a zero timeout only looks.
# JUCE's approximate millisecond counter, which it promises is never more than
# 100 ms behind, was the value some thread last read from the real counter,
# kept fresh by a timer thread that woke every 100 ms; the patched thread above
# sleeps while no timer is due. The patched counter reads the kernel's coarse
# monotonic clock, from memory the kernel maps into the process (no system
# call), and is never behind the last value of the real counter, which the
# patched real counter keeps in 64 bits: cut to 32, a value read before the
# counter last wrapped, weeks ago, seemed ahead of the clock. The module's one
# translation unit compiles from the copy in place of the system's.
echolith_patched_juce_module(juce_core
    ${CMAKE_CURRENT_LIST_DIR}/juce-patches/zero-timeout-wait.patch
    ${CMAKE_CURRENT_LIST_DIR}/juce-patches/linux-approximate-counter.patch)
set_source_files_properties(${JUCE_MODULES_DIR}/juce_core/juce_core.cpp PROPERTIES HEADER_FILE_ONLY ON)
target_sources(echolith_juce PRIVATE ${CMAKE_BINARY_DIR}/juce-patched/juce_core/juce_core.cpp)

# Every audio device answers juce::AudioDeviceTransport, a new base of
# juce::AudioIODevice whose queries say by default that there is no transport.
# JUCE's JACK device reads the server's transport in its process callback,
# before its audio callback, and answers them.
# What libjack tells a device on its own threads, which it may cancel at any
# instruction, reaches the message thread through a pipe: JUCE's device
# posted a message from there, under the message queue's lock.
# The device of a server that went away is closed and reported there, once
# the thread that told of the end has ended: JUCE's device closed itself on
# libjack's thread, which ended the program at times. Its type then lists
# nothing, until its owner scans again: JUCE's type scanned at once, and
# opened a client there, on the message thread, with no server.
# The device counts the channels it connected again when the server's graph
# changes order, as a busy server takes a connection into its graph cycles
# after it told of it.
# The process holds one JACK client at a time: the device type lists the
# ports through an open device's client rather than a second one of its own,
# as libjack 1.9 hangs at times closing one client of a process while another
# is told of it.
# What libjack told is read before a client opens or closes and before a
# scan, and the event loop is woken for it, as the emptied pipe no longer
# does.
# A program may use its JACK devices on a thread of its own, which then reads
# what libjack told in place of the event loop, so that no call that waits on
# the server runs on the message thread. The module's one translation unit compiles from the copy in place of the
# system's.
echolith_patched_juce_module(juce_audio_devices
    ${CMAKE_CURRENT_LIST_DIR}/juce-patches/audio-device-transport.patch
    ${CMAKE_CURRENT_LIST_DIR}/juce-patches/linux-jack-transport.patch
    ${CMAKE_CURRENT_LIST_DIR}/juce-patches/linux-jack-event-pipe.patch
    ${CMAKE_CURRENT_LIST_DIR}/juce-patches/linux-jack-server-gone.patch
    ${CMAKE_CURRENT_LIST_DIR}/juce-patches/linux-jack-graph-order.patch
    ${CMAKE_CURRENT_LIST_DIR}/juce-patches/linux-jack-scan-live-client.patch
    ${CMAKE_CURRENT_LIST_DIR}/juce-patches/linux-jack-drain-events.patch
    ${CMAKE_CURRENT_LIST_DIR}/juce-patches/linux-jack-device-thread.patch)
set_source_files_properties(${JUCE_MODULES_DIR}/juce_audio_devices/juce_audio_devices.cpp PROPERTIES HEADER_FILE_ONLY ON)
target_sources(echolith_juce PRIVATE ${CMAKE_BINARY_DIR}/juce-patched/juce_audio_devices/juce_audio_devices.cpp)
# JUCE names its JACK client after JucePlugin_Name, which this library is
# built without: the program would show in the JACK graph as "JUCEJack".
# Only the audio-devices module reads the name, so only it is told.
set_source_files_properties(${CMAKE_BINARY_DIR}/juce-patched/juce_audio_devices/juce_audio_devices.cpp
    PROPERTIES COMPILE_DEFINITIONS "JUCE_JACK_CLIENT_NAME=\"Echolith\"")

# A patched header changes what every translation unit sees of JUCE (the
# audio devices' classes): the copies come first on the include path of this
# library and of everything that uses it, so that a module's header is
# always the copy's, reached through one path. The copies' own translation
# units include their headers from beside them, which is the same path.
target_include_directories(echolith_juce BEFORE PRIVATE ${CMAKE_BINARY_DIR}/juce-patched)
