/*
 * Computes mel-cepstra of a recording with SPTK and turns them into a vector-quantised codebook,
 * codes and a distance table. UnitEdgeCepstra calls MelCepstrumAt at three points of a unit cut.
 * TrainSpectralCodebook drops c0 from such vectors and runs LBG in a forked process. The resulting
 * codebook is what SpectralCodeOf and CentroidDistanceTable work from, so it has to be trained
 * first. The functions that return bool build their result in a local and hand it over only on
 * success, so a failed call leaves the caller's output as it was.
 */
#include "voice/mel_cepstrum.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <limits>

// SPTK's header is C without a C++ guard and needs size_t declared before it.
extern "C" {
#include <SPTK.h>
}

namespace qxvoice {
namespace {

// Returns false in every case so that a caller can report and leave in one statement. The message
// is dropped when the caller passed no string.
bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

// A power of two has a single bit set, which n - 1 clears: 8 & 7 is 0, but 6 & 5 is 4. Zero would
// pass the bit test, hence n > 0.
bool PowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// SPTK's settings of the mel-cepstral analysis: at least 2 and at most 30 iterations,
// stopping when the change falls below 0.001; 1e-8 is added to the periodogram so
// that a silent window has a finite logarithm.
constexpr int kMinIterations = 2;
constexpr int kMaxIterations = 30;
constexpr double kEndCondition = 0.001;
constexpr int kAddToPeriodogram = 1;
constexpr double kPeriodogramFloor = 1e-8;
constexpr double kMinDeterminant = 1e-6;
constexpr int kWindowedInput = 0;

// SPTK's settings of LBG: at most 1000 iterations per codebook size, any cluster of
// at least one vector kept, its fixed seed for the splitting perturbation, centroid
// update by mean, splitting factor and end condition 0.0001.
constexpr int kLbgIterations = 1000;
constexpr int kLbgMinVectors = 1;
constexpr int kLbgSeed = 1;
constexpr int kLbgCentroidUpdate = 1;
constexpr double kLbgSplit = 0.0001;
constexpr double kLbgEnd = 0.0001;

constexpr int kMaxCodebookSize = 8192;

// Turns a difference of natural-log power spectra into decibels, about 4.343 dB per unit.
constexpr double kDbPerNeper = 10.0 / 2.302585092994046;  // 10 / ln 10

// LBG in a child process: the child writes the centroids' bytes to the pipe.
bool TrainInChild(std::vector<double>& training, int dimension, int vectors, std::vector<double>& mean, int size,
                  std::vector<double>& centroids, std::string& why) {
    int fds[2];
    if (pipe(fds) != 0) {
        why = "no pipe to the codebook training";
        return false;
    }
    // The child works on its own copy of the memory, so the centroids it computes do not appear in
    // the parent's vector and must come back through the pipe.
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        why = "no process for the codebook training";
        return false;
    }
    if (pid == 0) {
        close(fds[0]);
        lbg(training.data(), dimension, vectors, mean.data(), 1, centroids.data(), size, kLbgIterations, kLbgMinVectors,
            kLbgSeed, kLbgCentroidUpdate, kLbgSplit, kLbgEnd);
        const auto* bytes = reinterpret_cast<const unsigned char*>(centroids.data());
        size_t left = centroids.size() * sizeof(double);
        bool ok = true;
        // A write may take only part of the bytes, so the loop goes on from where the last one
        // stopped. An interrupted call is simply repeated.
        while (left > 0) {
            const ssize_t n = write(fds[1], bytes, left);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ok = false;
                break;
            }
            bytes += n;
            left -= static_cast<size_t>(n);
        }
        close(fds[1]);
        // Leave without the parent's exit handlers and buffered output.
        _exit(ok ? 0 : 1);
    }
    // The parent must give up its own write end. Otherwise the read below would never see the end
    // of the data if the child died early, and would wait forever.
    close(fds[1]);
    auto* bytes = reinterpret_cast<unsigned char*>(centroids.data());
    const size_t total = centroids.size() * sizeof(double);
    size_t got = 0;
    // The pipe is emptied before the child is waited for. 8192 codes of 24 doubles are 1572864
    // bytes, more than a pipe normally buffers, so a parent that waited first would leave both
    // processes stuck.
    while (got < total) {
        const ssize_t n = read(fds[0], bytes + got, total - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    // Closed before the wait, so that after a broken-off read a child still writing gets an error
    // instead of blocking.
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A short transfer, death by a signal and a nonzero exit code each count as failure, since the
    // centroids may then be incomplete.
    if (got != total || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        why = "the codebook training failed";
        return false;
    }
    return true;
}

}  // namespace

bool MelCepstrumAt(const int16_t* samples, size_t count, int center, const MelCepstrumOptions& o,
                   std::vector<double>& cepstrum, std::string* error) {
    // The range of alpha is tested in negated form so that a NaN is rejected too.
    if (!PowerOfTwo(o.frameLength) || o.frameLength < 64 || o.order < 1 || o.order >= o.frameLength / 2 ||
        !(o.alpha > -1 && o.alpha < 1))
        return Fail(error, "mel-cepstrum options out of range");
    std::vector<double> frame(static_cast<size_t>(o.frameLength));
    // The window may begin before the recording. With center 100 and 512 samples it covers -156 to
    // 355, and the first 156 values are set to zero.
    const long first = static_cast<long>(center) - o.frameLength / 2;
    for (int i = 0; i < o.frameLength; ++i) {
        const long at = first + i;
        // The sign is checked before the cast, as a negative position would turn into a huge
        // unsigned one. Dividing by 32768 brings the samples into the range from -1 to just below
        // 1.
        frame[static_cast<size_t>(i)] = at >= 0 && static_cast<size_t>(at) < count ? samples[at] / 32768.0 : 0.0;
    }
    window(BLACKMAN, frame.data(), o.frameLength, 1);
    std::vector<double> mc(static_cast<size_t>(o.order) + 1);
    const int status = mcep(frame.data(), o.frameLength, mc.data(), o.order, o.alpha, kMinIterations,
                            kMaxIterations, kEndCondition, kAddToPeriodogram, kPeriodogramFloor, kMinDeterminant,
                            kWindowedInput);
    if (status != 0) return Fail(error, "the mel-cepstral analysis failed at sample " + std::to_string(center));
    // The status alone is not relied on: a coefficient that is infinite or NaN would spread into
    // the codebook's mean and distances.
    for (double v : mc)
        if (!std::isfinite(v)) return Fail(error, "the mel-cepstral analysis failed at sample " + std::to_string(center));
    cepstrum = std::move(mc);
    return true;
}

bool UnitEdgeCepstra(const int16_t* samples, size_t count, const UnitCut& cut, const MelCepstrumOptions& o,
                     EdgeCepstra& edges, std::string* error) {
    if (cut.periods.empty() || cut.middlePeriod < 0 || cut.middlePeriod >= static_cast<int>(cut.periods.size()))
        return Fail(error, "a unit cut without its middle period");
    int middleStart = cut.start;
    // Adds the periods before the middle one to find its start. With start 1000, periods 200, 210,
    // 190 and middle period 1, it starts at 1200 and its centre is 1200 + 105 = 1305.
    for (int i = 0; i < cut.middlePeriod; ++i) middleStart += cut.periods[static_cast<size_t>(i)];
    const int centers[3] = {cut.start, middleStart + cut.periods[static_cast<size_t>(cut.middlePeriod)] / 2, cut.end};
    EdgeCepstra out;
    for (int p = 0; p < 3; ++p)
        if (!MelCepstrumAt(samples, count, centers[p], o, out.at[p], error)) return false;
    edges = std::move(out);
    return true;
}

// The sum starts at index 1 to skip c0 and ends with the shorter vector. If one coefficient
// differs by 0.1, the result is 4.343 * sqrt(0.02), about 0.61 dB.
double MelCepstralDistortion(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0;
    for (size_t i = 1; i < a.size() && i < b.size(); ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
    return kDbPerNeper * std::sqrt(2 * sum);
}

bool TrainSpectralCodebook(const std::vector<std::vector<double>>& cepstra, int size, SpectralCodebook& codebook,
                           std::string* error) {
    if (!PowerOfTwo(size) || size > kMaxCodebookSize)
        return Fail(error, "a codebook of " + std::to_string(size) + " codes: LBG needs a power of two up to 8192");
    if (cepstra.size() < static_cast<size_t>(size))
        return Fail(error, std::to_string(cepstra.size()) + " vectors cannot train " + std::to_string(size) + " codes");
    if (cepstra[0].size() < 2) return Fail(error, "mel-cepstra need coefficients beyond c0");
    // One less than the coefficient count because c0 is not trained on: 25 coefficients give 24
    // dimensions.
    const int dimension = static_cast<int>(cepstra[0].size()) - 1;
    std::vector<double> training;
    training.reserve(cepstra.size() * static_cast<size_t>(dimension));
    std::vector<double> mean(static_cast<size_t>(dimension), 0.0);
    for (const std::vector<double>& c : cepstra) {
        if (c.size() != static_cast<size_t>(dimension) + 1)
            return Fail(error, "mel-cepstra of different orders cannot share a codebook");
        for (int d = 0; d < dimension; ++d) {
            // The vectors are laid end to end without c0, the flat layout that lbg reads with the
            // dimension and the vector count.
            training.push_back(c[static_cast<size_t>(d) + 1]);
            mean[static_cast<size_t>(d)] += c[static_cast<size_t>(d) + 1];
        }
    }
    for (double& m : mean) m /= static_cast<double>(cepstra.size());
    SpectralCodebook out;
    out.size = size;
    out.dimension = dimension;
    out.centroids.assign(static_cast<size_t>(size) * static_cast<size_t>(dimension), 0.0);
    // The mean is already the best single centroid, so there is nothing to split and no process is
    // started.
    if (size == 1) {
        out.centroids = mean;
    } else {
        // SPTK's LBG keeps work buffers from one call to the next, and a later call
        // with other sizes writes past them; so every training runs in a child
        // process of its own, which hands the centroids back through a pipe, and
        // each result depends on its own vectors alone.
        std::string why;
        if (!TrainInChild(training, dimension, static_cast<int>(cepstra.size()), mean, size, out.centroids, why))
            return Fail(error, why);
    }
    for (double v : out.centroids)
        if (!std::isfinite(v)) return Fail(error, "the codebook training diverged");
    codebook = std::move(out);
    return true;
}

// The full cepstrum including c0 is expected, one value more than the codebook's dimension. Any
// other length, or an empty codebook, gives -1.
int SpectralCodeOf(const SpectralCodebook& codebook, const std::vector<double>& cepstrum) {
    if (codebook.size < 1 || cepstrum.size() != static_cast<size_t>(codebook.dimension) + 1) return -1;
    std::vector<double> x(cepstrum.begin() + 1, cepstrum.end());
    std::vector<double> cb = codebook.centroids;  // SPTK takes non-const pointers
    return vq(x.data(), cb.data(), codebook.dimension, codebook.size);
}

std::vector<int32_t> CentroidDistanceTable(const SpectralCodebook& codebook, double distancePerDb) {
    std::vector<int32_t> values;
    const size_t n = static_cast<size_t>(codebook.size);
    const size_t dim = static_cast<size_t>(codebook.dimension);
    // Row i holds i + 1 values, so the pair (i, j) with j <= i is at i * (i + 1) / 2 + j. Three
    // codes make 6 values, and the pair (2, 1) is at index 4. The diagonal is included and is 0
    // for finite centroids.
    values.reserve(n * (n + 1) / 2);
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = 0; j <= i; ++j) {
            double sum = 0;
            for (size_t d = 0; d < dim; ++d) {
                const double diff = codebook.centroids[i * dim + d] - codebook.centroids[j * dim + d];
                sum += diff * diff;
            }
            // The same formula as MelCepstralDistortion, but from d = 0 because the centroids hold
            // no c0. At 3000 per dB, a single difference of 0.1 becomes 1843.
            const double value = std::round(distancePerDb * kDbPerNeper * std::sqrt(2 * sum));
            // Limited before the cast, because converting a double beyond the int32 range is
            // undefined.
            values.push_back(value >= std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                             : value <= 0                                 ? 0
                                                                          : static_cast<int32_t>(value));
        }
    }
    return values;
}

}  // namespace qxvoice
