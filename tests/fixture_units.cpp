// Unit database files of the test voice, written with the voice builder.
#include <set>

#include "analysis/phone_inventory.h"
#include "test_support.h"
#include "writer/voice_builder.h"

namespace qxtest {
namespace {

// One recorded phrase: its phones become consecutive units with the contexts of a
// phrase ending in a statement end ('F'), each unit followed by the next one.
void AddPhrase(qxdata::RecordedDatabase& db, std::initializer_list<uint8_t> phones, int variant) {
    const std::vector<uint8_t> p(phones);
    const int n = static_cast<int>(p.size());
    auto at = [&](int i) -> uint8_t { return i < 0 || i >= n ? static_cast<uint8_t>(kMarkerF) : p[i]; };
    for (int i = 0; i < n; ++i) {
        qxdata::RecordedUnit unit;
        uint8_t position = 0;
        if (i == 0) position |= 0x80 | (4 << 3);  // phrase start: left level 4
        if (i == n - 1) position |= 0x40 | 5;     // statement end: right level 5
        uint8_t flags = i + 1 < n ? 0x80 : 0x00;
        unit.phoneContext = {at(i - 2), at(i - 1), p[i], at(i + 1), at(i + 2), position, flags};
        unit.halfSizes[0] = static_cast<int16_t>(400 + 10 * i);
        unit.halfSizes[1] = static_cast<int16_t>(420 + 10 * i);
        unit.pitchMarks = {50, 51, static_cast<uint8_t>(52 + variant), 53, 54};
        unit.firstHalfMarks = 3;
        for (int k = 0; k < 3; ++k) {
            unit.spectralCode[k] = static_cast<int16_t>((i + k + variant) % 16);
            unit.joinLevel[k] = static_cast<uint8_t>(100 + i + k);
            unit.pitchLevel[k] = static_cast<uint8_t>(120 + i + variant);
        }
        unit.durationLevel = static_cast<uint8_t>(2 + i);
        unit.dataFile = 0;
        unit.codedBytes.assign(static_cast<size_t>(30 + i), static_cast<uint8_t>(variant * 16 + i));
        db.units.push_back(unit);
    }
}

}  // namespace

// A valid unit database: one database named dbName (class "GEN") whose single data
// file has the same name, two recorded phrases, a 16-row cepstral table. The load
// size check needs every file of a speaker load to differ in size, so files whose
// size meets another one's get bytes appended that their readers ignore.
FileSet UnitDatabaseFiles(const std::string& base, const std::string& dbName, int variant) {
    qxdata::VoiceRecording voice;
    qxdata::RecordedDatabase db;
    db.name = dbName;
    db.dataFiles = {dbName};
    AddPhrase(db, {kPhoneM, kPhoneA1, kPhoneR}, variant);
    AddPhrase(db, {kPhoneK, kPhoneA0, kPhoneZ, kPhoneA0}, variant);
    voice.databases.push_back(db);
    voice.cepstralOrder = 16;

    qxdata::VoiceFiles built;
    if (!qxdata::BuildVoiceDatabase(voice, base, built)) return {};
    std::set<size_t> sizes;
    for (const auto& [name, bytes] : ProsodyTreeFiles(base, variant)) sizes.insert(bytes.size());
    FileSet files;
    for (auto& [name, bytes] : built) {
        const uint8_t pad = name == qxdata::DatabaseListName(base) ? '\n' : 0;
        while (!sizes.insert(bytes.size()).second) bytes.push_back(pad);
        files[name] = bytes;
    }
    return files;
}

}  // namespace qxtest
