#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when some are missing.
set -euo pipefail
packages=(build-essential cmake pkg-config libopus-dev libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
  # The demo voice: eSpeak NG as the recording device, aubio for pitch, SPTK for mel-cepstra.
  libespeak-ng-dev libaubio-dev libsptk-dev
  # The demo lexicon: Debian's Brazilian word list, Apertium's Portuguese analysers and their
  # runner; Portuguese text to measure it on, which is also the text pool of the demo
  # voice's recording script (fortunes-br).
  wbrazilian apertium-es-pt apertium-pt-gl lttoolbox fortunes-br)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
fi
