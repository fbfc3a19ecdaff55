// Usage history of unit selection: per unit, how often it was a final candidate and
// how often it was chosen, kept from one load to the next in one ".his" file per
// unit database (int32 unit count, then both counters of every unit).
#pragma once

struct UnitDbInfo;

// Reads the counters of the database: from the plain file at path when there is
// one, else from the container. A missing file means zero counts (1); 0 when the
// file ends early or was written for another unit count.
int Read_Unit_History(UnitDbInfo* db, const char* path);
// Writes the counters of the database as the plain file path, creating the missing
// folders above it. The file is replaced only once it is wholly written, so a
// failure leaves an earlier file as it was. 1, or 0 when it cannot be written.
int Write_Unit_History(const UnitDbInfo* db, const char* path);
