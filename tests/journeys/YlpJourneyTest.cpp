// The YLP operator screen (GUItype YLP): a drawing opened by its name from
// the screen's own entry, its job started from the action column.
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include <QTableWidget>
#include <QTest>

#include "Journey.h"
#include "OperatorSteps.h"
#include "gui/mainwindow/MainForm.h"
#include "gui/mainwindow/PanelMill.h"
#include "gui/mainwindow/PanelYlp.h"

namespace tolvex::test {
namespace {

// The tool names a drawing file gives its layers ("  T1=Freza 3 mm,HSS,..."),
// by tool number.
std::vector<std::string> DrawingToolNames(const std::string& file) {
    std::ifstream in(file);
    std::vector<std::string> names;
    const std::regex tool("^\\s*T([0-9]+)=([^,]*),");
    std::smatch m;
    for (std::string line; std::getline(in, line);)
        if (std::regex_search(line, m, tool)) {
            const size_t n = std::stoul(m[1].str());
            if (names.size() < n) names.resize(n);
            names[n - 1] = m[2].str();
        }
    return names;
}

class YlpJourney : public Journey {
protected:
    // Down to "Otevřít soubor", Enter, the name typed and Enter: the data
    // folder's drawing "cover" is loaded, kept where it was drawn.
    bool OpenCover(TMainForm& window) {
        TPanelYlp* ylp = window.PanelYlp;
        PressKey(&window, Qt::Key_Down);
        PressKey(&window, Qt::Key_Return);
        if (!WaitUntil([&] { return ylp->YlpEdit->isVisible(); })) return false;
        answers->Click("DxfInputDialog", "Btn00");
        if (!TypeInto(ylp, "YlpEdit", "cover")) return false;
        QTest::keyClick(ylp->YlpEdit, Qt::Key_Return);
        return WaitUntil([&] { return !ylp->YlpEdit->isVisible(); }) && answers->AllGiven();
    }
};

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Down to "Otevřít soubor" and Enter: the entry lists the data folder's
// drawings; the name typed loads it, its tools fill the table. "Start
// obrábění" runs the job: while it runs, the milling panel shows the layer
// strip with the drawing's tools, under the panel's keys and covering none
// of them; at its end the screen is back, the machine parked, every output
// off again.
TEST_F(YlpJourney, ADrawingOpenedByNameRunsWithItsLayerStripAndTheScreenComesBack) {
    SetCfg("GUItype", "YLP");
    SetCfg("DataDir2D", ProgFile("demo") + "/");
    ASSERT_TRUE(StartToReady()) << Describe();
    TMainForm& window = Window();
    TPanelYlp* ylp = window.PanelYlp;
    ASSERT_TRUE(ylp->isVisible());

    PressKey(&window, Qt::Key_Down);
    PressKey(&window, Qt::Key_Return);
    ASSERT_TRUE(WaitUntil([&] { return ylp->YlpEdit->isVisible(); })) << Describe();
    EXPECT_TRUE(ylp->YlpMemoFile->toPlainText().contains("cover.ydf", Qt::CaseInsensitive))
        << ylp->YlpMemoFile->toPlainText().toStdString();
    answers->Click("DxfInputDialog", "Btn00");
    ASSERT_TRUE(TypeInto(ylp, "YlpEdit", "cover"));
    // Enter in the entry the name was typed into.
    QTest::keyClick(ylp->YlpEdit, Qt::Key_Return);
    ASSERT_TRUE(WaitUntil([&] { return !ylp->YlpEdit->isVisible(); }))
        << Describe();
    ASSERT_TRUE(answers->AllGiven()) << Describe();
    const std::vector<std::string> tools = DrawingToolNames(ProgFile("demo/cover.ydf"));
    ASSERT_GE(tools.size(), 2u);
    for (int t = 1; t <= 2; ++t)
        EXPECT_EQ(ylp->YlpStrGridParam->item(t + 1, 2)->text().toStdString(), tools[static_cast<size_t>(t - 1)]);

    // What the milling panel shows once the job runs.
    QTableWidget* strip = ylp->YLPStrGridLayer;
    std::vector<std::string> stripTools, covered;
    bool inside = false;
    int rowsShown = 0;
    answers->When("MainForm", [&](QWidget*) {
        if (!strip->isVisible()) return false;
        for (int t = 1; t <= 2; ++t) stripTools.push_back(strip->item(t - 1, 2)->text().toStdString());
        QWidget* mill = window.PanelMill;
        inside = mill->rect().contains(strip->geometry());
        rowsShown = strip->height() / strip->rowHeight(0);
        for (QWidget* w : mill->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisible() && w != strip && w != ylp->YLPShpTool && w->objectName() != "ImgGcode" &&
                (w->geometry().intersects(strip->geometry()) || w->geometry().intersects(ylp->YLPShpTool->geometry())))
                covered.push_back(w->objectName().toStdString());
        return true;
    }, Answers::kMachineWaitMs);

    // On this screen a new tool's Z is taken in the key-positions window
    // in place of the reference-point dialog: Esc ends it with the values
    // kept.
    answers->Always("FormPosition", [](QWidget* form) {
        KeySoon(form, Qt::Key_Escape);
        return true;
    });
    const int cycles = CycleCount();
    const uint8_t idleOutputs = UnitOutputs();
    ASSERT_TRUE(Press(ylp, "YlpSpdBtnStart"));
    PressKey(&window, Qt::Key_Return);
    ASSERT_TRUE(WaitUntil([&] { return Ready(); }, Answers::kMachineWaitMs)) << Describe();

    EXPECT_TRUE(answers->AllGiven()) << Describe();
    EXPECT_TRUE(answers->unexpected.empty()) << answers->unexpected.front();
    EXPECT_EQ(stripTools, std::vector<std::string>(tools.begin(), tools.begin() + 2));
    EXPECT_TRUE(inside);
    EXPECT_GE(rowsShown, 5) << "a strip of a few layers at least";
    EXPECT_TRUE(covered.empty()) << covered.front();
    EXPECT_EQ(CycleCount(), cycles + 1) << Describe();
    EXPECT_TRUE(ylp->isVisible());
    EXPECT_FALSE(strip->isVisible());
    EXPECT_EQ(UnitCounts(), ParkCounts());
    EXPECT_EQ(UnitOutputs(), idleOutputs);
}

// "Uložit soubor" under the name of a drawing that is there asks first, and
// the drawing is written over it when the operator answers Yes.
TEST_F(YlpJourney, SavingOverADrawingThereWritesItOnYes) {
    SetCfg("GUItype", "YLP");
    SetCfg("DataDir2D", ProgFile("demo") + "/");
    ASSERT_TRUE(StartToReady()) << Describe();
    TMainForm& window = Window();
    TPanelYlp* ylp = window.PanelYlp;
    ASSERT_TRUE(OpenCover(window)) << Describe();
    const std::string copy = ProgFile("demo/kopie.ydf");
    std::ofstream(copy, std::ios::binary) << "stary\r\n";

    // Up from "Otevřít soubor": "Reference", then round to "Uložit soubor".
    PressKey(&window, Qt::Key_Up);
    PressKey(&window, Qt::Key_Up);
    PressKey(&window, Qt::Key_Return);
    ASSERT_TRUE(WaitUntil([&] { return ylp->YlpEdit->isVisible(); })) << Describe();
    answers->Click("TolvMsgDialog", "SbtnYes");
    ASSERT_TRUE(TypeInto(ylp, "YlpEdit", "kopie"));
    QTest::keyClick(ylp->YlpEdit, Qt::Key_Return);
    ASSERT_TRUE(WaitUntil([&] { return !ylp->YlpEdit->isVisible(); })) << Describe();
    EXPECT_TRUE(answers->AllGiven()) << Describe();
    EXPECT_NE(FileText(copy), "stary\r\n") << "the answer Yes wrote nothing";
    EXPECT_NE(FileText(copy).find("OBJECTS"), std::string::npos) << FileText(copy).substr(0, 200);
}

}  // namespace
}  // namespace tolvex::test
