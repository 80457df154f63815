// startup_run [--runs N]
//
// Starts the program as the run command does (scripts/run.sh: the shipped
// set-up, homing at the start, the simulated units of tolvex-unitsim over
// TCP, as a process of their own) and prints for each start, from the entry
// of main:
//   window_ms=W window_cpu_ms=C handover_ms=H handover_cpu_ms=E ready_ms=R ready_cpu_ms=D
// W: the main window's first paint (the start-up lets the window paint
// while it waits for the units); H (handover_ms): the start-up's sequence
// has ended and hands over to homing; R: the state line shows Ready with
// the machine homed. C and D: the processor time of the program's thread by
// then (the units' process is not counted); forms_cpu_ms: the part of it
// spent creating the forms. Then the medians. Non-zero
// when a start does not reach Ready within two minutes.
//
// Each start is a process of its own (this program runs itself with
// --one), so none inherits what an earlier one left.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/MainBlock.h"
#include "base/AppState.h"
#include "app/ProgramServices.h"
#include "gui/app/FormCreation.h"
#include "gui/app/ProgramHooks.h"
#include "gui/kit/FormRegistry.h"
#include "gui/kit/QtOperator.h"
#include "gui/kit/SplashScreen.h"
#include "gui/kit/ToolkitLanguage.h"
#include "gui/mainwindow/CfgManDialog.h"
#include "support/RunCommandConfig.h"

namespace fs = std::filesystem;
using namespace tolvex;

namespace {

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

int FreePort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = -1;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

// The run command's edits of the shipped configuration, on our port.
void PatchConfig(const fs::path& file, int port) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    in.close();
    std::ofstream(file, std::ios::binary | std::ios::trunc) << test::AsTheRunCommandStartsIt(text.str(), port);
}

struct Start {
    double windowMs = -1, windowCpuMs = -1, readyMs = -1, readyCpuMs = -1, handOverMs = -1, handOverCpuMs = -1;
};

// Notes the main window's first paint.
class FirstPaint : public QObject {
public:
    FirstPaint(const QElapsedTimer& since, Start& start) : since_(since), start_(start) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && start_.windowMs < 0) {
            start_.windowMs = static_cast<double>(since_.nsecsElapsed()) / 1e6;
            start_.windowCpuMs = ThreadCpuMs();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer& since_;
    Start& start_;
};

bool Homed(QMainWindow& w) {
    for (const char* axis : {"RefStatX", "RefStatY", "RefStatZ"}) {
        auto* l = w.findChild<QLabel*>(axis);
        if (!l || l->text() != "OK!") return false;
    }
    return true;
}

bool Ready(QMainWindow& w) {
    auto* l = w.findChild<QLabel*>("LabMachineState");
    return l && l->text().contains(QString::fromUtf8("Připraven")) && Homed(w);
}

// One start in this process; prints its line and returns 0 when it came to Ready.
int OneStart(int argc, char** argv, const fs::path& folder) {
    QElapsedTimer since;
    since.start();
    QApplication app(argc, argv);
    InstallToolkitLanguage("cs");
    InstallProgramServices(GuiOperator());
    TCfgManDialog::Register();
    Start start;
    FirstPaint paint(since, start);
    MainBlockHooks hooks = ProgramMainBlockHooks(folder.string() + "/");
    const auto showAndLoop = hooks.runLoop;
    const auto create = hooks.createForms;
    double formsCpuMs = 0;
    hooks.createForms = [&](int from, int to) {
        const double before = ThreadCpuMs();
        create(from, to);
        formsCpuMs += ThreadCpuMs() - before;
    };
    hooks.runLoop = [&] {
        auto* main = qobject_cast<QMainWindow*>(FormByName("TMainForm"));
        if (!main) return 3;
        main->installEventFilter(&paint);
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            if (start.handOverMs < 0 && StartupDone) {
                start.handOverMs = static_cast<double>(since.nsecsElapsed()) / 1e6;
                start.handOverCpuMs = ThreadCpuMs();
            }
            if (start.readyMs < 0 && start.windowMs >= 0 && Ready(*main)) {
                start.readyMs = static_cast<double>(since.nsecsElapsed()) / 1e6;
                start.readyCpuMs = ThreadCpuMs();
                QApplication::exit(0);
            } else if (since.elapsed() > 120000) {
                QApplication::exit(4);
            }
        });
        look.start(5);
        return showAndLoop();
    };
    const int rc = RunMainBlock({}, folder.string() + "/", hooks);
    std::printf("window_ms=%.0f window_cpu_ms=%.0f ready_ms=%.0f ready_cpu_ms=%.0f forms_cpu_ms=%.0f "
                "handover_ms=%.0f handover_cpu_ms=%.0f\n",
                start.windowMs, start.windowCpuMs, start.readyMs, start.readyCpuMs, formsCpuMs, start.handOverMs,
                start.handOverCpuMs);
    std::fflush(stdout);
    // The process ends here: the forms' teardown is no part of a start.
    std::_Exit(rc == 0 && start.readyMs >= 0 ? 0 : 1);
}

double Median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path self = fs::canonical("/proc/self/exe");
    const fs::path prog = self.parent_path().parent_path() / "prog";
    if (argc == 3 && std::string(argv[1]) == "--one") return OneStart(1, argv, argv[2]);
    int runs = 5;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--runs") runs = std::atoi(argv[++i]);
    if (!fs::exists(prog / "tolvex-unitsim") || !fs::exists(prog / "Default.cfg")) {
        std::fprintf(stderr, "startup_run: build tolvex_data and tolvex-unitsim first (%s)\n", prog.c_str());
        return 2;
    }
    std::vector<double> window, windowCpu, handOver, handOverCpu, ready, readyCpu;
    int failed = 0;
    for (int run = 0; run < runs; ++run) {
        char pattern[] = "/tmp/tolvex-startup-XXXXXX";
        const fs::path folder = mkdtemp(pattern);
        for (const auto& entry : fs::directory_iterator(prog)) {
            const std::string name = entry.path().filename().string();
            if (name == "tolvex" || name == "tolvex-unitsim" || name == "Logs" || name == "Int") continue;
            fs::copy(entry.path(), folder / name, fs::copy_options::recursive);
        }
        if (fs::exists(prog / "Int")) fs::copy(prog / "Int", folder / "Int", fs::copy_options::recursive);
        const int port = FreePort();
        PatchConfig(folder / "Default.cfg", port);
        const pid_t units = fork();
        if (units == 0) {
            std::freopen("/dev/null", "w", stdout);
            const std::string unitsim = (prog / "tolvex-unitsim").string();
            const std::string p = std::to_string(port);
            execl(unitsim.c_str(), unitsim.c_str(), "--tcp", p.c_str(), "--buffer", "16", "--switch", "-:X:0:-100:-",
                  "--switch", "-:Y:1:-100:-", "--switch", "-:Z:2:-100:-", static_cast<char*>(nullptr));
            _exit(127);
        }
        usleep(300000);  // the units listen
        std::fflush(stdout);
        int pipeFd[2];
        if (pipe(pipeFd) != 0) return 2;
        const pid_t one = fork();
        if (one == 0) {
            dup2(pipeFd[1], 1);
            close(pipeFd[0]);
            execl(self.c_str(), self.c_str(), "--one", folder.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeFd[1]);
        std::string out;
        char buf[512];
        for (ssize_t n; (n = read(pipeFd[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
        close(pipeFd[0]);
        int status = 0;
        waitpid(one, &status, 0);
        kill(units, SIGTERM);
        waitpid(units, nullptr, 0);
        fs::remove_all(folder);
        Start s;
        const size_t at = out.find("window_ms=");
        if (at != std::string::npos)
            std::sscanf(out.c_str() + at, "window_ms=%lf window_cpu_ms=%lf ready_ms=%lf ready_cpu_ms=%lf", &s.windowMs,
                        &s.windowCpuMs, &s.readyMs, &s.readyCpuMs);
        double forms = -1;
        if (const size_t f = out.find("forms_cpu_ms="); f != std::string::npos)
            std::sscanf(out.c_str() + f, "forms_cpu_ms=%lf handover_ms=%lf handover_cpu_ms=%lf", &forms,
                        &s.handOverMs, &s.handOverCpuMs);
        std::printf("run %d: window_ms=%.0f window_cpu_ms=%.0f handover_ms=%.0f handover_cpu_ms=%.0f ready_ms=%.0f "
                    "ready_cpu_ms=%.0f forms_cpu_ms=%.0f%s\n",
                    run + 1, s.windowMs, s.windowCpuMs, s.handOverMs, s.handOverCpuMs, s.readyMs, s.readyCpuMs, forms,
                    WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "" : " FAILED");
        std::fflush(stdout);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            ++failed;
            continue;
        }
        window.push_back(s.windowMs);
        windowCpu.push_back(s.windowCpuMs);
        handOver.push_back(s.handOverMs);
        handOverCpu.push_back(s.handOverCpuMs);
        ready.push_back(s.readyMs);
        readyCpu.push_back(s.readyCpuMs);
    }
    std::printf("median: window_ms=%.0f window_cpu_ms=%.0f handover_ms=%.0f handover_cpu_ms=%.0f ready_ms=%.0f "
                "ready_cpu_ms=%.0f runs=%d failed=%d\n",
                Median(window), Median(windowCpu), Median(handOver), Median(handOverCpu), Median(ready),
                Median(readyCpu), runs, failed);
    return failed == 0 ? 0 : 1;
}
