#!/usr/bin/env bash
# Makes the editor's two short sounds with sox: the soft step played by the arrow and palette
# keys, and the click played by the toggle keys. Writes them into assets/Sound, or into the
# folder given as the first argument.
set -euo pipefail

out_dir="${1:-$(cd "$(dirname "$0")/../.." && pwd)/assets/Sound}"
mkdir -p "$out_dir"

# -R: the same noise on every run, so the files only change when this script does.
# Mono, 16-bit, 22050 Hz: small files that SDL converts to the device's format.
format=(-r 22050 -b 16 -c 1)

# Step: 120 ms, a low tone falling from 260 Hz to 130 Hz under a little brown noise, with a
# quick attack and a long soft fade so that repeated steps do not click against each other.
sox -R -n "${format[@]}" "$out_dir/TavStep.wav" \
    synth 0.12 sine 260-130 synth 0.12 brownnoise mix \
    highpass 60 fade q 0.004 0.12 0.09 gain -n -6

# Click: 50 ms, a short bright tone falling from 1400 Hz to 900 Hz that dies away quickly.
sox -R -n "${format[@]}" "$out_dir/TavClick.wav" \
    synth 0.05 sine 1400-900 \
    fade q 0.001 0.05 0.045 gain -n -8

for file in "$out_dir/TavStep.wav" "$out_dir/TavClick.wav"; do
    echo "$file: $(sox --i -D "$file") s, peak $(sox "$file" -n stat 2>&1 | awk '/Maximum amplitude/ {print $3}')"
done
