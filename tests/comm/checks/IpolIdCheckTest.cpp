/*
 * Checks CheckIpolId, which compares the connected unit's identity in Glob.ControllerId with the
 * stored Glob.UnitID. When they differ, the operator is asked whether the unit was replaced. A yes
 * copies the magazine state into the new unit's EEPROM, and IpolIdOk turns true only if that
 * works; a no leaves the machine locked.
 */
#include "comm/checks/IpolIdCheck.h"

#include <gtest/gtest.h>

#include "support/LogLines.h"
#include "dialogs/MessageBox.h"
#include "comm/link/LinkState.h"
#include "machine/IoLink.h"
#include "unitsim/HwCommands.h"
#include "base/runstate/MagazineState.h"

namespace tolvex {
namespace {

using test::LoggedWith;

class IpolIdCheckTest : public test::IoLinkTest {
protected:
    void SetUp() override {
        IoLinkTest::SetUp();
        // Saved after the base class has set up, so TearDown gives the base class back the
        // settings it made.
        saved_ = Glob;
        link.sim.Edit([this](sim::UnitSim& s) { memory_ = sim::AddMemoryCommands(s.Main()); });
        Glob.RVymenaNastroje.AutomatickaVymena = 1;
        Glob.ControllerId = "20240042";
        Glob.ControllerVer = "IP171 v2";
        Glob.UnitID = "20240042";
        Glob.UnitVer = "IP171 v1";
        Glob.AtcTnumAdr = "A0";
        Glob.AtcWIndexAdr = "A1";
        MagStatusOk = 1;
    }
    void TearDown() override {
        InstallToolMagStateReader(nullptr);
        Glob = saved_;
        // A refused EEPROM write makes the check close the link, so the flag is raised again
        // before the base class tears down.
        LinkOpen = true;
        IoLinkTest::TearDown();
    }

    TGlob saved_;
    std::shared_ptr<sim::HwMemory> memory_;
};

TEST_F(IpolIdCheckTest, SameUnitOrCheckNotApplyingPasses) {
    CheckIpolId();
    EXPECT_TRUE(IpolIdOk);
    EXPECT_TRUE(LoggedWith("Sys:Check Ipol ID OK"));
    // From here the identities differ, and each case takes away one condition the check needs.
    // IpolIdOk is cleared before each call, so a pass must come from the call itself.
    Glob.UnitID = "99999999";
    struct Case {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"no automatic change, no lock", [] { Glob.RVymenaNastroje.AutomatickaVymena = 0; }},
        {"no stored identity", [] { Glob.UnitID = "00000000"; }},
        {"no magazine addresses", [] { Glob.AtcTnumAdr.clear(); Glob.AtcWIndexAdr.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TGlob before = Glob;
        c.change();
        IpolIdOk = false;
        CheckIpolId();
        EXPECT_TRUE(IpolIdOk);
        Glob = before;
    }
    EXPECT_TRUE(op.questions.empty());
}

TEST_F(IpolIdCheckTest, OtherUnitNotReplacedLocksTheMachine) {
    Glob.UnitID = "11111111";
    // The no is followed by two messages to confirm. The last one names both the stored and the
    // connected identity, and nothing is sent to the unit.
    op.Then(MrNo, {}, MsgDialogName).Then(MrOk).Then(MrOk);
    CheckIpolId();
    EXPECT_FALSE(IpolIdOk);
    EXPECT_TRUE(LoggedWith("Err:Ipol ID differs from ID saved in Cfg"));
    ASSERT_EQ(op.questions.size(), 3u);
    EXPECT_NE(op.questions[2].text.find("ID:11111111"), std::string::npos);
    EXPECT_NE(op.questions[2].text.find("ID:20240042"), std::string::npos);
    EXPECT_TRUE(Executed().empty());
}

TEST_F(IpolIdCheckTest, ReplacementTakesTheMagazineState) {
    Glob.UnitID = "11111111";
    InstallToolMagStateReader([](ToolMagState& s) {
        s.toolInSpindle = 12;
        s.writeIndex = 3;
        return true;
    });
    op.Then(MrYes, {}, MsgDialogName).Then(MrOk);
    CheckIpolId();
    EXPECT_TRUE(IpolIdOk);
    // The addresses are hex text, so "A0" receives the tool number 12 and "A1" the write index 3.
    link.sim.Edit([&](sim::UnitSim&) {
        EXPECT_EQ(memory_->eeprom[0xA0], 12);
        EXPECT_EQ(memory_->eeprom[0xA1], 3);
    });
    EXPECT_TRUE(LoggedWith("Sys:Check Ipol ID YKC replaced, Cfg saved to YKC"));
}

TEST_F(IpolIdCheckTest, ReplacementWithoutMagazineStateOrRefusedWriteStaysLocked) {
    Glob.UnitID = "11111111";
    // No state reader is installed yet, so even a yes cannot unlock: there is no magazine state to
    // write.
    op.Then(MrYes);
    CheckIpolId();
    EXPECT_FALSE(IpolIdOk);
    EXPECT_FALSE(MagStatusOk);
    InstallToolMagStateReader([](ToolMagState&) { return true; });
    Glob.AtcTnumAdr = "A";  // no EEPROM address: the unit refuses the write
    op.Then(MrYes);
    CheckIpolId();
    EXPECT_FALSE(IpolIdOk);
    EXPECT_FALSE(LinkOpen);
    EXPECT_TRUE(LoggedWith("Err:Check Ipol ID:data write FAILED"));
    EXPECT_TRUE(op.Done());
}

}  // namespace
}  // namespace tolvex
