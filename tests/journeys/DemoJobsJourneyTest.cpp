// Every demo job of the shipped set-up, from the File menu to its end.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <algorithm>
#include <cctype>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include "Journey.h"
#include "OperatorSteps.h"
#include "support/LogLines.h"
#include "gui/mainwindow/MainForm.h"
#include "gui/mainwindow/PanelSet.h"

namespace tolvex::test {
namespace {

namespace fs = std::filesystem;

// The demo jobs shipped in data/demo, by name.
std::vector<std::string> DemoJobs() {
    const char* data = std::getenv("TOLVEX_TEST_DATA");
    std::vector<std::string> jobs;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::path(data ? data : "data") / "demo", ec))
        if (entry.is_regular_file() && entry.path().extension() != ".md") jobs.push_back(entry.path().filename().string());
    std::sort(jobs.begin(), jobs.end());
    return jobs;
}

bool IsProgram(const std::string& name) {
    for (const char* ext : {".nc", ".ngc", ".gcode", ".tap", ".cnc"})
        if (fs::path(name).extension() == ext) return true;
    return false;
}

// The last point a program's moves reach, as its X, Y, Z words say (modal;
// comments, dwells and the arcs' and cycles' other words left out).
std::array<double, 3> LastPoint(const std::string& file) {
    std::ifstream in(file);
    std::array<double, 3> at{};
    std::string line;
    const std::regex word("([XYZ])\\s*([-+]?[0-9]*\\.?[0-9]+)");
    while (std::getline(in, line)) {
        line = line.substr(0, line.find(';'));
        line = std::regex_replace(line, std::regex("\\([^)]*\\)"), "");
        if (std::regex_search(line, std::regex("G0?4(?![0-9])"))) continue;
        for (std::sregex_iterator m(line.begin(), line.end(), word), end; m != end; ++m)
            at[static_cast<size_t>((*m)[1].str()[0] - 'X')] = std::stod((*m)[2].str());
    }
    return at;
}

// The deepest Z a program's moves reach, as its Z words say.
double DeepestZ(const std::string& file) {
    std::ifstream in(file);
    double deepest = 0;
    std::string line;
    const std::regex word("Z\\s*([-+]?[0-9]*\\.?[0-9]+)");
    while (std::getline(in, line)) {
        line = line.substr(0, line.find(';'));
        line = std::regex_replace(line, std::regex("\\([^)]*\\)"), "");
        for (std::sregex_iterator m(line.begin(), line.end(), word), end; m != end; ++m)
            deepest = std::min(deepest, std::stod((*m)[1].str()));
    }
    return deepest;
}

double Number(const QString& text) { return text.trimmed().toDouble(); }

bool IsNumber(const QString& text) {
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

class DemoJobJourney : public Journey, public testing::WithParamInterface<std::string> {};

// Loaded through the File menu: extents shown, no warning; Start: the run
// ends, Ready again, one more cycle, the units at the program's last point.
TEST_P(DemoJobJourney, LoadsWithinTheTravelRunsAndEndsAtItsLastPoint) {
    const std::string job = ProgFile("demo/" + GetParam());
    ASSERT_TRUE(StartToReady()) << Describe();
    TMainForm& window = Window();

    // A drawing's or a plot's load asks where their zero lies: as drawn.
    const bool plot = fs::path(job).extension() == ".plt";
    if (IsProgram(job))
        ASSERT_TRUE(LoadJob("Načíst 3D", job)) << Describe();
    else
        ASSERT_TRUE(LoadJob("Otevřít 2D", job, plot ? "HPInputDialog" : "DxfInputDialog", plot ? "SbtnOk" : "Btn00"))
            << Describe();
    // The panel shows the job's extents, the first job after the start too.
    ASSERT_TRUE(WaitUntil([&] { return IsNumber(LabelText(window.PanelSet, "LbMaxX")); }))
        << LabelText(window.PanelSet, "LbMaxX").toStdString();
    // The extents can be read on the panel's dark ground.
    for (const char* extent : {"LbMinX", "LbMaxX", "LbMinY", "LbMaxY"})
        EXPECT_TRUE(TextReadableOnScreen(window.PanelSet, extent)) << extent;
    EXPECT_TRUE(answers->unexpected.empty()) << answers->unexpected.front();
    EXPECT_TRUE(LabelText(window.PanelSet, "LabIntr").isEmpty()) << LabelText(window.PanelSet, "LabIntr").toStdString();
    EXPECT_TRUE(window.windowTitle().contains(QString::fromStdString(GetParam()))) << window.windowTitle().toStdString();
    // The other kind's open dialog proposes no file of this job: it starts
    // in the data folder with no name filled in (a program proposed to the
    // drawing dialog was listed under the drawing filter, and Open refused
    // it by its extension).
    QString proposed = "(not shown)", folder;
    answers->When("QFileDialog", [&](QWidget* dialog) {
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        auto* files = qobject_cast<QFileDialog*>(dialog);
        if (!name || !files || QApplication::activeModalWidget() != dialog) return false;
        proposed = name->text();
        folder = files->directory().absolutePath();
        QTimer::singleShot(0, dialog, [dialog] { static_cast<QDialog*>(dialog)->reject(); });
        return true;
    });
    ASSERT_TRUE(ChooseMenu(window, QString::fromUtf8("Soubor"),
                           QString::fromUtf8(IsProgram(job) ? "Otevřít 2D" : "Načíst 3D")));
    ASSERT_TRUE(WaitUntil([&] { return answers->AllGiven() && !Showing("QFileDialog"); })) << Describe();
    EXPECT_EQ(proposed.toStdString(), "");
    EXPECT_EQ(QDir(folder).canonicalPath(), QDir(QString::fromStdString(ProgFile(""))).canonicalPath());
    EXPECT_TRUE(window.windowTitle().contains(QString::fromStdString(GetParam()))) << window.windowTitle().toStdString();
    if (!IsProgram(job)) {
        // Another plot opened by mistake, its import cancelled: the drawing
        // stays the job with its own layers (their depths below).
        ASSERT_TRUE(LoadJob("Otevřít 2D", WriteJob("demo/other.plt", "IN;SP1;PD400,0;"), "HPInputDialog", "SbtnCancel"))
            << Describe();
        EXPECT_TRUE(window.windowTitle().contains(QString::fromStdString(GetParam())))
            << window.windowTitle().toStdString();
    }
    const int cycles = CycleCount();
    const uint8_t idleOutputs = UnitOutputs();
    const PathMark start = MarkPath();
    ASSERT_TRUE(Press(window.PanelSet, "SbtnCycleStart"));
    ASSERT_TRUE(WaitUntil([&] { return Ready(); }, 120000)) << Describe();
    EXPECT_TRUE(answers->unexpected.empty()) << Describe();
    // A job that ended short: what the program logged on its way out.
    EXPECT_EQ(CycleCount(), cycles + 1) << Describe();
    EXPECT_FALSE(menusOpenInAToolChange);
    // Every output the job switched on is off again: as at Ready before the
    // start (the set-up keeps the machine cover on while idle).
    EXPECT_EQ(UnitOutputs(), idleOutputs);

    // The units reach the program's last point (its work coordinates through
    // the offset the status bar shows), then the set-up parks them; every
    // block they took ran to its end, and the status bar shows where they stand.
    const std::array<double, 3> last = LastPoint(IsProgram(job) ? job : ProgFile("Control.nc"));
    const auto path = PathSince(start);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), UnitCounts());
    const auto lastCounts = WorkPointCounts(last);
    const auto reached = std::find(path.begin(), path.end(), lastCounts);
    EXPECT_NE(reached, path.end()) << "the program's last point, in counts: " << lastCounts[0] << ","
                                   << lastCounts[1] << "," << lastCounts[2];
    EXPECT_EQ(UnitCounts(), ParkCounts());
    // A drawing is cut as deep as its layers said when it was loaded (the
    // program written then).
    if (!IsProgram(job)) {
        const int64_t deepest = WorkPointCounts({last[0], last[1], DeepestZ(ProgFile("Control.nc"))})[2];
        EXPECT_TRUE(std::any_of(path.begin(), path.end(), [&](const auto& p) { return p[2] == deepest; }))
            << "the deepest Z " << DeepestZ(ProgFile("Control.nc")) << " in counts: " << deepest;
    }
    const char* const mcs[3] = {"StatbarMCSPosX", "StatbarMCSPosY", "StatbarMCSPosZ"};
    const auto unit = UnitMm();
    for (size_t a = 0; a < 3; ++a) EXPECT_NEAR(Number(StatusField(window, mcs[a])), unit[a], 0.001) << mcs[a];
    // The start and the job reached nothing that is not built.
    const std::vector<std::string> standIns = SysLinesWith("not available");
    EXPECT_TRUE(standIns.empty()) << standIns.front();
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoJobJourney, testing::ValuesIn(DemoJobs()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
}  // namespace tolvex::test
