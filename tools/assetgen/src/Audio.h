#pragma once

// Sound effects and music loops, synthesised and written as 16-bit PCM WAV (mono, 22050 Hz)
// under whatever name the game uses; the mixer recognises WAV data by its content.

#include <string>
#include <vector>

#include "Recipe.h"

namespace assetgen {

constexpr int kSampleRate = 22050;

std::string wavBytes(const std::vector<float>& samples, int rate = kSampleRate);
// False for an unknown synth name.
bool synthEffect(const Args& a, std::vector<float>& out);
bool synthMusic(const Args& a, std::vector<float>& out);

}  // namespace assetgen
