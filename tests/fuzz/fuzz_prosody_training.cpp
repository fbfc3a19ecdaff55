// The CART learner on tables of any content, and the prosody trees learned from
// measured sentences of any content: every learned tree is one the engine's loader
// accepts and that gives the learner's value on every training row.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "backend/decision_tree.h"
#include "backend/prosody_files.h"
#include "fuzz/fuzz_harness.h"
#include "runtime/text.h"
#include "voice/cart.h"
#include "voice/prosody_training.h"
#include "writer/tree_writer.h"

namespace qxfuzz {

namespace {

// Takes values off the input in order. pos never passes size, so the subtraction in More cannot
// wrap. Past the end Byte gives 0 and Bytes a shorter string, so callers need no check of their
// own for a truncated input.
struct Reader {
    const uint8_t* data;
    size_t size;
    size_t pos = 0;
    bool More(size_t n = 1) const { return size - pos >= n; }
    uint8_t Byte() { return More() ? data[pos++] : 0; }
    int16_t Int16() {
        const uint8_t lo = Byte(), hi = Byte();
        return static_cast<int16_t>(lo | (hi << 8));
    }
    std::string Bytes(size_t n) {
        n = std::min(n, size - pos);
        std::string s(reinterpret_cast<const char*>(data + pos), n);
        pos += n;
        return s;
    }
};

// The tree parsed by the engine as it parses a file (file byte order), then checked
// against the learner's values on every row of the table.
bool EngineAgrees(const qxvoice::CartFit& fit, const qxvoice::CartTable& table, int featureCount, int width) {
    std::string why;
    if (!qxdata::CheckTree(fit.tree, &why)) return false;
    // The row loop below indexes leafOfRow by table row, so the two must have the same length
    // first.
    if (fit.leafOfRow.size() != table.rows()) return false;
    const std::vector<uint8_t> image = qxdata::SerializeTree(fit.tree);
    const int32_t byteOrder = ByteOrderFlag;
    // ByteOrderFlag is shared by the whole process, so it is set for the parse alone and put back
    // before anything can return.
    ByteOrderFlag = 0;
    DecisionTree tree{};
    tree.image = image.data();
    tree.imageSize = static_cast<int32_t>(image.size());
    const int parsed = Parse_Tree(&tree, featureCount, width);
    ByteOrderFlag = byteOrder;
    // The bytes belong to the local vector, so the tree gives up its pointer to them before it is
    // evaluated and freed.
    tree.image = nullptr;
    tree.imageSize = 0;
    // The cursor must stand at the end of the image: a tree that parses but leaves bytes over
    // means that writer and loader disagree about the layout.
    bool ok = parsed == kTreeOk && tree.cursor == static_cast<int32_t>(image.size());
    std::vector<int16_t> out(static_cast<size_t>(width));
    // Each row is checked twice: TreeLeafRow walks the learner's description to the leaf number,
    // and Eval_Tree_Vector walks the parsed tree to the values, which must match exactly. A failed
    // parse skips the loop but still reaches Free_Tree.
    for (size_t r = 0; ok && r < table.rows(); ++r) {
        const int32_t leaf = fit.leafOfRow[r];
        ok = leaf >= 0 && static_cast<size_t>(leaf) < fit.tree.leaves.size() &&
             qxvoice::TreeLeafRow(fit.tree, table.features(r)) == leaf;
        if (!ok) break;
        Eval_Tree_Vector(&tree, table.features(r), out.data());
        ok = out == fit.tree.leaves[static_cast<size_t>(leaf)];
    }
    Free_Tree(&tree);
    return ok;
}

// Questions on the longest path from a child down. A negative child is a leaf and counts 0, so a
// root with two leaves has depth 1.
int Depth(const qxdata::TreeDesc& tree, int16_t child) {
    if (child < 0) return 0;
    const qxdata::TreeNodeDesc& n = tree.nodes[static_cast<size_t>(child)];
    return 1 + std::max(Depth(tree, n.yes), Depth(tree, n.no));
}

}  // namespace

// The first five bytes set up the learner and the rest are table rows. A mode of 0x1C, for
// example, means regression with width 1 + 14 % 3 = 3 and a least leaf size of 1 + 3 = 4.
bool FuzzCart(const uint8_t* data, size_t size) {
    Reader in{data, size};
    const int features = 1 + in.Byte() % 8;
    const uint8_t mode = in.Byte();
    const bool classify = mode & 1;
    const int width = classify ? 1 : 1 + (mode >> 1) % 3;
    qxvoice::CartOptions options;
    options.minLeafSize = 1 + (mode >> 3) % 4;
    options.maxDepth = in.Byte() % 12;
    const uint16_t kinds = static_cast<uint16_t>(in.Byte() | (in.Byte() << 8));
    // Two bits per feature, so eight features fill the 16 bits; the value 3 wraps to 0. With kinds
    // 0x0E, feature 0 gets kind 2 and feature 1 gets kind 0.
    for (int f = 0; f < features; ++f)
        options.features.push_back(static_cast<qxvoice::CartFeature>(((kinds >> (2 * f)) & 3) % 3));
    // Features of one byte (many repeats), targets of two.
    qxvoice::CartTable table(features, width);
    std::vector<int16_t> x(static_cast<size_t>(features)), y(static_cast<size_t>(width));
    // Only whole rows are added: with 3 features and width 2 a row takes 7 bytes, and a shorter
    // tail is dropped. The table may stay empty, and learning must succeed even then.
    while (in.More(static_cast<size_t>(features + 2 * width))) {
        for (int16_t& v : x) v = static_cast<int8_t>(in.Byte());
        for (int16_t& v : y) v = in.Int16();
        table.Add(x.data(), y.data());
    }
    qxvoice::CartFit fit;
    const bool learned = classify ? qxvoice::LearnClassificationTree(table, options, fit)
                                  : qxvoice::LearnRegressionTree(table, options, fit);
    if (!learned || !EngineAgrees(fit, table, features, width)) return false;
    // A tree without questions has no node 0 to start from, so its depth is not measured.
    if (!fit.tree.nodes.empty() && Depth(fit.tree, 0) > options.maxDepth) return false;
    // No question may use a feature marked unused, and a set question is asked exactly when the
    // feature is categorical.
    for (const qxdata::TreeNodeDesc& n : fit.tree.nodes)
        if (options.features[n.feature] == qxvoice::CartFeature::kUnused ||
            (n.question == qxdata::kTreeSetQuestion) != (options.features[n.feature] == qxvoice::CartFeature::kCategorical))
            return false;
    // Every leaf keeps the least rows, and its value is one of its rows' values
    // (classification) or lies within theirs (regression).
    std::vector<size_t> rows(fit.tree.leaves.size(), 0);
    // EngineAgrees has already checked that every leafOfRow entry is a valid leaf, so it can index
    // rows here.
    for (size_t r = 0; r < table.rows(); ++r) ++rows[static_cast<size_t>(fit.leafOfRow[r])];
    for (size_t leaf = 0; leaf < rows.size(); ++leaf) {
        // The least size binds only once the tree has split; a single leaf holds whatever the
        // table has, which may be fewer rows or none.
        if (!fit.tree.nodes.empty() && rows[leaf] < static_cast<size_t>(options.minLeafSize)) return false;
        for (int k = 0; k < width; ++k) {
            int16_t low = INT16_MAX, high = INT16_MIN;
            bool seen = false, equal = false;
            const int16_t value = fit.tree.leaves[leaf][static_cast<size_t>(k)];
            for (size_t r = 0; r < table.rows(); ++r) {
                if (static_cast<size_t>(fit.leafOfRow[r]) != leaf) continue;
                const int16_t t = table.targets(r)[k];
                low = std::min(low, t);
                high = std::max(high, t);
                equal |= t == value;
                seen = true;
            }
            // A leaf without rows has nothing to compare with. For targets 10 and 20, regression
            // may give 15 but classification must give 10 or 20.
            if (seen && (classify ? !equal : value < low || value > high)) return false;
        }
    }
    // The margins allow for rounding in the sums; the absolute one still leaves room when the root
    // impurity is 0.
    return fit.leafImpurity <= fit.rootImpurity * (1 + 1e-9) + 1e-6;
}

bool FuzzProsodyTraining(const uint8_t* data, size_t size) {
    // Words: flag (bit 0 ends the sentence, bits 1-2 the pause), text, phone string,
    // boundary code, tag, word-list byte, then measured phones (two bytes of length,
    // three of pitch), each part with a length byte of its own.
    static const int32_t kPauses[4] = {-1, -2, 0, 150};
    Reader in{data, size};
    std::vector<qxvoice::MeasuredSentence> sentences(1);
    // Every pass takes at least the flag byte, so the loop ends on any input. A flag of 5 ends the
    // sentence after this word and picks pause entry 2, which is 0.
    while (in.More()) {
        const uint8_t flag = in.Byte();
        qxvoice::MeasuredWord w;
        w.text = in.Bytes(in.Byte() % 32);
        // Lengths run to 67, past the 64 codes a phone string may hold, and the bytes can be
        // anything, so sentences that have to be refused occur as well.
        w.phones = in.Bytes(in.Byte() % 68);
        w.boundary = in.Byte() % 21;
        w.pause = kPauses[(flag >> 1) & 3];
        w.tag = in.Byte();
        w.wordListByte = in.Byte();
        // The count is drawn separately from the phone string, so the measured phones need not
        // match it in number.
        const int measured = in.Byte() % 68;
        for (int p = 0; p < measured && in.More(5); ++p) {
            qxvoice::MeasuredPhone m;
            m.samples = static_cast<uint16_t>(in.Int16());
            for (uint8_t& level : m.pitch) level = in.Byte();
            w.measured.push_back(m);
        }
        sentences.back().words.push_back(std::move(w));
        if (flag & 1) sentences.emplace_back();
    }
    // Only the last sentence can be empty, when the input is empty or its last word ended a
    // sentence. It is dropped so that the sentence count below is exact.
    if (sentences.back().words.empty()) sentences.pop_back();

    qxvoice::ProsodyTrainingOptions options = qxvoice::DefaultProsodyTrainingOptions();
    for (qxvoice::CartOptions* o : {&options.duration, &options.pitchType, &options.pitchContour, &options.breaks}) {
        // Leaves of one row let even a tiny input grow trees with questions, while the depth limit
        // bounds their size.
        o->minLeafSize = 1;
        o->maxDepth = 6;
    }
    qxvoice::ProsodyTables tables;
    qxvoice::ProsodyTrainingStats stats;
    qxvoice::BuildProsodyTables(sentences, options, tables, stats);
    // Each sentence must be either used or listed as refused, so none disappears without a trace.
    if (stats.sentences != sentences.size() || stats.used + stats.refused.size() != stats.sentences) return false;
    size_t phones = 0, syllables = 0;
    for (const qxvoice::CartTable& t : tables.duration) phones += t.rows();
    // A syllable adds one row to the type table and one to the contour table of the same index, so
    // their row counts must agree and only one is summed.
    for (size_t k = 0; k < tables.pitchType.size(); ++k) {
        if (tables.pitchType[k].rows() != tables.pitchContour[k].rows()) return false;
        syllables += tables.pitchType[k].rows();
    }
    if (phones != stats.phones || syllables != stats.syllables || tables.breaks.rows() != stats.boundaries) return false;
    for (size_t r = 0; r < tables.breaks.rows(); ++r) {
        const int16_t t = tables.breaks.targets(r)[0];
        if (t != qxvoice::kBreakValue && t != qxvoice::kNoBreakValue) return false;
    }

    qxvoice::ProsodyTrees trees;
    if (!qxvoice::LearnProsodyTrees(tables, options, trees)) return false;
    for (size_t c = 0; c < trees.duration.size(); ++c)
        if (!EngineAgrees(trees.duration[c], tables.duration[c], kDurationFeatureCount, 1)) return false;
    for (size_t k = 0; k < trees.pitchType.size(); ++k) {
        // The contour tree is checked on contourRows from the learner instead of
        // tables.pitchContour, because leafOfRow needs one entry for each row of the table it is
        // compared with.
        if (!EngineAgrees(trees.pitchType[k], tables.pitchType[k], kPitchFeatureCount, 1) ||
            !EngineAgrees(trees.pitchContour[k], trees.contourRows[k], kPitchFeatureCount, kPitchContourLength))
            return false;
        // The pitch type trees must not ask about feature 11; the contour trees are not held to
        // this.
        for (const qxdata::TreeNodeDesc& n : trees.pitchType[k].tree.nodes)
            if (n.feature == 11) return false;
    }
    if (!EngineAgrees(trees.breaks, tables.breaks, kBreakFeatureCount, 1)) return false;
    return qxvoice::ProsodyTreeFiles(trees, "data-lunara/P22/").size() == 15;
}

}  // namespace qxfuzz
