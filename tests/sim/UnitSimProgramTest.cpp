/*
 * Runs the built simulator as a process of its own and talks to it through the program's
 * communication layer, over TCP or a pseudo-terminal. UnitSimProcess starts it and reads the lines
 * it announces itself with, which carry the port number or the device path. A test opens the link
 * named there, sets Glob.ComTransport to match it (3 for TCP, 1 for the COM port) and then
 * exchanges lines ended by CR. Glob and the links are shared by the whole test process, so the
 * fixture closes the links and puts Glob back after each test.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "comm/link/ComSlots.h"
#include "comm/link/LanLink.h"
#include "comm/link/Transports.h"
#include "config/Glob.h"
#include "platform/Clock.h"
#include "support/TempProgDir.h"

extern char** environ;

namespace tolvex {
namespace {

// The path is taken from where the test's own executable lies, not from the working directory: the
// simulator is expected in the directory "prog" beside the test's directory.
std::string ProgramPath() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "../prog/tolvex-unitsim").string();
}

// The simulator program, started with its arguments; its first line of
// output is read, and the process is ended with the object.
class UnitSimProcess {
public:
    // Blocks until the given number of lines has come or the output ends. Asking for more lines
    // than the program prints would hang here while it goes on serving.
    explicit UnitSimProcess(std::vector<std::string> args, int lines = 1) {
        std::string program = ProgramPath();
        args.insert(args.begin(), program);
        std::vector<char*> argv;
        // The pointers lead into the strings of args, so args must not change between here and the
        // spawn; that is why the program's name is inserted first.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        // posix_spawn returns its error. On failure pid_ is set back to -1, so the destructor has
        // nothing to signal or wait for.
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent's copy of the writing end has to go before the reading starts: with it open,
        // a program that ends without a line would never give end of file, and the read would
        // hang.
        close(out[1]);
        char c;
        while (read(out[0], &c, 1) == 1 && c != '\n') firstLine += c;
        for (int i = 1; i < lines; ++i) {
            std::string line;
            while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
            // A line is stored even when the output has ended, so moreLines gets lines - 1 entries
            // in any case; missing output shows as empty text.
            moreLines.push_back(line);
        }
        close(out[0]);
    }
    ~UnitSimProcess() {
        // The check is essential: kill with -1 would signal every process the user may signal.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            // Waiting reaps the child, so the process is really gone before the next test starts
            // its own.
            waitpid(pid_, &status, 0);
        }
    }
    // Without its newline; empty when the program did not start, which the tests notice as a wrong
    // prefix.
    std::string firstLine;
    std::vector<std::string> moreLines;

private:
    pid_t pid_ = -1;
};

class UnitSimProgram : public testing::Test {
protected:
    // Runs after the test's body has ended, so a UnitSimProcess local to the body is already gone
    // when the links are closed.
    void TearDown() override {
        LanClose();
        CloseComPort();
        Glob = saved_;
    }
    // Connects to a simulator serving TCP.
    void Connect(const UnitSimProcess& sim) {
        const std::string prefix = "listening tcp 127.0.0.1:";
        ASSERT_EQ(sim.firstLine.compare(0, prefix.size(), prefix), 0) << sim.firstLine;
        // The tests pass port 0, which lets the system choose a free one; the number announced
        // after the prefix is therefore the only way to know where to connect.
        ASSERT_TRUE(LanOpen("127.0.0.1", std::stoi(sim.firstLine.substr(prefix.size()))));
        Glob.ComTransport = 3;
    }
    // A timeout gives "(none)", so that a missing answer shows up in the comparison as such.
    static std::string Exchange(const std::string& line) {
        ComWriteRaw(line + "\r");
        std::string answer;
        return ComReadLine(2000, answer) ? answer : "(none)";
    }
    test::TempProgDir dir_;
    // Copied when the fixture is built, before a test can change Glob.
    TGlob saved_ = Glob;
};

TEST_F(UnitSimProgram, ServesTcpWithTheGivenAnswersAndLogsTheExchange) {
    const std::string log = dir_.File("sim.log");
    UnitSimProcess sim({"--tcp", "0", "--log", log, "--id", "ABC123", "--version", "V 2.5"});
    const std::string prefix = "listening tcp 127.0.0.1:";
    ASSERT_EQ(sim.firstLine.compare(0, prefix.size(), prefix), 0) << sim.firstLine;
    const int port = std::stoi(sim.firstLine.substr(prefix.size()));
    ASSERT_TRUE(LanOpen("127.0.0.1", port));
    Glob.ComTransport = 3;
    std::string answer;
    ComWriteRaw("!0Q\r");
    ASSERT_TRUE(ComReadLine(2000, answer));
    EXPECT_EQ(answer, "0,ABC123");
    ComWriteRaw("!0?\r");
    ASSERT_TRUE(ComReadLine(2000, answer));
    EXPECT_EQ(answer, "0,V 2.5");
    // The log is read while the simulator still runs, so each exchange has to be in the file by
    // the time its answer has arrived.
    std::ifstream in(log);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str(), "> !0Q\n< 0,ABC123\n> !0?\n< 0,V 2.5\n");
}

TEST_F(UnitSimProgram, ServesAPseudoTerminalWithAFaultPlan) {
    UnitSimProcess sim({"--pty", "--fault", "busy:2@0V"});
    const std::string prefix = "listening pty /dev/";
    ASSERT_EQ(sim.firstLine.compare(0, prefix.size(), prefix), 0) << sim.firstLine;
    // The path is cut after "listening pty ", not after the longer prefix checked above, so that
    // it keeps its "/dev/". The file must be written before the port is opened, as it tells which
    // device COM1 is.
    dir_.Write("ComPorts.ini", "COM1=" + sim.firstLine.substr(std::string("listening pty ").size()) + "\n");
    ASSERT_TRUE(OpenComPort("COM1", 115200, 'n', 1, 8));
    Glob.ComTransport = 1;
    // "busy:2@0V" spares "!0?" and answers the next two "!0V1" with 1; the third finds the fault
    // used up and gets 0.
    const std::pair<std::string, std::string> exchanges[] = {
        {"!0?\r", "0,SIM 1.0"}, {"!0V1\r", "1"}, {"!0V1\r", "1"}, {"!0V1\r", "0"}};
    for (const auto& [line, expected] : exchanges) {
        ComWriteRaw(line);
        std::string answer;
        ASSERT_TRUE(ComReadLine(2000, answer)) << line;
        EXPECT_EQ(answer, expected) << line;
    }
}

// The machine of the standalone program is built as the tests build theirs:
// the running program can move, read inputs and set overrides, and moves
// take their time on the wall clock.
TEST_F(UnitSimProgram, ServesTheMachineItIsGiven) {
    UnitSimProcess sim({"--tcp", "0", "--dio", "4", "--aio", "6", "--spindle", "3:D/A PWM 2.0:20000", "--stop-ms", "0"});
    ASSERT_NO_FATAL_FAILURE(Connect(sim));
    // A million steps at 1000 per second take far longer than the test, so "L5" meets a busy unit
    // and the block is still under way at the halt. "3V20001" is one above the top given for the
    // spindle.
    const std::pair<const char*, const char*> exchanges[] = {
        {"!0V1000", "0"}, {"!0L1000000", "0"}, {"!0L5", "1"}, {"!0SR6", "0,40"}, {"!0I1", "0,00"},
        {"!0SW0,01", "0"}, {"!0XM120", "0"},   {"!4I0", "0,00"}, {"!4O0,FE", "0"}, {"!6I2", "0,0"},
        {"!0O0,FE", "0"},  {"!0VL10,10,10,10", "0"}, {"!4SW7,80", "0"}, {"!6TH0,500", "0"}, {"!3?", "0,D/A PWM 2.0"},
        {"!3V20000", "0"}, {"!3V20001", "5"},
    };
    for (const auto& [line, answer] : exchanges) EXPECT_EQ(Exchange(line), answer) << line;
    std::string position;
    for (int i = 0; i < 500 && (position = Exchange("!0P4")) == "0,0,0,0,0"; ++i) SleepMs(10);
    EXPECT_NE(position, "0,0,0,0,0") << "the block runs on its own";
    EXPECT_EQ(Exchange("!0H"), "8") << "stopped at once, the interrupt raised";
    // The answer's first digit adds the interrupt bit 8 to the code 1 for busy.
    EXPECT_EQ(Exchange("!0L5"), "9");
    EXPECT_EQ(Exchange("!0SR6"), "8,10");
}

// A torch head over material and a laser head that calibrates, as the
// running program meets them.
TEST_F(UnitSimProgram, TorchHeadsFromTheCommandLine) {
    // The middle number of each option is the input's bit: 3 shows as 08, 4 as 10.
    UnitSimProcess sim({"--tcp", "0", "--indepz", "7", "--surface", "7:3:-100", "--laser-cal", "7:4:50"});
    ASSERT_NO_FATAL_FAILURE(Connect(sim));
    EXPECT_EQ(Exchange("!7I1"), "0,00") << "above the material, not calibrating";
    // An output is on where its bit is 0: FE switches on bit 0, and FF below switches it off
    // again. That takes the calibration's input away before the move, so 08 can then stand alone.
    EXPECT_EQ(Exchange("!7O0,FE"), "0");
    std::string inputs;
    for (int i = 0; i < 100 && (inputs = Exchange("!7I1")) == "0,00"; ++i) SleepMs(10);
    EXPECT_EQ(inputs, "0,10") << "the calibration done";
    EXPECT_EQ(Exchange("!7O0,FF"), "0");
    EXPECT_EQ(Exchange("!7V4000"), "0");
    // 200 steps at 4000 per second take 50 ms and lead past the surface at -100; the polling
    // allows at least a second.
    EXPECT_EQ(Exchange("!7L-200"), "0");
    for (int i = 0; i < 100 && (inputs = Exchange("!7I1")) == "0,00"; ++i) SleepMs(10);
    EXPECT_EQ(inputs, "0,08") << "the CAL input on the material";
}

// The plasma source answers Ip1's laser output with its arc on the torch
// unit's input, and drops it when the output goes off.
TEST_F(UnitSimProgram, PlasmaSourceFromTheCommandLine) {
    // Input bit 5 shows as 20; the output that fires is bit 1, on with FD.
    UnitSimProcess sim({"--tcp", "0", "--indepz", "7", "--plasma-arc", "7:5:50"});
    ASSERT_NO_FATAL_FAILURE(Connect(sim));
    EXPECT_EQ(Exchange("!7I1"), "0,00") << "not fired";
    EXPECT_EQ(Exchange("!0O0,FD"), "0");
    std::string inputs;
    for (int i = 0; i < 100 && (inputs = Exchange("!7I1")) == "0,00"; ++i) SleepMs(10);
    EXPECT_EQ(inputs, "0,20") << "the arc";
    EXPECT_EQ(Exchange("!0O0,FF"), "0");
    EXPECT_EQ(Exchange("!7I1"), "0,00") << "the arc gone with the output";
}

TEST_F(UnitSimProgram, RandomFaultsFromTheCommandLine) {
    // At 100 percent nothing is left to chance, so the outcome does not hang on the seed.
    UnitSimProcess sim({"--tcp", "0", "--fault-rate", "busy:100", "--seed", "5"});
    ASSERT_NO_FATAL_FAILURE(Connect(sim));
    EXPECT_EQ(Exchange("!0V100"), "1");
    EXPECT_EQ(Exchange("!0V100"), "1");
    EXPECT_EQ(Exchange("!0>"), "0,!0V100=1") << "the repeat query is never busy";
}

// Every option the program takes is in its help, with the fault kinds.
TEST_F(UnitSimProgram, HelpListsEveryOption) {
    FILE* out = popen((ProgramPath() + " --help").c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string help;
    char buffer[512];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, out)) > 0) help.append(buffer, n);
    EXPECT_EQ(pclose(out), 0);
    // The blank after "--fault" matters: without it "--fault-rate" would satisfy the search as
    // well.
    for (const char* word : {"--tcp", "--pty", "--log", "--ip", "--unit", "--dio", "--aio", "--indepz", "--spindle", "--buffer",
                             "--stop-ms", "--id", "--version", "--checksum", "--lf", "--fault ", "--fault-rate",
                             "--fault-delay", "--seed", "--plug", "--accessory", "--baud", "sensor1", "startstop",
                             "--switch", "--surface", "--laser-cal", "--plasma-arc", "--scale-steps",
                             "--help", "drop", "delay:MS", "garble", "raw:TEXT", "badsum", "busy:N", "close", "lose"})
        EXPECT_NE(help.find(word), std::string::npos) << word;
    // "--tcp 0" is valid by itself, so the exit code 2 comes from the unknown option. The program
    // must end rather than serve, since pclose waits for it.
    FILE* wrong = popen((ProgramPath() + " --tcp 0 --no-such-option 2>/dev/null").c_str(), "r");
    ASSERT_NE(wrong, nullptr);
    EXPECT_EQ(WEXITSTATUS(pclose(wrong)), 2);
}

TEST_F(UnitSimProgram, ServesPluggedUnitsAccessoriesAndARateOnThePseudoTerminal) {
    UnitSimProcess sim({"--pty", "--plug", "4=Io24 v1.3", "--accessory", "sensor1", "--accessory", "startstop",
                        "--baud", "19200"});
    const std::string prefix = "listening pty ";
    ASSERT_EQ(sim.firstLine.compare(0, prefix.size(), prefix), 0) << sim.firstLine;
    dir_.Write("ComPorts.ini", "COM1=" + sim.firstLine.substr(prefix.size()) + "\n");
    Glob.ComTransport = 1;
    std::string answer;
    ASSERT_TRUE(OpenComPort("COM1", 115200, 'n', 1, 8));
    ComWriteRaw("!0?\r");
    // Opened at 115200 against a simulator set to 19200, the port brings no answer. The wait is
    // short because a passing test spends it in full.
    EXPECT_FALSE(ComReadLine(300, answer));
    CloseComPort();
    ASSERT_TRUE(OpenComPort("COM1", 19200, 'n', 1, 8));
    // The order counts: "ER05" reads back the 42 that "EW05" wrote just before.
    const std::pair<std::string, std::string> exchanges[] = {
        {"!4?\r", "0,Io24 v1.3"}, {"!0#R00\r", "0,01"}, {"!0EW05,42\r", "0"},
        {"!0ER05\r", "0,42"},     {"!0I1\r", "0,40"}};
    for (const auto& [line, expected] : exchanges) {
        ComWriteRaw(line);
        ASSERT_TRUE(ComReadLine(2000, answer)) << line;
        EXPECT_EQ(answer, expected) << line;
    }
}

// A scale device beside the units, on its own pseudo-terminal, reading what
// it was given where Ip1's axes stood at 0 and following them from there.
TEST_F(UnitSimProgram, ServesAScaleDeviceOnTheAxes) {
    // Two lines are awaited, since the scale device announces its own pseudo-terminal after the
    // listening line.
    UnitSimProcess sim({"--tcp", "0", "--scale", "1", "--scale-reading", "1.5,-2,0,0", "--scale-steps",
                        "100,100,200,10"},
                       2);
    ASSERT_EQ(sim.moreLines.size(), 1u);
    const std::string prefix = "scale pty ";
    ASSERT_EQ(sim.moreLines[0].compare(0, prefix.size(), prefix), 0) << sim.moreLines[0];
    dir_.Write("ComPorts.ini", "COM3=" + sim.moreLines[0].substr(prefix.size()) + "\n");
    ASSERT_TRUE(OpenComPort3("COM3", 19200, 'n', 1, 8));
    auto askY = [] {
        WriteComLine3("U");
        std::string answer;
        return ReadComLine3(2000, answer) ? answer : "(none)";
    };
    EXPECT_EQ(askY(), "Y  = -2.000");
    ASSERT_NO_FATAL_FAILURE(Connect(sim));
    EXPECT_EQ(Exchange("!0V1000"), "0");
    // 500 steps at 100 per mm are 5 mm, so Y goes from -2 to +3; at 1000 steps per second this
    // takes half a second, within the two seconds of polling.
    EXPECT_EQ(Exchange("!0L0,500"), "0");
    std::string reading;
    for (int i = 0; i < 200 && (reading = askY()) != "Y  = +3.000"; ++i) SleepMs(10);
    EXPECT_EQ(reading, "Y  = +3.000") << "5 mm on";
    CloseComPort3();
}

}  // namespace
}  // namespace tolvex
