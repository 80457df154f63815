#include "settings/dialog/ConfigLock.h"

#include <gtest/gtest.h>

#include "base/StartVars.h"
#include "base/runstate/ConfigDialogState.h"
#include "config/CfgPassword.h"
#include "config/Glob.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "lang/NamedTexts.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

bool AllGuarded(const TConfigControls& c, bool enabled) {
    for (const std::string& name : GuardedControls())
        if (c.at(name).enabled != enabled) return false;
    return true;
}

class ConfigLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log.SetSysLogSize(50);
        Glob.CfgHeslo = HashCfgPassword("Frezka7");
    }
    test::ScriptedOperator op;
    OperatorScope scope{op};
    TConfigControls controls;
};

TEST_F(ConfigLockTest, EveryRunStartsLockedAndTheOpeningKeepsItWithAPassword) {
    ASSERT_EQ(ConfigDialogState.SettingsLocked, 1);
    const TLockView view = ConfigLockAtOpening(controls);
    EXPECT_EQ(view.caption, StrYarvilConfigDialogLock);
    EXPECT_TRUE(view.picture.empty()) << "the button keeps the style's picture";
    EXPECT_TRUE(AllGuarded(controls, false));
    EXPECT_EQ(controls.at("TabSheetKomunikace").enabled, false);
    EXPECT_EQ(controls.count("TabSheetMisc"), 0u);
    EXPECT_TRUE(test::Logged("Sys:MachineParam Locked"));
}

// The sentinel, in whatever case the file had it, opens the lock at the opening.
TEST_F(ConfigLockTest, TheSentinelOpensAtTheOpening) {
    Glob.CfgHeslo = CfgPasswordForFile("dusk");
    const TLockView view = ConfigLockAtOpening(controls);
    EXPECT_EQ(ConfigDialogState.SettingsLocked, 0);
    EXPECT_EQ(view.caption, StrYarvilConfigDialogUnlock);
    EXPECT_TRUE(AllGuarded(controls, true));
    EXPECT_TRUE(test::Logged("Sys:MachineParam UnLocked"));
}

// The entry is upper-cased before it meets the stored hash; a wrong one
// keeps the lock, silently for the operator, and is counted in the log.
TEST_F(ConfigLockTest, TheButtonAsksThePasswordAndCountsWrongEntries) {
    const struct {
        const char* entry;
        int result;
        bool opens;
    } cases[] = {{"frezka8", HesloOkResult, false}, {"", MrCancel, false}, {"frezka7", MrCancel, true}};
    int wrong = 0;
    for (const auto& c : cases) {
        ConfigDialogState.SettingsLocked = 1;
        op.Then(c.result, c.entry, PasswordDialogName);
        const TLockView view = BtnLockClick(controls);
        EXPECT_EQ(ConfigDialogState.SettingsLocked == 0, c.opens) << c.entry;
        EXPECT_EQ(view.picture, c.opens ? LockOpenPicture : LockClosedPicture) << c.entry;
        EXPECT_TRUE(AllGuarded(controls, c.opens)) << c.entry;
        wrong += !c.opens && *c.entry;
        EXPECT_EQ(ConfigDialogState.WrongPasswords, wrong) << c.entry;
    }
    EXPECT_TRUE(test::Logged("Err:CfgLock wrong password (1)"));
    EXPECT_TRUE(op.Done());
}

// Open, the button closes the lock without asking; with the sentinel it
// opens without asking.
TEST_F(ConfigLockTest, TheButtonClosesAndTheSentinelOpensWithoutAsking) {
    ConfigDialogState.SettingsLocked = 0;
    EXPECT_EQ(BtnLockClick(controls).caption, StrYarvilConfigDialogLock);
    EXPECT_EQ(ConfigDialogState.SettingsLocked, 1);
    Glob.CfgHeslo = CfgLockSentinel;
    EXPECT_EQ(BtnLockClick(controls).caption, StrYarvilConfigDialogUnlock);
    EXPECT_EQ(ConfigDialogState.SettingsLocked, 0);
    EXPECT_TRUE(op.questions.empty());
}

// No password is built into the program: a configuration without its key
// leaves the lock with none. The button then asks nothing that could never
// open it; it says that no password is set and where one is set, and the
// lock stays closed.
TEST_F(ConfigLockTest, WithoutAPasswordTheButtonSaysWhereToSetOne) {
    test::TempProgDir dir;
    StartVars.CfgPath = dir.Path();
    StartVars.CfgName = "Default.cfg";
    Glob.CfgHeslo.clear();  // as the reader leaves it for a file without the key
    ConfigDialogState.SettingsLocked = 1;
    op.Then(MrOk, {}, MsgDialogName);
    const TLockView view = BtnLockClick(controls);
    EXPECT_EQ(ConfigDialogState.SettingsLocked, 1);
    EXPECT_EQ(view.picture, LockClosedPicture);
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(op.questions[0].dialog, MsgDialogName);
    EXPECT_EQ(op.questions[0].text, "Zámek nastavení nemá heslo, žádné heslo ho neotevře.\r\n"
                                    "Heslo se zapisuje klíčem CfgHeslo v sekci [COM] souboru " +
                                        dir.File("Default.cfg"));
    EXPECT_EQ(ConfigDialogState.WrongPasswords, 0);
    EXPECT_TRUE(op.Done());
}

}  // namespace
}  // namespace tolvex
