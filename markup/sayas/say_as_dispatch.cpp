// The interpret-as names and the dispatcher that hands a say-as element to the
// handler of its name.
#include "markup/sayas/say_as_interpret.h"
#include "markup/sayas/say_as_steps.h"
#include "tpp/string_table.h"

const char* const SayAsInterpretNames[kSayAsInterpretCount] = {
    "sapi:address",
    "sapi:currency",
    "sapi:date",
    "sapi:email",
    "sapi:number",
    "sapi:phone",
    "sapi:time",
    "sapi:web",
    "ssml:cardinal",
    "ssml:characters",
    "ssml:date",
    "ssml:ordinal",
    "ssml:telephone",
    "ssml:time",
    "qxml:duration",
    "vxml:boolean",
    "vxml:currency",
    "vxml:date",
    "vxml:digits",
    "vxml:number",
    "vxml:phone",
    "vxml:time",
};

const SayAsHandler SayAsInterpretHandlers[kSayAsInterpretCount] = {
    InterpretSapiAddress,
    InterpretSapiCurrency,
    InterpretSapiDate,
    InterpretSapiEmail,
    InterpretSapiNumber,
    InterpretSapiPhone,
    InterpretSapiTime,
    InterpretSapiWeb,
    InterpretSayAsCardinal,
    InterpretSayAsCharacters,
    InterpretSayAsDate,
    InterpretSayAsOrdinal,
    InterpretSayAsTelephone,
    InterpretSayAsTime,
    InterpretSayAsDuration,
    InterpretSayAsBoolean,
    InterpretSayAsCurrency,
    InterpretVxmlDate,
    InterpretSayAsDigits,
    InterpretSayAsNumber,
    InterpretVxmlPhone,
    InterpretVxmlTime,
};

int32_t InterpretSayAs(char* text, char* out, int32_t outSize, const char* name, char* format, char* detail,
                       const char* pause, TPP*) {
    const int row = SearchStringTable(SayAsInterpretNames, name, kSayAsInterpretCount, kStringTableIgnoreCase);
    if (row < 0 || !text) {
        SayAsCopyElementText(text, out, outSize);
        return -1;
    }
    // An absent format or detail is an empty one; a handler may write its default
    // format into the buffer, so a stand-in must be writable.
    char emptyFormat[kSayAsFieldSize] = "";
    char emptyDetail[kSayAsFieldSize] = "";
    const int32_t result = SayAsInterpretHandlers[row](text, out, outSize, format ? format : emptyFormat,
                                                       detail ? detail : emptyDetail, pause ? pause : "");
    if (result < 0) {
        SayAsCopyElementText(text, out, outSize);
        return -1;
    }
    return 1;
}
