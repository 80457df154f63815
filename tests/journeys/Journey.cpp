/*
 * Runs the whole program inside the test's process against simulated units and gives the journeys
 * their means of acting and looking. SetUp starts a watchdog thread, builds and serves the units,
 * then copies the set-up and patches its configuration with the port the server got; a test may
 * change keys after that, until StartProgram runs the program's main block. From there the test's
 * own thread turns the event loop while it waits, and the armed answers deal with the windows that
 * show. What the units did is read from the simulator directly, in steps, not through the program.
 * TearDown closes the program while the answers and the watchdog still exist.
 */
#include "Journey.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <QApplication>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include "OperatorSteps.h"
#include "app/MainBlock.h"
#include "app/ProgramServices.h"
#include "gui/app/FormCreation.h"
#include "gui/app/ProgramHooks.h"
#include "gui/kit/QtOperator.h"
#include "gui/kit/SplashScreen.h"
#include "config/Glob.h"
#include "comm/link/LinkState.h"
#include "machine/sequences/JogSteps.h"
#include "machine/sequences/MotionSequences.h"
#include "support/LogLines.h"
#include "support/RunCommandConfig.h"
#include "support/RunTests.h"
#include "gui/mainwindow/CfgManDialog.h"
#include "gui/mainwindow/MainForm.h"
#include "unitsim/IoCommands.h"
#include "unitsim/Machine.h"
#include "unitsim/MoveCommands.h"
#include "unitsim/ReferenceSwitches.h"

namespace fs = std::filesystem;

namespace tolvex::test {
namespace {

// Steps per mm of the shipped machine's X, Y and Z ("KrNaMmX" ..).
constexpr double kStepsPerMm = 80;

// Qt's message handler is a plain function with no room for a fixture pointer, so the running
// journey's list is reached through this one. It is null outside SetUp and TearDown, and the
// handler then only passes messages on.
std::vector<std::string>* qtMessages = nullptr;
QtMessageHandler previousHandler = nullptr;

// Debug and info messages are not kept, but they still reach the handler that was there before, so
// the console output stays whole.
void KeepQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (qtMessages && type != QtDebugMsg && type != QtInfoMsg) qtMessages->push_back(text.toStdString());
    if (previousHandler) previousHandler(type, context, text);
}

// A file that cannot be opened gives an empty string, not an error; the caller has to check for
// that, as SetUp does for Default.cfg.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// A journey takes a minute or two; one that has run ten minutes of real
// time hangs. It ends the process with the journey's name and what the
// units wait for, rather than leaving the run to its time-out silently.
class Journey::Watchdog {
public:
    Watchdog(sim::SimServer& server, std::function<std::string()> state)
        : state_(std::move(state)), thread_([this, &server] { Watch(server); }) {}
    // done_ is set under the lock, so Watch either sees it before it starts to wait or is woken by
    // the notify. The join keeps the members alive until the thread has left them.
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> guard(lock_);
            done_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

private:
    void Watch(sim::SimServer& server) {
        std::unique_lock<std::mutex> guard(lock_);
        // TOLVEX_JOURNEY_HANG_S shortens the wait for a hunt.
        const char* hang = std::getenv("TOLVEX_JOURNEY_HANG_S");
        // Whole seconds: 600 without the variable, 30 when it reads "30". The wait runs on real
        // time, so it ends even when the program's clock stands still.
        const std::chrono::seconds limit(hang ? std::atoi(hang) : 600);
        if (wake_.wait_for(guard, limit, [this] { return done_; })) return;
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        const std::string why = server.Unsettled();
        std::fprintf(stderr, "%s.%s has run %lld s and hangs; the units: %s; the program's clock reads %u ms\n",
                     test ? test->test_suite_name() : "?", test ? test->name() : "?",
                     static_cast<long long>(limit.count()), why.empty() ? "settled" : why.c_str(),
                     static_cast<unsigned>(Clock().NowMs32()));
        // The journey's thread waits in its event loop by now: what it saw.
        std::fprintf(stderr, "%s\n", state_().c_str());
        // Where each thread stands, when a debugger is at hand.
        prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
        // The order of the redirections matters: the debugger's output first goes to where stderr
        // points, and only then is its own stderr dropped. The stack traces therefore show in the
        // test's output without the debugger's complaints.
        const std::string where = "gdb -p " + std::to_string(getpid()) +
                                  " -batch -nx -ex 'thread apply all bt 40' 1>&2 2>/dev/null </dev/null";
        std::fflush(stderr);
        if (std::system(where.c_str()) != 0) std::fprintf(stderr, "(no debugger to show the threads)\n");
        std::fflush(stderr);
        // Nothing can unwind the hung thread, so the process ends here and neither TearDown nor
        // later tests run.
        std::abort();
    }
    std::function<std::string()> state_;
    std::mutex lock_;
    std::condition_variable wake_;
    bool done_ = false;
    // Declared last so that it is constructed last: the thread starts at once and uses the state
    // function, the lock, the condition and done_, which must exist by then.
    std::thread thread_;
};

// Both are defined here because the header only declares Watchdog and Answers, and a unique_ptr
// needs the complete type to destroy its object.
Journey::Journey() = default;
Journey::~Journey() = default;

void Journey::SetUp() {
    // The watchdog comes first, so that a hang in the rest of the set-up is caught too.
    watchdog_ = std::make_unique<Watchdog>(server, [this] {
        std::string text = "MoveRunning=" + std::to_string(MoveRunning) + " JogMoveBusy=" +
                           std::to_string(JogMoveBusy) + " HaltRequest=" + std::to_string(HaltRequest);
        // The watchdog outlives the answers at both ends: they are made later in SetUp and dropped
        // earlier in TearDown.
        if (answers) {
            const size_t n = answers->unexpected.size();
            text += "; " + std::to_string(n) + " unexpected windows";
            // Only the last two windows are told: with five listed, the loop starts at index 3.
            for (size_t i = n > 2 ? n - 2 : 0; i < n; ++i) text += "\n" + answers->unexpected[i];
        }
        return text;
    });
    qtMessages = &qtWarnings;
    previousHandler = qInstallMessageHandler(KeepQtMessage);
    // The operator's file dialog is Qt's own on every desktop.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);

    // The units as the run command starts them: Ip1 holding 16 blocks, the
    // reference switches of X, Y and Z on inputs 0..2, closed 100 steps
    // below where the axes stand at power-on.
    sim::MachineSpec machine;
    machine.bufferBlocks = 16;
    machine.aio = aioUnits;
    for (const char* text : {"-:X:0:-100:-", "-:Y:1:-100:-", "-:Z:2:-100:-"}) {
        sim::ReferenceSwitch r;
        ASSERT_TRUE(sim::ParseReferenceSwitch(text, r)) << text;
        machine.referenceSwitches.push_back(r);
    }
    ASSERT_TRUE(sim::BuildMachine(sim, machine));
    sim.UseProgramClock();
    // Port 0 lets the system choose a free one, so journeys running side by side do not collide.
    // The number is known only now, which is why the configuration is patched at the end.
    const int port = server.ListenTcp(0);
    ASSERT_GT(port, 0);
    server.Start();
    clock = std::make_unique<AnsweredLinesClock>(server);
    answers = std::make_unique<Answers>();
    AnswerToolChanges();

    CopyShippedSetUp();
    if (!JourneyLanguage().empty()) {
        // The language file and its memo texts, as the run command puts them.
        fs::create_directories(dir.File("Language"));
        for (const auto& shipped : fs::directory_iterator(dir.File("languages/" + JourneyLanguage())))
            fs::copy_file(shipped.path(), dir.File("Language/" + shipped.path().filename().string()),
                          fs::copy_options::overwrite_existing);
    }
    const std::string cfg = ReadAll(dir.File("Default.cfg"));
    ASSERT_FALSE(cfg.empty());
    dir.Write("Default.cfg", AsTheRunCommandStartsIt(cfg, port));
}

// The order counts: closing needs the answers, the handler goes back before its list is let go,
// and the watchdog leaves last so that a hang while closing is still reported.
void Journey::TearDown() {
    CloseProgram();
    answers.reset();
    qInstallMessageHandler(previousHandler);
    qtMessages = nullptr;
    watchdog_.reset();
}

void Journey::CopyShippedSetUp() const {
    const char* data = std::getenv("TOLVEX_TEST_DATA");
    const fs::path from = data ? data : "data";
    // The iterator gives a directory before what lies in it, so the target folder exists when its
    // files are copied.
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        const fs::path relative = fs::relative(entry.path(), from);
        if (relative == "CMakeLists.txt") continue;
        const fs::path to = fs::path(dir.Path()) / relative;
        if (entry.is_directory())
            fs::create_directories(to);
        else
            fs::copy_file(entry.path(), to, fs::copy_options::overwrite_existing);
    }
}

// The search takes in the line break, the two spaces and the equals sign, so a key that merely
// ends in the same letters does not match. "  UseMpg=FALSE" becomes "  UseMpg=TRUE" with its line
// ending kept. A key that is not found fails the test and leaves the file untouched.
void Journey::SetCfg(const std::string& key, const std::string& value) {
    std::string cfg = ReadAll(dir.File("Default.cfg"));
    const std::string head = "\n  " + key + "=";
    const size_t at = cfg.find(head);
    ASSERT_NE(at, std::string::npos) << key;
    const size_t end = cfg.find_first_of("\r\n", at + head.size());
    cfg.replace(at + head.size(), end - at - head.size(), value);
    dir.Write("Default.cfg", cfg);
}

std::string Journey::WriteJob(const std::string& name, const std::string& text) const {
    dir.Write(name, text);
    return dir.File(name);
}

bool Journey::StartProgram() {
    InstallProgramServices(GuiOperator());
    TCfgManDialog::Register();
    // Set before the start is tried, so that CloseProgram also clears up after a start that
    // stopped half way.
    started_ = true;
    MainBlockHooks hooks = ProgramMainBlockHooks(dir.Path());
    // The journey runs the message loop itself, step by step.
    hooks.runLoop = [] {
        // Returning at once lets RunMainBlock come back with the forms still alive; their events
        // are handled later, whenever the test waits.
        if (QWidget* main = FormByName("TMainForm")) main->show();
        return 0;
    };
    return RunMainBlock({}, dir.Path(), hooks) == 0 && FormByName("TMainForm");
}

// Needs the main form: call it only after StartProgram has returned true and before CloseProgram.
TMainForm& Journey::Window() const { return *qobject_cast<TMainForm*>(FormByName("TMainForm")); }

bool Journey::Ready() {
    return StateLineText(Window()).contains(Said("[MStats]", "MStat10", "Připraven")) && AxesStand();
}

void Journey::AnswerRefPointToJogPanel() {
    answers->When("RefBodDialog", [](QWidget* d) { return ClickSoon(d, "SbtnmereniAktive"); });
    answers->When("RefBodDialog", [](QWidget* d) { return ClickSoon(d, "SbtnNaPolohu"); });
    // Returning false leaves the step armed to be asked again, so only the jog panel's showing
    // ends it. The time of the last click lives in the lambda itself. The unsigned difference
    // survives the clock's wrap: from 0xFFFFFF00 to 0x00000100 it is 512 ms, still under the
    // second.
    answers->When("RefBodDialog", [this, tried = std::optional<uint32_t>()](QWidget* d) mutable {
        if (Showing("JogDialog")) return true;
        if (tried && static_cast<int32_t>(Clock().NowMs32() - *tried) < 1000) return false;
        const std::vector<std::string> moves = SysLinesWith("Usr:MoveToPos");
        const bool ended = !moves.empty() && moves.back().find("End") != std::string::npos;
        if (ended && AxesStand() && !MoveRunning && QApplication::activeModalWidget() == d && ClickSoon(d, "SbtnJog"))
            tried = Clock().NowMs32();
        return false;
    });
}

void Journey::AnswerRefPointToPanel(const char* button) {
    answers->When("RefBodDialog", [](QWidget* d) { return ClickSoon(d, "SbtnmereniAktive"); });
    auto moveBefore = std::make_shared<std::string>();
    // The newest move line is noted anew at each try, just before the click, so the note kept is
    // the one from the try that pressed the button. It is shared because the next step compares
    // against it.
    answers->When("RefBodDialog", [moveBefore](QWidget* d) {
        *moveBefore = NewestSysLineWith("Usr:MoveToPos");
        return ClickSoon(d, "SbtnNaPolohu");
    });
    answers->When("RefBodDialog", [this, moveBefore, button](QWidget* d) {
        const std::string move = NewestSysLineWith("Usr:MoveToPos");
        return move != *moveBefore && move.find("End") != std::string::npos && AxesStand() && !MoveRunning &&
               QApplication::activeModalWidget() == d && ClickSoon(d, button);
    }, Answers::kMachineWaitMs);
}

void Journey::AnswerToolChanges() {
    // Without a tool sensor the new tool's length is taken as it stands:
    // "Nová glob. poloha Z", then the reference-point dialog's OK.
    auto pending = std::make_shared<bool>(false);
    // Continue is pressed if it can be; otherwise the new Z is asked for, which brings up the
    // reference-point dialog. pending ties the two windows together: the second answer presses OK
    // only for a dialog opened from here and leaves a journey's own reference-point dialog to that
    // journey's steps.
    answers->Always("YarvilIntrDialog", [this, pending](QWidget* dialog) {
        if (!dialog->windowTitle().startsWith(QString::fromUtf8("Výměna nástroje"))) return false;
        // The job waits on the operator here, the new Z taken or not: nothing
        // may be opened or changed under it.
        for (const char* menu : {"Soubor", "Hladiny", "Nástroje", "Stroj"})
            if (MenuEnabled(Window(), QString::fromUtf8(menu))) menusOpenInAToolChange = true;
        if (ClickSoon(dialog, "BtnCont")) return true;
        *pending = ClickSoon(dialog, "BtnNewGlobZ");
        return *pending;
    });
    answers->Always("RefBodDialog", [pending](QWidget* dialog) {
        if (!*pending || !ClickSoon(dialog, "SbtnOk")) return false;
        *pending = false;
        return true;
    });
}

bool Journey::Homed() const {
    // The settings panel's "Reference stroje" box: each homed axis "OK!".
    for (const char* axis : {"RefStatX", "RefStatY", "RefStatZ"})
        if (LabelText(&Window(), axis) != Said("[MainForm]", "StrRefOk", "OK!")) return false;
    return true;
}

// Usable before the main form exists, when it gives just the unexpected windows and the log. Of
// 100 log lines it shows those from index 60 on.
std::string Journey::Describe() const {
    std::string text;
    if (FormByName("TMainForm")) {
        text += "state line: " + StateLineText(Window()).toStdString() + "\nhoming:";
        for (const char* axis : {"RefStatX", "RefStatY", "RefStatZ"}) text += " " + LabelText(&Window(), axis).toStdString();
        text += "\ncause box: " + LabelText(&Window(), "LabIntr").toStdString() + "\n";
    }
    for (const std::string& u : answers->unexpected) text += "unexpected window: " + u + "\n";
    const std::vector<std::string> lines = SysLines();
    text += "log:\n";
    for (size_t i = lines.size() > 40 ? lines.size() - 40 : 0; i < lines.size(); ++i) text += "  " + lines[i] + "\n";
    return text;
}

bool Journey::StartToReady() { return StartProgram() && WaitUntil([this] { return Homed() && Ready(); }); }

// Spaces inside the number are taken out before it is read, so "1 234" gives 1234; a text that is
// no number gives 0.
int Journey::CycleCount() const {
    QString text = LabelText(&Window(), "LabCycleCounter");
    return text.remove(' ').toInt();
}

// The answers are armed before the menu is chosen, because the choice itself brings up the windows
// they wait for. The result is true only if they were all used, so an options window that never
// showed makes the load fail.
bool Journey::LoadJob(const char* item, const std::string& path, const char* options, const char* optionsButton) {
    answers->OpenFile(path);
    if (options) answers->Click(options, optionsButton);
    return ChooseMenu(Window(), "Soubor", QString::fromUtf8(item)) && answers->AllGiven();
}

// A second call does nothing, so a test may close the program itself before TearDown does. With
// the main window still showing, the answers are replaced by new ones: steps left over cannot
// meddle with the closing, but the list of unexpected windows starts empty, so check it before
// closing.
void Journey::CloseProgram() {
    if (!started_) return;
    started_ = false;
    if (auto* main = qobject_cast<TMainForm*>(FormByName("TMainForm")); main && main->isVisible()) {
        // A drawing job asks whether to save it: not now.
        answers = std::make_unique<Answers>();
        AnswerToolChanges();
        answers->Click("EndDialog", "SbtnCancel");
        main->close();
        WaitUntil([main] { return !main->isVisible(); }, 5000);
    }
    DestroyForms();
    TSplashScreen::Release();
    ResetProgramServices();
}

// Nothing here restarts the units: the copied configuration still names their port, and step
// counters and taken blocks should be compared with values read before the restart, not with zero.
bool Journey::StartAgainToReady() {
    CloseProgram();
    ResetToProgramStart();
    // The answers armed for the closing are not the new run's.
    answers = std::make_unique<Answers>();
    AnswerToolChanges();
    return StartToReady();
}

std::array<int64_t, 4> Journey::UnitCounts() {
    std::array<int64_t, 4> counts{};
    sim.Edit([&counts](sim::UnitSim& s) {
        for (size_t i = 0; i < 4; ++i) counts[i] = s.Main().ip.counts[i];
    });
    return counts;
}

// Counts of 800, 800 and 80 give 10, 10 and -1 mm. The divisor is a double, so parts of a
// millimetre are kept.
std::array<double, 3> Journey::UnitMm() {
    const auto c = UnitCounts();
    return {c[0] / kStepsPerMm, c[1] / kStepsPerMm, -c[2] / kStepsPerMm};
}

uint8_t Journey::UnitOutputs() { return sim::IoOf(sim, '0').outputs; }

bool Journey::AxesStand() {
    // One snapshot serves both conditions, so they speak of the same moment.
    const sim::MoveState moves = sim::MovesOf(sim, '0');
    return moves.buffer.empty() && !moves.stopping;
}

std::vector<std::string> Journey::UnitBlocks() { return sim::MovesOf(sim, '0').blocks; }

// Mark only while the axes stand. A block under way is already in the number of blocks but only
// partly in the counters, and PathSince would then shift every point by the missing rest.
Journey::PathMark Journey::MarkPath() { return {UnitCounts(), UnitBlocks().size()}; }

std::vector<std::array<int64_t, 4>> Journey::PathSince(const PathMark& mark) {
    std::vector<std::array<int64_t, 4>> path;
    std::array<int64_t, 4> at = mark.counts;
    const std::vector<std::string> blocks = UnitBlocks();
    for (size_t b = mark.blocks; b < blocks.size(); ++b) {
        // "L" or "C", then up to four deltas separated by commas.
        std::stringstream deltas(blocks[b].substr(1));
        std::string delta;
        // From 800,800,0,0 the block "L80,0,0" leads to 880,800,0,0. An empty field counts as 0,
        // and an axis with no field keeps its place.
        for (size_t axis = 0; axis < 4 && std::getline(deltas, delta, ','); ++axis)
            at[axis] += delta.empty() ? 0 : std::stoll(delta);
        path.push_back(at);
    }
    return path;
}

std::array<int64_t, 4> Journey::WorkPointCounts(const std::array<double, 3>& work) {
    const char* const wcs[3] = {"StatbarWCSPosX", "StatbarWCSPosY", "StatbarWCSPosZ"};
    const char* const mcs[3] = {"StatbarMCSPosX", "StatbarMCSPosY", "StatbarMCSPosZ"};
    std::array<int64_t, 4> counts{};
    for (size_t a = 0; a < 3; ++a) {
        // Machine minus work position is the offset: with 10.000 and 0.000 shown, work X 5 is
        // machine 15 mm, or 1200 steps. Rounding to a whole step takes up the rounding of the
        // shown decimals, a step being 0.0125 mm. The fourth axis is taken from where it stands.
        const double offset = StatusField(Window(), mcs[a]).trimmed().toDouble() -
                              StatusField(Window(), wcs[a]).trimmed().toDouble();
        const double mm = work[a] + offset;
        counts[a] = std::llround((a == 2 ? -mm : mm) * kStepsPerMm);
    }
    counts[3] = UnitCounts()[3];
    return counts;
}

// Starting from the present counts leaves the axes without park, and the fourth axis, where they
// are. Parked at X 10 and Z 5 the counts are 800 and -400, as the unit counts Z downwards.
std::array<int64_t, 4> Journey::ParkCounts() {
    const TRVymenaNastroje& t = Glob.RVymenaNastroje;
    std::array<int64_t, 4> counts = UnitCounts();
    const uint8_t use[3] = {t.UsePark.X, t.UsePark.Y, t.UsePark.Z};
    const long double park[3] = {t.Park.X, t.Park.Y, t.Park.Z};
    for (size_t a = 0; a < 3; ++a)
        if (use[a]) counts[a] = std::llround(static_cast<double>(a == 2 ? -park[a] : park[a]) * kStepsPerMm);
    return counts;
}

}  // namespace tolvex::test
