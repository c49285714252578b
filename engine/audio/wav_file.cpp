/*
 * Builds the whole WAV image in memory, a 44-byte header followed by the samples, then writes it
 * with a single call.
 */
#include "engine/audio/wav_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace tumble {

namespace {

// WAV is little-endian whatever the machine.
void put(std::vector<char>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// The tag must have at least four characters; just the first four are copied, without the
// terminating zero.
void put(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

std::string writeWav(const SoundClip& clip, const std::string& path) {
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    put(out, "RIFF");
    // This size leaves out the first 8 bytes, the tag and the size itself: 48000 samples make
    // 96000 data bytes and 96036 here.
    put(out, 36 + dataBytes, 4);
    put(out, "WAVE");
    put(out, "fmt ");
    put(out, 16, 4);  // the PCM format block's size
    put(out, 1, 2);   // PCM
    put(out, 1, 2);   // mono
    put(out, kAudioSampleRate, 4);
    put(out, kAudioSampleRate * 2, 4);  // bytes a second
    put(out, 2, 2);                     // bytes a frame
    put(out, 16, 2);                    // bits a sample
    put(out, "data");
    put(out, dataBytes, 4);
    for (float s : clip.samples) {
        // Scaling by 32767 keeps both signs in range: -1 becomes -32767, and 0.5 gives 16383.5,
        // rounded to 16384.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(v)) & 0xffff, 2);
    }
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (f) f.write(out.data(), static_cast<std::streamsize>(out.size()));
    // Catches a failed open as well as a failed write.
    if (!f) return "cannot write the sound file '" + path + "': " + std::strerror(errno);
    return {};
}

}  // namespace tumble
