// Reader of the container directory, for the qxdb tool and for tests that check
// what the writer produced. Every field is validated against the file's real size
// before it is used, so a malformed container gives an error message, never an
// out-of-bounds read.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qxdata {

struct ContainerRow {
    std::string name;  // unscrambled, up to its terminator
    std::string file;  // unscrambled container path stored in the row
    int32_t offset = 0;
    int32_t size = 0;
};

// Reads and checks the directory: a complete 12-byte header, name length 512,
// row count 0..128, all rows present, both name fields of every row terminated
// within the field, and every slice (offset, size >= 0) inside the container.
// On failure rows is empty and *error says what is wrong. *key receives the
// stored key field when key is not null.
bool ReadContainer(const std::string& path, std::vector<ContainerRow>& rows, std::string* error = nullptr,
                   int32_t* key = nullptr);

// The same checks on a container image in memory.
bool ParseContainerImage(const std::vector<uint8_t>& image, std::vector<ContainerRow>& rows,
                         std::string* error = nullptr, int32_t* key = nullptr);

// The slice of a row read by ReadContainer from the container at path.
bool ReadContainerSlice(const std::string& path, const ContainerRow& row, std::vector<uint8_t>& bytes,
                        std::string* error = nullptr);

}  // namespace qxdata
