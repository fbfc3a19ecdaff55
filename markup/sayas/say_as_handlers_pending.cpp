// The say-as handlers for telephones, characters, numbers, truth values, money,
// URLs and addresses that are not written yet. Each fails, so its elements stay
// plain text until the real handler lands.
#include "markup/sayas/say_as_interpret.h"

// PLACEHOLDER: replaced by the number, telephone, character, money, URL and address handlers.
int32_t InterpretSapiAddress(char*, char*, int32_t, char*, char*, const char*) { return -1; }

// PLACEHOLDER: replaced by the number, telephone, character, money, URL and address handlers.
int32_t InterpretSapiEmail(char*, char*, int32_t, char*, char*, const char*) { return -1; }

// PLACEHOLDER: replaced by the number, telephone, character, money, URL and address handlers.
int32_t InterpretSapiWeb(char*, char*, int32_t, char*, char*, const char*) { return -1; }

// PLACEHOLDER: replaced by the number, telephone, character, money, URL and address handlers.
int32_t InterpretSapiNumber(char*, char*, int32_t, char*, char*, const char*) { return -1; }

// PLACEHOLDER: replaced by the number, telephone, character, money, URL and address handlers.
int32_t InterpretSapiCurrency(char*, char*, int32_t, char*, char*, const char*) { return -1; }

// PLACEHOLDER: replaced by the number, telephone, character, money, URL and address handlers.
int32_t InterpretSapiPhone(char*, char*, int32_t, char*, char*, const char*) { return -1; }

// PLACEHOLDER: replaced by the number, telephone, character, money, URL and address handlers.
int32_t InterpretSayAsTelephone(char*, char*, int32_t, char*, char*, const char*) { return -1; }

// PLACEHOLDER: replaced by the number, telephone, character, money, URL and address handlers.
int32_t InterpretVxmlPhone(char*, char*, int32_t, char*, char*, const char*) { return -1; }

// PLACEHOLDER: replaced by the number, telephone, character, money, URL and address handlers.
int32_t InterpretSayAsCharacters(char*, char*, int32_t, char*, char*, const char*) { return -1; }

// PLACEHOLDER: replaced by the number, telephone, character, money, URL and address handlers.
int32_t InterpretSayAsCardinal(char*, char*, int32_t, char*, char*, const char*) { return -1; }

// PLACEHOLDER: replaced by the number, telephone, character, money, URL and address handlers.
int32_t InterpretSayAsNumber(char*, char*, int32_t, char*, char*, const char*) { return -1; }

// PLACEHOLDER: replaced by the number, telephone, character, money, URL and address handlers.
int32_t InterpretSayAsOrdinal(char*, char*, int32_t, char*, char*, const char*) { return -1; }

// PLACEHOLDER: replaced by the number, telephone, character, money, URL and address handlers.
int32_t InterpretSayAsDigits(char*, char*, int32_t, char*, char*, const char*) { return -1; }

// PLACEHOLDER: replaced by the number, telephone, character, money, URL and address handlers.
int32_t InterpretSayAsFraction(char*, char*, int32_t, char*, char*, const char*) { return -1; }

// PLACEHOLDER: replaced by the number, telephone, character, money, URL and address handlers.
int32_t InterpretSayAsBoolean(char*, char*, int32_t, char*, char*, const char*) { return -1; }

// PLACEHOLDER: replaced by the number, telephone, character, money, URL and address handlers.
int32_t InterpretSayAsCurrency(char*, char*, int32_t, char*, char*, const char*) { return -1; }

// PLACEHOLDER: replaced by the number, telephone, character, money, URL and address handlers.
int32_t InterpretSayAsNet(char*, char*, int32_t, char*, char*, const char*) { return -1; }

// PLACEHOLDER: replaced by the number, telephone, character, money, URL and address handlers.
int32_t InterpretSayAsAddress(char*, char*, int32_t, char*, char*, const char*) { return -1; }

