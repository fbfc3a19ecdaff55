/*
 * Generates a synthetic speech corpus: random syllables become words and sentences, which get
 * phone contexts, durations and pitch and are then turned into unit records or into descriptions
 * for prediction. GenerateSentences depends on its options alone, so GenerateUnitCorpus and
 * CorpusSentences can each rebuild the same sentences, and the unit numbers of the latter fit the
 * order in which the former appends units. Results follow from the sequence of random draws, so
 * adding, dropping or reordering one changes what comes after it. FinishSentence must run once on
 * a sentence with its words and phones set before Describe or the unit loop reads it.
 */
#include "writer/unit_corpus.h"

#include <algorithm>
#include <cmath>

#include "analysis/phone_inventory.h"
#include "backend/phone_properties.h"

namespace qxdata {
namespace {

constexpr uint8_t kPause = kMarkerF;  // phrase edges and the statement end
// The array type in Describe repeats this number as a literal 12; the two must change together.
constexpr int kContourValues = 12;
constexpr int kNamedPhones = kPhoneCount;  // codes 1..55
// Bounds the loop that tops up rare phones. When it is reached, the sentences made so far are
// kept.
constexpr int kMaxSentenceAttempts = 1000000;

// A deterministic generator whose sequence does not depend on the standard library.
class Rng {
public:
    // The multiplication spreads neighbouring seeds far apart, and the added constant keeps seed 0
    // from starting at state 0.
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    // The state itself advances by a fixed step; the shifts and multiplications scramble a copy of
    // it. The result is taken from bits 16 to 47 of that copy.
    uint32_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
    }
    // Both ends are included: Range(45, 55) adds a remainder of 0..10 to 45. When hi <= lo the
    // result is lo and no number is drawn, so such a call does not advance the sequence.
    int Range(int lo, int hi) { return hi <= lo ? lo : lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1)); }
    // Chance(8) holds for the rolls 0..7 out of 0..99.
    bool Chance(int percent) { return Range(0, 99) < percent; }
    template <size_t N>
    uint8_t Pick(const uint8_t (&items)[N]) { return items[Next() % N]; }

private:
    uint64_t state_;
};

// Onsets weighted by repetition, roughly as often as they open Portuguese syllables.
constexpr uint8_t kOnsets[] = {
    kPhoneP, kPhoneP, kPhoneB, kPhoneB, kPhoneT, kPhoneT, kPhoneT, kPhoneD, kPhoneD, kPhoneD, kPhoneK, kPhoneK,
    kPhoneK, kPhoneG, kPhoneF, kPhoneF, kPhoneV, kPhoneV, kPhoneS, kPhoneS, kPhoneS, kPhoneZ, kPhoneSH, kPhoneZH,
    kPhoneM, kPhoneM, kPhoneM, kPhoneN, kPhoneN, kPhoneNY, kPhoneL, kPhoneL, kPhoneLY, kPhoneR, kPhoneR,
    kPhoneHH, kPhoneCH, kPhoneJH, kPhoneJ, kPhoneW, kPhoneTH,
};
constexpr uint8_t kClusterFirst[] = {kPhoneP, kPhoneB, kPhoneT, kPhoneD, kPhoneK, kPhoneG, kPhoneF};
// With kPhoneR listed twice, it is drawn two times in three.
constexpr uint8_t kClusterSecond[] = {kPhoneR, kPhoneR, kPhoneL};
constexpr uint8_t kCodas[] = {kPhoneS, kPhoneS, kPhoneR, kPhoneL, kPhoneM, kPhoneN, kPhoneW, kPhoneJ,
                              kPhoneZ, kPhoneJN, kPhoneWN};
// Unstressed and stressed vowels; the stressed one of a pair is the code after it.
constexpr uint8_t kUnstressedVowels[] = {kPhoneA0, kPhoneA0, kPhoneAH0, kPhoneAX0, kPhoneAX0, kPhoneE0,
                                         kPhoneEH0, kPhoneI0, kPhoneI0, kPhoneIH0, kPhoneO0, kPhoneOH0,
                                         kPhoneU0, kPhoneU0, kPhoneUH0, kPhoneAN0, kPhoneEN0, kPhoneIN0,
                                         kPhoneON0, kPhoneUN0};
constexpr uint8_t kStressedVowels[] = {kPhoneA1, kPhoneA1, kPhoneAH1, kPhoneE1, kPhoneEH1, kPhoneI1,
                                       kPhoneO1, kPhoneOH1, kPhoneU1, kPhoneAN1, kPhoneEN1, kPhoneIN1,
                                       kPhoneON1, kPhoneUN1};

PhonePropertyRow Props(uint8_t code) { return PhoneProperties(code); }
bool IsVowel(uint8_t code) { return Props(code).vowel != 0; }

struct Syllable {
    std::vector<uint8_t> phones;
};

// forced is a phone code that must occur in the syllable, or 0 for none. A consonant is placed as
// the onset, a vowel as the nucleus.
Syllable MakeSyllable(Rng& rng, bool stressed, uint8_t forced) {
    Syllable s;
    const bool forcedVowel = forced && IsVowel(forced);
    const bool forcedConsonant = forced && !forcedVowel;
    // Without a forced consonant, 8 in 100 syllables open with a cluster and 85 in 100 of the
    // others with a single onset, so about 14 in 100 begin with their vowel.
    if (forcedConsonant) {
        s.phones.push_back(forced);
    } else if (rng.Chance(8)) {
        s.phones.push_back(rng.Pick(kClusterFirst));
        s.phones.push_back(rng.Pick(kClusterSecond));
    } else if (rng.Chance(85)) {
        s.phones.push_back(rng.Pick(kOnsets));
    }
    // A forced vowel wins over the stress asked for.
    uint8_t vowel = forcedVowel ? forced : stressed ? rng.Pick(kStressedVowels) : rng.Pick(kUnstressedVowels);
    s.phones.push_back(vowel);
    // A forced consonant gets no coda, which keeps its syllable to that consonant and a vowel.
    if (!forcedConsonant && rng.Chance(18)) s.phones.push_back(rng.Pick(kCodas));
    return s;
}

// The counts in syllablePhones add up to phones.size(); Describe relies on this when it walks the
// phones syllable by syllable.
struct GenWord {
    std::vector<uint8_t> phones;
    std::vector<uint8_t> syllablePhones;
};

GenWord MakeWord(Rng& rng, uint8_t forced) {
    // Percentages for 1, 2, 3 and 4 syllables. A roll of 70 becomes 45, then 5, which is below 25,
    // so the word gets 3 syllables.
    static constexpr int kSyllableWeights[] = {25, 40, 25, 10};
    int roll = rng.Range(0, 99), syllables = 1;
    for (int w : kSyllableWeights) {
        if (roll < w) break;
        roll -= w;
        ++syllables;
    }
    // Takes effect only if the weights add up to less than 100, when a high roll would run past
    // the last one.
    if (syllables > 4) syllables = 4;
    // Stress starts on the last syllable. In longer words it moves to the one before in 70 of 100
    // cases; with three or more syllables, 30 in 100 of the rest, 9 in 100 overall, move one
    // further back.
    int stressed = syllables - 1;
    if (syllables > 1 && rng.Chance(70)) stressed = syllables - 2;
    else if (syllables > 2 && rng.Chance(30)) stressed = syllables - 3;
    const int forcedAt = forced ? rng.Range(0, syllables - 1) : -1;
    GenWord word;
    for (int y = 0; y < syllables; ++y) {
        uint8_t f = y == forcedAt ? forced : 0;
        // A forced stressed vowel takes the stress of its word.
        if (f && IsVowel(f) && Props(f).stressed) stressed = y;
        // The stress argument matters only for a randomly picked vowel, so it is off when the
        // vowel is forced.
        const Syllable s = MakeSyllable(rng, y == stressed && !(f && IsVowel(f)), f);
        word.phones.insert(word.phones.end(), s.phones.begin(), s.phones.end());
        word.syllablePhones.push_back(static_cast<uint8_t>(s.phones.size()));
    }
    return word;
}

// Position bytes of a phrase of words with plain word boundaries, ending in 'F'.
std::vector<uint8_t> PhrasePositions(const std::vector<GenWord>& words) {
    std::vector<uint8_t> phones;
    // Boundary levels before and after each phone: 0 none, 1 word boundary, 4 phrase start, 5
    // phrase end.
    std::vector<int> left, right;
    for (size_t w = 0; w < words.size(); ++w) {
        const size_t n = words[w].phones.size();
        for (size_t j = 0; j < n; ++j) {
            phones.push_back(words[w].phones[j]);
            left.push_back(j == 0 ? (w == 0 ? 4 : 1) : 0);
            right.push_back(j + 1 == n ? (w + 1 == words.size() ? 5 : 1) : 0);
        }
    }
    const int n = static_cast<int>(phones.size());
    std::vector<uint8_t> own(n, 0);
    // Taken before the levels spread, so the two top bits mark only the phones that stand at a
    // boundary themselves.
    for (int i = 0; i < n; ++i) own[i] = static_cast<uint8_t>((left[i] ? 0x80 : 0) | (right[i] ? 0x40 : 0));
    // A level on a consonant spreads forward through the next vowel.
    for (int i = 1; i < n;) {
        // Looks at the phone before i. For two consonants and a vowel at the phrase start, the
        // left levels 4 0 0 become 4 4 4; the scan then goes on after that vowel.
        const int m = i - 1;
        if (left[m] && !IsVowel(phones[m])) {
            int j = m + 1;
            for (; j < n; ++j) {
                left[j] = left[m];
                if (IsVowel(phones[j])) break;
            }
            i = j + 1;
        } else {
            ++i;
        }
    }
    // And backward through the previous vowel.
    for (int t = n - 1; t >= 1;) {
        if (right[t] && !IsVowel(phones[t])) {
            int j = t - 1;
            bool ended = false;
            for (;; --j) {
                if (j < 0) {
                    ended = true;
                    break;
                }
                // A phone with a level of its own ends the spread, so a nearer boundary is not
                // overwritten. The forward pass has no such stop.
                if (right[j]) break;
                right[j] = right[t];
                if (IsVowel(phones[j])) break;
            }
            // The spread ran past the first phone, so nothing is left to examine.
            if (ended) break;
            t = j - 1;
        } else {
            --t;
        }
    }
    std::vector<uint8_t> positions(n);
    // The fields do not overlap: bits 7 and 6 are the own marks, bits 5-3 the left level, bits 2-0
    // the right level. A phrase of just a consonant and a vowel gives 0xA0 (0x80 + 4 * 8) and 0x65
    // (0x40 + 4 * 8 + 5).
    for (int i = 0; i < n; ++i) positions[i] = static_cast<uint8_t>(own[i] | (left[i] << 3) | right[i]);
    return positions;
}

// A spectral row for every phone: vowels, sonorants, voiced and voiceless obstruents
// take separate bands of the grid, so similar phones have close rows.
struct SpectralSpace {
    int rows;
    int side;  // rows lie on a side x side grid (the last line may be short)
    double X(int row) const { return row % side; }
    double Y(int row) const { return static_cast<double>(row / side); }
    // Scans the existing rows, so a point off the grid or in the gap of a short last line still
    // gives a valid row. On a tie the lowest row wins.
    int Nearest(double x, double y) const {
        int best = 0;
        double bestD = 1e30;
        for (int r = 0; r < rows; ++r) {
            const double d = (X(r) - x) * (X(r) - x) + (Y(r) - y) * (Y(r) - y);
            if (d < bestD) {
                bestD = d;
                best = r;
            }
        }
        return best;
    }
    // The manner picks the band of lines, the group the line within it, and group and identity
    // together the column. Codes outside the named phones get row 0.
    int PhoneRow(uint8_t code) const {
        if (code < 1 || code > kNamedPhones) return 0;
        const PhonePropertyRow p = Props(code);
        const int band = p.manner <= 1 ? 0 : p.manner - 1;  // 0 vowels .. 3 voiceless obstruents
        const int lines = (rows + side - 1) / side;
        const int bandLines = std::max(1, lines / 4);
        const int line = std::min(lines - 1, band * bandLines + static_cast<int>(p.group % bandLines));
        const int row = line * side + static_cast<int>((p.group * 5 + p.identity) % side);
        // The last line may be short, so a column there can lie beyond the final row.
        return std::min(row, rows - 1);
    }
};

// The result goes into the two top bits of a spectral code, so it must stay within 0..3. Voicing
// is tested first: a voiceless phone is class 2 whatever its duration class.
int SpectralClassOf(uint8_t code) {
    const PhonePropertyRow p = Props(code);
    if (!p.voiced) return 2;
    if (p.durationClass == kDurationNasal) return 1;
    return 0;
}

// These levels keep enough distance from 0 and 255 that the jitter of up to 5 added to them later
// is not cut off.
int BaseEnergy(uint8_t code) {
    switch (Props(code).manner) {
        case kMannerVowel: return 180;
        case kMannerSonorant: return 140;
        case kMannerVoicedObstruent: return 110;
        case kMannerVoicelessObstruent: return 70;
        default: return 20;
    }
}

// Samples before variation. At the 22050 Hz used for the pitch marks, 1900 samples are about 86
// ms; FinishSentence scales this by 0.8 to 1.2 and lengthens the phrase end.
int BaseDuration(uint8_t code) {
    const PhonePropertyRow p = Props(code);
    switch (p.manner) {
        case kMannerVowel: return p.stressed ? 1900 : 1300;
        case kMannerSonorant: return 900;
        case kMannerVoicedObstruent: return 1000;
        default: return 1300;
    }
}

// Limits before rounding, so the rounded value fits a byte: -3 gives 0 and 300 gives 255.
uint8_t Clamp8(double v) { return static_cast<uint8_t>(std::lround(std::min(255.0, std::max(0.0, v)))); }

// One generated sentence with everything the units and the predictions need.
struct GenSentence {
    std::vector<GenWord> words;
    std::vector<uint8_t> phones;                    // flattened
    std::vector<std::array<uint8_t, 7>> contexts;  // flattened, flag byte 0
    std::vector<int> durations;                     // samples per phone
    std::vector<std::array<double, 3>> pitch;       // level at the phone's start, middle, end
};

// Pitch level of the sentence's declining line at time fraction x, with a rise on
// stressed vowels.
double PitchAt(double x, bool stressed, double jitter) { return 150.0 - 45.0 * x + (stressed ? 14.0 : 0.0) + jitter; }

// Fills contexts, durations and pitch of a sentence whose words are set; jitter
// comes from rng when given.
void FinishSentence(GenSentence& s, const UnitCorpusOptions& o, Rng* rng);

GenSentence MakeSentence(Rng& rng, const UnitCorpusOptions& o, uint8_t forced) {
    GenSentence s;
    // The length is at least one phone, and a maximum below the minimum counts as the minimum.
    const int wanted = rng.Range(std::max(1, o.minSentencePhones), std::max(o.minSentencePhones, o.maxSentencePhones));
    // The forced phone goes into one of the first three words, and the loop condition keeps adding
    // words until that one is in.
    const int forcedWord = forced ? rng.Range(0, 2) : -1;
    for (int w = 0; static_cast<int>(s.phones.size()) < wanted || w <= forcedWord; ++w) {
        GenWord word = MakeWord(rng, w == forcedWord ? forced : 0);
        // A word that would overrun the maximum ends the sentence, but not before there is a first
        // word and the forced one is placed. With wanted 20 and maximum 30, a sentence of 19
        // phones refuses a word of 12 and stays at 19.
        if (!s.words.empty() && w > forcedWord &&
            static_cast<int>(s.phones.size() + word.phones.size()) > std::max(wanted, o.maxSentencePhones))
            break;
        s.phones.insert(s.phones.end(), word.phones.begin(), word.phones.end());
        s.words.push_back(std::move(word));
    }
    FinishSentence(s, o, &rng);
    return s;
}

void FinishSentence(GenSentence& s, const UnitCorpusOptions& o, Rng* rng) {
    const std::vector<uint8_t> positions = PhrasePositions(s.words);
    const int n = static_cast<int>(s.phones.size());
    auto at = [&](int i) -> uint8_t { return i < 0 || i >= n ? kPause : s.phones[i]; };
    // A phone is later split into two halves, so its duration is held between twice the smallest
    // and twice the largest half; otherwise no split could satisfy both bounds.
    const int minTotal = 2 * o.minHalfSamples, maxTotal = 2 * o.maxHalfSamples;
    int64_t total = 0;
    // Durations come in a pass of their own because the pitch below needs the total length of the
    // sentence.
    for (int i = 0; i < n; ++i) {
        s.contexts.push_back({at(i - 2), at(i - 1), s.phones[i], at(i + 1), at(i + 2), positions[i], 0});
        // The factor lies between 0.8 and 1.2; without a generator the middle value 500 makes it
        // 1.
        double d = BaseDuration(s.phones[i]) * (0.8 + 0.4 * (rng ? rng->Range(0, 1000) : 500) / 1000.0);
        if (i >= n - 2) d *= 1.4;  // phrase-final lengthening
        const int samples = std::max(minTotal, std::min(maxTotal, static_cast<int>(d)));
        s.durations.push_back(samples);
        total += samples;
    }
    int64_t t = 0;
    for (int i = 0; i < n; ++i) {
        const bool stressed = Props(s.phones[i]).stressed != 0;
        std::array<double, 3> p{};
        for (int k = 0; k < 3; ++k) {
            // k = 0, 1, 2 stand for the start, middle and end of the phone, as a fraction of the
            // whole sentence.
            const double x = static_cast<double>(t + s.durations[i] * k / 2) / static_cast<double>(total);
            // The jitter is drawn per level, so the end of one phone and the start of the next may
            // differ slightly. An unstressed level runs from about 150 at the start to 105 at the
            // end.
            p[k] = PitchAt(x, stressed, rng ? rng->Range(-3, 3) : 0);
        }
        s.pitch.push_back(p);
        t += s.durations[i];
    }
}

// The sentence's words as the prediction steps would see them.
CorpusSentence Describe(const GenSentence& g) {
    CorpusSentence out;
    // Counts phones across the whole sentence, since contexts, durations and pitch are not divided
    // by word.
    size_t i = 0;
    for (const GenWord& w : g.words) {
        CorpusWord cw;
        cw.phones = w.phones;
        cw.syllablePhones = w.syllablePhones;
        for (size_t j = 0; j < w.phones.size(); ++j, ++i) {
            cw.contexts.push_back(g.contexts[i]);
            // The value fits as long as twice maxHalfSamples is at most 32767.
            cw.durations.push_back(static_cast<int16_t>(g.durations[i]));
        }
        // Each syllable's contour runs over its phones' levels in 12 even steps.
        size_t first = i - w.phones.size();
        for (uint8_t count : w.syllablePhones) {
            std::array<int16_t, 12> contour{};
            int64_t span = 0;
            for (size_t k = 0; k < count; ++k) span += g.durations[first + k];
            for (int v = 0; v < kContourValues; ++v) {
                // Samples the middle of each of the 12 equal parts: a syllable of 2400 samples is
                // read at 100, 300, up to 2300.
                const double at = (v + 0.5) * static_cast<double>(span) / kContourValues;
                int64_t t = 0;
                // The walk finds the phone that contains the point; its bound on k keeps the last
                // phone of the syllable when rounding would carry it past the end.
                size_t k = 0;
                while (k + 1 < count && t + g.durations[first + k] <= at) t += g.durations[first + k++];
                const double frac = g.durations[first + k] ? (at - t) / g.durations[first + k] : 0.0;
                const std::array<double, 3>& p = g.pitch[first + k];
                // Two straight lines, start to middle and middle to end: a fraction of 0.25 lies
                // halfway between the first two levels.
                const double level = frac < 0.5 ? p[0] + (p[1] - p[0]) * frac * 2 : p[1] + (p[2] - p[1]) * (frac - 0.5) * 2;
                contour[v] = Clamp8(level);
            }
            cw.contours.push_back(contour);
            first += count;
        }
        out.words.push_back(std::move(cw));
    }
    return out;
}

struct Generated {
    std::vector<GenSentence> sentences;
    // Runs parallel to sentences: the database that holds each one.
    std::vector<int> databaseOf;
};

// Uses a generator of its own seeded only by o.seed, so equal options give equal sentences. Both
// corpus functions depend on that.
Generated GenerateSentences(const UnitCorpusOptions& o) {
    Generated g;
    Rng rng(o.seed);
    const int databases = std::max(1, std::min(kMaxDatabases, o.databaseCount));
    // Computed in 64 bits, since databases times units may exceed an int.
    const int64_t wanted = static_cast<int64_t>(databases) * std::max(1, o.unitsPerDatabase);
    std::vector<int> perPhone(kNamedPhones + 1, 0);
    int64_t units = 0;
    auto add = [&](GenSentence s) {
        for (uint8_t p : s.phones) ++perPhone[p];
        units += static_cast<int64_t>(s.phones.size());
        // Deals the sentences out in turn, so three databases get 0, 1, 2, 0 and so on. It must
        // come before the push_back, while size() is still the index of the new sentence.
        g.databaseOf.push_back(static_cast<int>(g.sentences.size() % databases));
        g.sentences.push_back(std::move(s));
    };
    while (units < wanted) add(MakeSentence(rng, o, 0));
    // Sentences around every phone that is still rare.
    for (int guard = 0; guard < kMaxSentenceAttempts; ++guard) {
        // The lowest phone code still short of its minimum is served first. The search starts over
        // after each sentence because its other phones raise their counts too.
        int rare = 0;
        for (int p = 1; p <= kNamedPhones && !rare; ++p)
            if (perPhone[p] < o.minUnitsPerPhone) rare = p;
        if (!rare) break;
        // These sentences come on top of the wanted units, so databases can grow beyond
        // unitsPerDatabase.
        add(MakeSentence(rng, o, static_cast<uint8_t>(rare)));
    }
    return g;
}

// Lower triangle with the diagonal, row after row: the pair (i, j) with j <= i stands at i * (i +
// 1) / 2 + j, and 4 rows give 10 values. The distance is 400 times the squared grid distance: 0 on
// the diagonal, 400 for direct neighbours, 800 for diagonal ones.
std::vector<int32_t> CepstralTable(const SpectralSpace& space) {
    std::vector<int32_t> values;
    values.reserve(static_cast<size_t>(space.rows) * (space.rows + 1) / 2);
    for (int i = 0; i < space.rows; ++i)
        for (int j = 0; j <= i; ++j) {
            const double dx = space.X(i) - space.X(j), dy = space.Y(i) - space.Y(j);
            values.push_back(static_cast<int32_t>(std::lround(400.0 * (dx * dx + dy * dy))));
        }
    return values;
}

std::string DatabaseName(const UnitCorpusOptions& o, int d) { return o.databasePrefix + std::to_string(d); }

}  // namespace

// Without a filler the coded bytes are random.
VoiceRecording GenerateUnitCorpus(const UnitCorpusOptions& options) { return GenerateUnitCorpus(options, nullptr); }

VoiceRecording GenerateUnitCorpus(const UnitCorpusOptions& o, const CodedBytesFiller& filler) {
    const Generated g = GenerateSentences(o);
    // Must be limited exactly as in GenerateSentences, because databaseOf indexes voice.databases.
    const int databases = std::max(1, std::min(kMaxDatabases, o.databaseCount));
    SpectralSpace space;
    // At most 14 bits, which leaves the two top bits of the spectral code for the class.
    space.rows = std::max(4, std::min(0x3FFF, o.spectralCodeCount));
    space.side = std::max(2, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(space.rows)))));
    // The file number is stored in a uint8_t.
    const int dataFiles = std::max(1, std::min(255, o.dataFilesPerDatabase));

    VoiceRecording voice;
    voice.cepstralOrder = space.rows;
    voice.cepstralValues = CepstralTable(space);
    for (int d = 0; d < databases; ++d) {
        RecordedDatabase db;
        db.name = DatabaseName(o, d);
        // Prefix "v", database 1 and file 0 give "v1_0".
        for (int f = 0; f < dataFiles; ++f) db.dataFiles.push_back(db.name + "_" + std::to_string(f));
        db.layout = o.layout;
        db.writeHistory = o.writeHistory;
        voice.databases.push_back(std::move(db));
    }
    // Kept apart from the sentence generator, so the draws made for units cannot change the
    // sentences that CorpusSentences rebuilds.
    Rng rng(o.seed ^ 0xA5A5A5A5u);
    std::vector<int> sentenceInDb(databases, 0);
    for (size_t si = 0; si < g.sentences.size(); ++si) {
        const GenSentence& s = g.sentences[si];
        RecordedDatabase& db = voice.databases[g.databaseOf[si]];
        // The data files of a database take turns by sentence, so the units of one sentence share
        // a file.
        const uint8_t file = static_cast<uint8_t>(sentenceInDb[g.databaseOf[si]]++ % dataFiles);
        const int n = static_cast<int>(s.phones.size());
        auto phone = [&](int i) -> uint8_t { return i < 0 || i >= n ? kPause : s.phones[i]; };
        for (int i = 0; i < n; ++i) {
            RecordedUnit u;
            u.phoneContext = s.contexts[i];
            // Marks a unit whose successor in the sentence is the next unit of the database; the
            // last unit of a sentence keeps the bit clear.
            if (i + 1 < n) u.phoneContext[6] |= 0x80;
            const int total = s.durations[i];
            // Both halves within their bounds and together the phone's duration.
            int first = total * rng.Range(45, 55) / 100;
            // The bounds also protect the second half. With halves of 1000..1800 and a total of
            // 2100, a first half of 945 is raised to 1000, leaving 1100. This relies on the
            // duration limits set in FinishSentence.
            first = std::min(std::min(o.maxHalfSamples, total - o.minHalfSamples),
                             std::max(std::max(o.minHalfSamples, total - o.maxHalfSamples), first));
            const int second = total - first;
            u.halfSizes[0] = static_cast<int16_t>(first);
            u.halfSizes[1] = static_cast<int16_t>(second);
            const int length = first + second;
            // Steps of 50 samples, rounded to the nearest with halves going up: 1975 is 39 steps
            // and 25 over, so 40.
            u.durationLevel = Clamp8(length / 50 + (length % 50 > 24 ? 1 : 0));
            for (int k = 0; k < 3; ++k) u.pitchLevel[k] = Clamp8(s.pitch[i][k]);
            // Pitch marks one period apart; periods / 4 as bytes.
            const double hz = 40.0 + s.pitch[i][1];
            const int period = std::max(40, static_cast<int>(22050.0 / hz));
            const int marks1 = std::max(2, std::min(120, first / period + 1));
            const int marks2 = std::max(2, std::min(120, second / period + 1));
            u.firstHalfMarks = static_cast<uint8_t>(marks1);
            // One byte per gap between marks, hence one fewer than the marks: 12 and 10 marks give
            // 21 bytes. At level 150 the byte is 116 / 4 = 29.
            for (int k = 0; k < marks1 + marks2 - 1; ++k) {
                const double level = k < marks1 ? s.pitch[i][0] + (s.pitch[i][1] - s.pitch[i][0]) * k / marks1
                                                : s.pitch[i][1] + (s.pitch[i][2] - s.pitch[i][1]) * (k - marks1 + 1) / marks2;
                u.pitchMarks.push_back(Clamp8(22050.0 / (40.0 + level) / 4.0));
            }
            // Spectra and levels drift towards the neighbours at the unit's edges.
            const int own = space.PhoneRow(s.phones[i]);
            // At a phrase edge the phone stands in for the pause, so its spectrum is not pulled
            // towards row 0 or another unrelated row.
            const int left = space.PhoneRow(phone(i - 1) == kPause ? s.phones[i] : phone(i - 1));
            const int right = space.PhoneRow(phone(i + 1) == kPause ? s.phones[i] : phone(i + 1));
            // Up to half a grid step each way. The same shift serves the three points below, so a
            // unit moves as a whole and its inner drift is kept.
            const double jx = rng.Range(-10, 10) / 20.0, jy = rng.Range(-10, 10) / 20.0;
            const int rows[3] = {
                space.Nearest(0.7 * space.X(own) + 0.3 * space.X(left) + jx, 0.7 * space.Y(own) + 0.3 * space.Y(left) + jy),
                space.Nearest(space.X(own) + jx, space.Y(own) + jy),
                space.Nearest(0.7 * space.X(own) + 0.3 * space.X(right) + jx, 0.7 * space.Y(own) + 0.3 * space.Y(right) + jy),
            };
            const int cls = SpectralClassOf(s.phones[i]);
            const int energy = BaseEnergy(s.phones[i]);
            // Unlike the spectra, the levels do take the pause as a neighbour at the phrase edges.
            const int energyLeft = BaseEnergy(phone(i - 1)), energyRight = BaseEnergy(phone(i + 1));
            // The row fills bits 0-13 and the class bits 14-15: row 5 in class 2 is 0x8005, which
            // is negative as an int16, so a reader has to mask it.
            for (int k = 0; k < 3; ++k) u.spectralCode[k] = static_cast<int16_t>(rows[k] | (cls << 14));
            // A quarter of the neighbour's level is mixed in at each edge: a vowel (180) after a
            // voiceless obstruent (70) starts at 152.5 before jitter.
            u.joinLevel[0] = Clamp8(0.75 * energy + 0.25 * energyLeft + rng.Range(-5, 5));
            u.joinLevel[1] = Clamp8(energy + rng.Range(-5, 5));
            u.joinLevel[2] = Clamp8(0.75 * energy + 0.25 * energyRight + rng.Range(-5, 5));
            u.dataFile = file;
            if (filler) {
                // Called last, when the other fields of the unit are set.
                filler(u, u.codedBytes);
            } else {
                // These draws come from the same generator as the jitter, so a filler or another
                // byte count also changes the halves, spectra and levels of the units that follow.
                const int bytes = std::max(0, std::min(32767, o.codedBytesPerUnit));
                u.codedBytes.resize(static_cast<size_t>(bytes));
                for (uint8_t& b : u.codedBytes) b = static_cast<uint8_t>(rng.Next());
            }
            // Units are stored in sentence order, which the firstUnit numbers of CorpusSentences
            // count on.
            db.units.push_back(std::move(u));
        }
    }
    return voice;
}

std::vector<CorpusSentence> CorpusSentences(const UnitCorpusOptions& o) {
    const Generated g = GenerateSentences(o);
    const int databases = std::max(1, std::min(kMaxDatabases, o.databaseCount));
    std::vector<int32_t> dbUnits(databases, 0);
    for (size_t i = 0; i < g.sentences.size(); ++i) dbUnits[g.databaseOf[i]] += static_cast<int32_t>(g.sentences[i].phones.size());
    std::vector<int32_t> next(databases, 0);
    // Unit numbers run on across the databases: sizes 500, 480 and 510 start at 0, 500 and 980.
    for (int d = 1; d < databases; ++d) next[d] = next[d - 1] + dbUnits[d - 1];
    std::vector<CorpusSentence> out;
    for (size_t i = 0; i < g.sentences.size(); ++i) {
        CorpusSentence s = Describe(g.sentences[i]);
        s.database = g.databaseOf[i];
        s.firstUnit = next[s.database];
        // The next sentence of this database begins right after the units of this one.
        next[s.database] += static_cast<int32_t>(g.sentences[i].phones.size());
        out.push_back(std::move(s));
    }
    return out;
}

// The sentences follow from seed and not from o.seed; o supplies only the bounds on length and
// duration. They belong to no database, so database and firstUnit are not set here. A count of 0
// or less gives an empty list.
std::vector<CorpusSentence> GenerateTestSentences(const UnitCorpusOptions& o, int count, uint32_t seed) {
    Rng rng(seed * 2654435761u + 17u);
    std::vector<CorpusSentence> out;
    for (int i = 0; i < count; ++i) out.push_back(Describe(MakeSentence(rng, o, 0)));
    return out;
}

// Describes given words with no random part, so equal words give equal results.
CorpusSentence DescribePhrase(const std::vector<std::vector<uint8_t>>& words) {
    GenSentence s;
    for (const std::vector<uint8_t>& phones : words) {
        GenWord w;
        w.phones = phones;
        // One syllable per vowel; consonants open the syllable of the vowel after them.
        uint8_t count = 0;
        for (size_t j = 0; j < phones.size(); ++j) {
            ++count;
            if (IsVowel(phones[j])) {
                bool vowelLater = false;
                // A syllable closes at its vowel only if another vowel follows; otherwise it stays
                // open and takes the final consonants. Consonant, vowel, consonant, vowel,
                // consonant is split into 2 and 3 phones.
                for (size_t k = j + 1; k < phones.size(); ++k) vowelLater = vowelLater || IsVowel(phones[k]);
                if (vowelLater) {
                    w.syllablePhones.push_back(count);
                    count = 0;
                }
            }
        }
        // Also covers a word without any vowel, which becomes a single syllable. An empty word
        // gets none.
        if (count) w.syllablePhones.push_back(count);
        s.phones.insert(s.phones.end(), phones.begin(), phones.end());
        s.words.push_back(std::move(w));
    }
    // With no generator the durations keep their base values before lengthening and limits, and
    // the pitch has no jitter. The limits are those of default options.
    FinishSentence(s, UnitCorpusOptions{}, nullptr);
    return Describe(s);
}

}  // namespace qxdata
