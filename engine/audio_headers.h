// Header bytes of the WAVE and Sun AU output files, 22050 Hz mono. The file writer
// writes a header with zero sizes first and rewrites it with the final sizes.
#pragma once
#include <cstdint>

constexpr int kAudioSampleRate = 22050;

// WAVE format codes of the file writer.
enum WaveCode {
    kWavePcm16 = 1,
    kWaveAlaw = 6,
    kWaveUlaw = 7,
    kWavePcm8 = 153,  // written with format tag 1
};

constexpr int kWavePcmHeaderBytes = 44;
constexpr int kWaveFactHeaderBytes = 58;  // A-law, mu-law: extra size field and fact chunk
constexpr int kWaveHeaderMaxBytes = kWaveFactHeaderBytes;
constexpr int kAuHeaderBytes = 28;

// Header length of a WAVE code; 0 for a code that is not one of WaveCode.
int WaveHeaderBytes(int waveCode);

// Writes the little-endian WAVE header of the code into out and returns its length
// (WaveHeaderBytes). sampleCount goes into the fact chunk and is ignored by codes
// without one. An unknown code writes nothing and returns 0.
int BuildWaveHeader(int waveCode, uint32_t dataBytes, uint32_t sampleCount, uint8_t out[kWaveHeaderMaxBytes]);

// Writes the big-endian Sun AU header of 8-bit mu-law data.
void BuildAuHeader(uint32_t dataBytes, uint8_t out[kAuHeaderBytes]);
