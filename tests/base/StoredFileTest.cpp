#include "base/StoredFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/MsgTable.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

// A backup is made only from a file that was read clean: a file read damaged
// in this run stays out of its backup even when its kept copy is gone (the
// operator removed it, or it could not be made), and once written whole it
// is backed up again.
TEST(StoredFile, ABackupIsMadeOnlyFromAFileReadClean) {
    test::TempProgDir dir;
    test::ScriptedOperator op;
    OperatorScope scope(op);
    ResetStoredFiles();
    const std::string file = dir.File("Settings.txt"), backup = dir.File("Settings.txt.bak");
    dir.Write("Settings.txt", "A=1\r\n");
    ASSERT_EQ(BackupBeforeSave(file, backup), 0);
    EXPECT_EQ(dir.Read("Settings.txt.bak"), "A=1\r\n") << "read clean: backed up";

    dir.Write("Settings.txt", "A=1x\r\n");
    op.Then(1, {}, "TTolvMsgDialog");
    ReportDamagedFile({.path = file, .backup = backup, .cause = "x", .keep = KeepBy::Copy});
    ASSERT_EQ(dir.Read("Settings.txt.damaged"), "A=1x\r\n");
    std::remove(dir.File("Settings.txt.damaged").c_str());
    ASSERT_EQ(BackupBeforeSave(file, backup), 0);
    EXPECT_EQ(dir.Read("Settings.txt.bak"), "A=1\r\n") << "read damaged: the last good copy stays";

    ForgetDamagedRead(file);  // written whole
    dir.Write("Settings.txt", "A=2\r\n");
    ASSERT_EQ(BackupBeforeSave(file, backup), 0);
    EXPECT_EQ(dir.Read("Settings.txt.bak"), "A=2\r\n");
    EXPECT_TRUE(op.Done());
    ResetStoredFiles();
}

// The shared report of damaged values: the first value's line, key and
// cause, how many more, and the defaults in force by their keys.
TEST(StoredFile, DamagedValuesAreToldByLineKeyCauseAndTheDefaultInForce) {
    const std::vector<TDamagedValue> values = {
        {.line = 12, .text = "  VmaxX=9e999\r", .key = "VmaxX", .why = DamagedValueWhy(ValueFault::OutOfRange), .used = "20"},
        {.line = 40, .text = "LimitX=12.5abc", .key = "LimitX", .why = DamagedValueWhy(ValueFault::NoNumber), .used = "200"},
    };
    EXPECT_EQ(DamagedValuesCause(values), "řádek 12: VmaxX=9e999 (číslo mimo rozsah) a dalších 1");
    EXPECT_EQ(DamagedValuesCause({values[1]}), "řádek 40: LimitX=12.5abc (není číslo)");
    EXPECT_EQ(DamagedValuesGoOn(values), Msg(550) + " VmaxX=20, LimitX=200");
    EXPECT_EQ(CutAtLineEndCause(10, {"OfukOn", "OfukOff", "KontrolaPoVymene", "X"}),
              "soubor končí po řádku 10, chybí: OfukOn, OfukOff, KontrolaPoVymene a dalších 1");
    EXPECT_EQ(MissingLinesCause({"KontrolaPoVymene"}), "chybí: KontrolaPoVymene");
}

}  // namespace
}  // namespace tolvex
