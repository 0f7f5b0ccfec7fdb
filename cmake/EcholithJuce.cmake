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

# JUCE names its JACK client after JucePlugin_Name, which this library is
# built without: the program would show in the JACK graph as "JUCEJack".
# Only the audio-devices module reads the name, so only it is told.
set_source_files_properties(${JUCE_MODULES_DIR}/juce_audio_devices/juce_audio_devices.cpp
    PROPERTIES COMPILE_DEFINITIONS "JUCE_JACK_CLIENT_NAME=\"Echolith\"")

target_include_directories(echolith_juce SYSTEM
    INTERFACE $<TARGET_PROPERTY:echolith_juce,INCLUDE_DIRECTORIES>)
target_compile_definitions(echolith_juce
    INTERFACE $<TARGET_PROPERTY:echolith_juce,COMPILE_DEFINITIONS>)

set_target_properties(echolith_juce PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
