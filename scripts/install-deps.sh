#!/usr/bin/env bash
# Installs everything Echolith builds, tests and runs with on Debian 12 (as root).
# Pass --i386 to add what the 32-bit x86 build needs.
set -euo pipefail

export DEBIAN_FRONTEND=noninteractive
want_i386=0
for arg in "$@"; do
    [[ "$arg" == "--i386" ]] && want_i386=1
done

if [[ $want_i386 == 1 ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
fi

apt-get update -qq

# jackd2 asks whether to grant real-time rights to the audio group; the
# tests run their own server without them.
echo "jackd2 jackd/tweak_rt_limits boolean false" | debconf-set-selections

# Without recommends: a recommended package, fst-dev, installs an alternatives
# link that silently replaces VST 2 headers.
# fonts-lato: the framework's text face, packed into the plugin resources.
# dpf-plugins-vst: VST 2 plug-ins not written here, which prove the test
# host and our VST 2 headers against someone else's build of the ABI.
# zlib1g-dev: JUCE's core, built on its own for the preset readers' fuzzer.
# clang-format: version 14 in Debian 12, the one scripts/check-format.sh uses.
# jackd2: the JACK server that the standalone tests start with its dummy
# backend (no sound card needed).
# libpugixml-dev: the parser of every XML text that comes from outside.
# locales: a German locale, whose decimal separator is a comma, for the
# tests of texts that must not follow the user's number format.
# openbox, fluxbox, i3-wm: the window managers under which the end-to-end
# tests run the program and its dialogs again, as on users' desktops: a
# stacking one that frames windows at once, one that frames them with a
# title bar of its own, and a tiling one.
# xsettingsd: the desktop settings the test displays answer JUCE with (see
# tests/support/run-with-display.sh).
# libxtst-dev: the X RECORD extension's client library, with which the UI
# tests count what the process asks of the X server.
# libgl1-mesa-dri: Mesa's software rasteriser, through which Xvfb and the
# editor's OpenGL renderer do GLX without a graphics card.
# pipewire, pipewire-jack: the PipeWire daemon and its JACK library, which
# pw-jack hands to a program, as most desktops give JACK to their users:
# an end-to-end test plays through them into a null sink.
packages=(build-essential cmake ccache file python3 fonts-lato dpf-plugins-vst
          juce-modules-source juce-tools libjack-jackd2-dev jackd2
          libboost-dev libgtest-dev libbenchmark-dev xvfb xauth openbox fluxbox i3-wm
          clang clang-format libclang-rt-dev zlib1g-dev libpugixml-dev locales
          xsettingsd libxtst-dev libgl1-mesa-dri pipewire pipewire-jack)

# The peer benchmark (benchmarks/peers): lilv and other makers' LV2 delays,
# measured next to the tape echo, never linked into it. Only the amd64
# tree builds it.
if [[ $(dpkg --print-architecture) == amd64 ]]; then
    packages+=(liblilv-dev lv2-dev mda-lv2 zam-plugins calf-plugins)
fi

if [[ $want_i386 == 1 ]]; then
    packages+=(g++-multilib qemu-user)
    for lib in libfreetype-dev libpng-dev libjpeg-dev zlib1g-dev libasound2-dev \
               libx11-dev libxext-dev libxtst-dev libxinerama-dev libxrandr-dev libxcursor-dev \
               libfontconfig-dev libjack-jackd2-dev libgl-dev libgl1-mesa-dri libpugixml-dev; do
        packages+=("$lib:i386")
    done
fi

apt-get install -y -qq --no-install-recommends "${packages[@]}"

# Generated once: locale-gen rebuilds every locale enabled in the list.
if ! locale -a | grep -qx 'de_DE.utf8'; then
    sed -i 's/^# *de_DE.UTF-8 UTF-8$/de_DE.UTF-8 UTF-8/' /etc/locale.gen
    grep -qx 'de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' >> /etc/locale.gen
    locale-gen
fi
