/*
 * Encodes one dictionary entry as a run of fields, each opened by a letter ('L', 'M', 'O', 'P' or
 * 'S') and closed by kEntryFieldEnd. EncodeDicEntry checks the counts, then calls one Put function
 * per field in a fixed order, all appending to one local buffer. The Put functions refuse values
 * that the field's format cannot represent, and the first refusal ends the encoding with its
 * message. A helper may leave half a field behind when it fails, which does no harm because the
 * buffer reaches the caller only on success.
 */
#include "writer/dic_entry_writer.h"

#include "analysis/coded_number.h"

namespace qxdata {

namespace {

bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

// EncodeCodedNumber fills one or two bytes and returns how many; 0 means the value cannot be
// coded, and then nothing is appended.
bool PutNumber(std::vector<uint8_t>& out, int32_t value, const char* what, std::string* error) {
    uint8_t bytes[2];
    const int n = EncodeCodedNumber(value, bytes);
    if (n == 0)
        return Fail(error, std::string(what) + " " + std::to_string(value) + " is outside 0-" +
                               std::to_string(kCodedNumberMax));
    out.insert(out.end(), bytes, bytes + n);
    return true;
}

// Form and marks bytes: 255 is stored as 127, so 127 itself cannot be stored.
bool PutFormBytes(std::vector<uint8_t>& out, const std::string& text, bool slashAllowed, std::string* error) {
    for (char c : text) {
        const auto b = static_cast<uint8_t>(c);
        if (b == 0) return Fail(error, "lexical form or vowel marks with a zero byte");
        if (b == 127) return Fail(error, "byte 127 stands for 255 in lexical forms and vowel marks");
        // The first '/' divides form from marks, so one inside the form would move its remainder
        // into the marks. Within the marks a further '/' is allowed.
        if (b == '/' && !slashAllowed) return Fail(error, "a lexical form ends at '/'");
        out.push_back(b == 255 ? 127 : b);
    }
    return true;
}

// The field is built apart from out because its total length, opening letter and end mark
// included, has to be known before it is accepted.
bool PutAnalysis(std::vector<uint8_t>& out, const EntryAnalysis& a, std::string* error) {
    if (a.tag > 127) return Fail(error, "analysis tag above 127");
    std::vector<uint8_t> field = {'L', static_cast<uint8_t>(a.tag == 0 ? kEntryNoTag : a.tag)};
    // The six numbers carry no labels, so their order alone tells them apart; zeros are written
    // too, never skipped.
    if (!PutNumber(field, a.morphType, "morph type", error) || !PutNumber(field, a.connClass, "connection class", error) ||
        !PutNumber(field, a.morphTag, "morph tag", error) || !PutNumber(field, a.formCode, "form code", error) ||
        !PutNumber(field, a.stressPosition, "stress position", error) ||
        !PutNumber(field, a.stressKey, "stress key", error))
        return false;
    // With neither form nor marks the separator is dropped as well, and the end mark directly
    // follows the numbers.
    if (!a.lexicalForm.empty() || !a.vowelMarks.empty()) {
        // A separator equal to the end mark would look like the close of the field.
        if (a.separator == 0 || a.separator == kEntryFieldEnd) return Fail(error, "separator byte 0 or 255");
        field.push_back(a.separator);
        if (!PutFormBytes(field, a.lexicalForm, false, error)) return false;
        // The '/' is written only when marks follow. Form "ab" alone gives separator, "ab"; marks
        // "x" alone give separator, "/x".
        if (!a.vowelMarks.empty()) {
            field.push_back('/');
            if (!PutFormBytes(field, a.vowelMarks, true, error)) return false;
        }
    }
    field.push_back(kEntryFieldEnd);
    if (field.size() > kEntryAnalysisFieldLimit)
        return Fail(error, "'L' field of " + std::to_string(field.size()) + " bytes (at most 29) would give no analysis");
    out.insert(out.end(), field.begin(), field.end());
    return true;
}

// An empty string is accepted and gives just 'M' and the end mark, which differs from an entry
// without letter marks, where no field is written.
bool PutLetterMarks(std::vector<uint8_t>& out, const std::string& marks, std::string* error) {
    if (marks.size() > kEntryMaxLetterMarks) return Fail(error, "letter marks longer than 29 bytes");
    out.push_back('M');
    for (char c : marks) {
        const auto b = static_cast<uint8_t>(c);
        if (b == 0 || b > 253) return Fail(error, "letter marks hold bytes 1-253 only");
        out.push_back(b);
    }
    out.push_back(kEntryFieldEnd);
    return true;
}

bool PutClass(std::vector<uint8_t>& out, const EntryClass& c, std::string* error) {
    if (c.value == 0 || c.value > 253) return Fail(error, "class value outside 1-253");
    if (c.attribute > 127) return Fail(error, "class attribute above 127");
    out.push_back('O');
    out.push_back(c.value);
    // Attribute 0 means none and is left out: the field then takes three bytes, against five with
    // an attribute.
    if (c.attribute != 0) {
        out.push_back(kEntryAttributeMark);
        out.push_back(c.attribute);
    }
    out.push_back(kEntryFieldEnd);
    return true;
}

bool PutPronunciation(std::vector<uint8_t>& out, const EntryPronunciation& p, std::string* error) {
    if (p.phones.empty() || p.phones.size() > kEntryMaxPhones)
        return Fail(error, "a pronunciation holds 1-64 phone codes");
    if (p.tag > 127) return Fail(error, "pronunciation tag above 127");
    out.push_back('P');
    for (PhoneCode code : p.phones) {
        if (!IsPhoneStringByte(code)) return Fail(error, "byte " + std::to_string(code) + " is no phone-string code");
        out.push_back(code);
    }
    // The tag byte is written even when only the number is set, so that the number always comes
    // second after the mark. Tag 0 with number 5 gives mark, kEntryNoTag, coded 5; tag 3 with
    // number 0 gives mark, 3.
    if (p.tag != 0 || p.number != 0) {
        out.push_back(kEntryAttributeMark);
        out.push_back(p.tag == 0 ? kEntryNoTag : p.tag);
        if (p.number != 0 && !PutNumber(out, p.number, "pronunciation number", error)) return false;
    }
    out.push_back(kEntryFieldEnd);
    return true;
}

}  // namespace

bool EncodeDicEntry(const EntryDesc& entry, std::vector<uint8_t>& content, std::string* error) {
    if (entry.pronunciations.size() > kEntryMaxPronunciations) return Fail(error, "more than 6 pronunciations");
    size_t attributes = 0;
    // Adds 1 for each class that has an attribute. Classes without one are not counted here and
    // are limited only by the total content size.
    for (const EntryClass& c : entry.classes) attributes += c.attribute != 0;
    if (attributes > kEntryMaxAttributes) return Fail(error, "more than 7 class attributes");
    // Collected locally and moved into content at the very end, so a failure leaves the caller's
    // bytes unchanged.
    std::vector<uint8_t> out;
    for (const EntryAnalysis& a : entry.analyses)
        if (!PutAnalysis(out, a, error)) return false;
    if (entry.letterMarks && !PutLetterMarks(out, *entry.letterMarks, error)) return false;
    for (const EntryClass& c : entry.classes)
        if (!PutClass(out, c, error)) return false;
    for (const EntryPronunciation& p : entry.pronunciations)
        if (!PutPronunciation(out, p, error)) return false;
    // The presence of spelling alone writes a field: 'S' and the end mark with both flags off,
    // "SA*" and the end mark with both on.
    if (entry.spelling) {
        out.push_back('S');
        if (entry.spelling->cancelled) out.push_back('A');
        if (entry.spelling->englishLetters) out.push_back('*');
        out.push_back(kEntryFieldEnd);
    }
    // Fields that each pass their own limit can still add up to too much, so the sum is tested
    // once all are in place.
    if (out.size() > kEntryContentLimit)
        return Fail(error, "content of " + std::to_string(out.size()) + " bytes is beyond the decoder's 699");
    content = std::move(out);
    return true;
}

}  // namespace qxdata
