// Unit database files of the test voice.
#include "test_support.h"

namespace qxtest {

// PLACEHOLDER (replaced once the unit index is parsed): only the database list is
// read, the other files only need to exist.
FileSet UnitDatabaseFiles(const std::string& base, const std::string& dbName, int variant) {
    int serial = variant * 100 + 50;
    FileSet files;
    files[base + "ttsdata/dist_tbl/cepdist.tbl"] = Filler(serial);
    files[base + "dblist.idx"] = Bytes("1\n" + dbName + ".idx GEN\n");
    files[base + "mc_idx_tbl/" + dbName + ".idx"] = Filler(serial);
    files[base + "class.idx"] = Filler(serial);
    files[base + "classhp.idx"] = Filler(serial);
    files[base + "dat/" + dbName + ".dat"] = Filler(serial);
    files[base + "dat/" + dbName + ".upm"] = Filler(serial);
    return files;
}

}  // namespace qxtest
