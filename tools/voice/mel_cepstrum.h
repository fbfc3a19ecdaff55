// Spectral codes of the units and the cepstral distance table, from mel-cepstra
// computed with SPTK: a mel-cepstrum at each unit edge (start, middle period, end),
// a vector quantiser trained by SPTK's LBG splitting on those vectors with as many
// codes as the distance table has rows, and the table of the distances between the
// code centroids.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "voice/pitch_marks.h"

namespace qxvoice {

struct MelCepstrumOptions {
    int frameLength = 512;  // Blackman window and transform length (23 ms), a power of two
    int order = 24;         // coefficients c0..c24
    double alpha = 0.45;    // all-pass constant that warps 22050 Hz onto the mel scale
};

// The mel-cepstrum (order + 1 coefficients) of the window centred on sample center;
// samples outside the recording count as silence. False for options out of range or
// when the analysis fails.
bool MelCepstrumAt(const int16_t* samples, size_t count, int center, const MelCepstrumOptions& options,
                   std::vector<double>& cepstrum, std::string* error = nullptr);

// Mel-cepstra at the three points whose spectral codes the unit index keeps: the
// unit's start, the middle of its middle period (where its halves join) and its end.
struct EdgeCepstra {
    std::vector<double> at[3];
};

bool UnitEdgeCepstra(const int16_t* samples, size_t count, const UnitCut& cut, const MelCepstrumOptions& options,
                     EdgeCepstra& edges, std::string* error = nullptr);

// Mel-cepstral distortion in dB between two mel-cepstra, over c1..cM: the gain c0
// is left out, since loudness is compared by the join levels.
double MelCepstralDistortion(const std::vector<double>& a, const std::vector<double>& b);

// The codebook of the spectral codes: size centroids of dimension values each (the
// coefficients c1..cM of a mel-cepstrum).
struct SpectralCodebook {
    int size = 0;
    int dimension = 0;
    std::vector<double> centroids;  // size x dimension
};

// Trains a codebook of size codes on mel-cepstra of one order. The LBG algorithm
// doubles the codebook from the mean by splitting, so size is a power of two, at
// most 8192 (the codes must fit the 14-bit row field); there must be at least as
// many vectors as codes. Deterministic: the same vectors give the same codebook.
bool TrainSpectralCodebook(const std::vector<std::vector<double>>& cepstra, int size, SpectralCodebook& codebook,
                           std::string* error = nullptr);

// The code of the centroid nearest to a mel-cepstrum (the first of equally near ones).
int SpectralCodeOf(const SpectralCodebook& codebook, const std::vector<double>& cepstrum);

// The distance table's values: the lower triangle, row by row, of the distortions
// between the centroids, distancePerDb per dB, rounded.
std::vector<int32_t> CentroidDistanceTable(const SpectralCodebook& codebook, double distancePerDb);

// One dB of distortion weighs about as much as two levels 3% apart in the join
// cost's table of levels (levels 100 and 103 lie 2904 apart there).
constexpr double kDefaultDistancePerDb = 3000;

}  // namespace qxvoice
