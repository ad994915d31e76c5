#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/audio/PcmReader.hpp"

// OGG Vorbis files, decoded as they play by libvorbisfile, which is opened
// when the first OGG file is read (most runs read none). A file's sound comes
// out at AudioMixer::kRate, mono or stereo (a file of more channels plays its
// first two).
class OggFile {
public:
    // A reader that decodes `file`; `frames` gets its length in frames at the
    // device's rate. nullptr, with the reason in `why`, if the file cannot be
    // opened or decoded, or libvorbisfile is not there.
    static std::unique_ptr<PcmReader> Open(const std::string& file, std::size_t& frames, std::string& why);
};
