/*
 * Converts phone strings of the tests between blank-separated text and raw bytes, and fills a
 * word's phone array from such bytes. PhoneBytes and PhoneNames use the same symbols for the four
 * markers.
 */
#include "phone_text.h"

#include <gtest/gtest.h>

#include <sstream>

#include "analysis/phone_inventory.h"
#include "backend/sentence_words.h"

namespace qxtest {

std::string PhoneBytes(const std::string& text) {
    std::istringstream in(text);
    std::string item;
    std::string bytes;
    while (in >> item) {
        if (item == ".") bytes += static_cast<char>(kMarkerI);
        else if (item == "+") bytes += static_cast<char>(kMarkerH);
        else if (item == "#") bytes += static_cast<char>(kMarkerK);
        else if (item == "~") bytes += static_cast<char>(kMarkerL);
        else if (item[0] == '@') bytes += static_cast<char>(std::stoi(item.substr(1)));
        else {
            const PhoneCode code = PhoneCodeFromName(item.c_str());
            // An unknown name fails the test without stopping it: its 0 byte is still appended,
            // and PhoneNames would end its text there.
            EXPECT_NE(code, 0) << item;
            bytes += static_cast<char>(code);
        }
    }
    return bytes;
}

std::string PhoneNames(const char* phones) {
    std::string text;
    for (const char* p = phones; *p; ++p) {
        // Without the cast, a byte above 127 would be negative where char is signed and match no
        // code.
        const int code = static_cast<unsigned char>(*p);
        if (!text.empty()) text += ' ';
        if (code == kMarkerI) text += '.';
        else if (code == kMarkerH) text += '+';
        else if (code == kMarkerK) text += '#';
        else if (code == kMarkerL) text += '~';
        else if (IsPhone(code)) text += PhoneName(code);
        else text += "@" + std::to_string(code);
    }
    return text;
}

void FillWordPhones(SentenceWord& w, const std::string& bytes) {
    w.phoneString = bytes.c_str();
    w.phoneCount = 0;
    // The limit counts bytes read, not phones stored, so two phones with a marker between them use
    // three places but give a phoneCount of 2.
    for (size_t b = 0; b < bytes.size() && b < static_cast<size_t>(kWordMaxPhones); ++b) {
        const auto code = static_cast<uint8_t>(bytes[b]);
        if (code >= 1 && code <= kPhoneUnnamed) w.phones[w.phoneCount++] = code;
        else if (!IsWordPhoneMarker(code)) break;
    }
}

}  // namespace qxtest
