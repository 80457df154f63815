// tolvex-unitsim: the simulated control units as a program, for running the
// real program against them.
//
//   tolvex-unitsim --tcp PORT | --pty  [--log FILE] [--id TEXT] [--version TEXT]
//                  [--checksum] [--lf] [--unit C]... [--indepz C] [--fault SPEC]...
//                  [--plug C=IDENTITY]... [--accessory KIND]... [--baud N]
//
// --indepz C adds the independent Z unit at address C. The main unit has
// registers and an EEPROM. --plug C=IDENTITY puts a unit answering "?" with
// IDENTITY at C; --accessory sensor1|sensor2|probe|startstop plugs an
// accessory into the main unit; --baud N makes the pty's units hear only N.
// A fault SPEC is KIND[:VALUE][@MATCH]: drop, delay:MS, garble, raw:TEXT,
// badsum, busy:N, close, lose; MATCH limits it to a command ("0V").
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "unitsim/HwCommands.h"
#include "unitsim/IndepZCommands.h"
#include "unitsim/InterpolatorCommands.h"
#include "unitsim/IoCommands.h"
#include "unitsim/SimServer.h"
#include "unitsim/UnitSim.h"

namespace {

std::atomic<bool> stopRequested{false};

void OnSignal(int) { stopRequested = true; }

int Usage() {
    std::fprintf(stderr,
                 "usage: tolvex-unitsim --tcp PORT | --pty [--log FILE] [--id TEXT] [--version TEXT]\n"
                 "                      [--checksum] [--lf] [--unit C]... [--indepz C]\n"
                 "                      [--fault KIND[:VALUE][@MATCH]]... [--plug C=IDENTITY]...\n"
                 "                      [--accessory sensor1|sensor2|probe|startstop]... [--baud N]\n");
    return 2;
}

bool ParseFault(std::string spec, tolvex::sim::UnitSim& sim) {
    using tolvex::sim::Fault;
    Fault f;
    size_t at = spec.find('@');
    if (at != std::string::npos) {
        f.match = spec.substr(at + 1);
        spec.erase(at);
    }
    std::string value;
    size_t colon = spec.find(':');
    if (colon != std::string::npos) {
        value = spec.substr(colon + 1);
        spec.erase(colon);
    }
    int count = 1;
    if (spec == "drop") f.kind = Fault::Drop;
    else if (spec == "delay") f.kind = Fault::Delay, f.ms = std::atoi(value.c_str());
    else if (spec == "garble") f.kind = Fault::Garble;
    else if (spec == "raw") f.kind = Fault::Raw, f.text = value;
    else if (spec == "badsum") f.kind = Fault::WrongChecksum;
    else if (spec == "busy") f.kind = Fault::Busy, count = value.empty() ? 1 : std::atoi(value.c_str());
    else if (spec == "close") f.kind = Fault::Close;
    else if (spec == "lose") f.kind = Fault::Lose;
    else return false;
    for (int i = 0; i < count; ++i) sim.Inject(f);
    return true;
}

bool PlugAccessoryOption(const std::string& kind, tolvex::sim::UnitSim& sim, tolvex::sim::HwMemory& memory) {
    using tolvex::sim::Accessory;
    if (kind == "startstop") {
        tolvex::sim::PlugStartStopBox(sim, '0', true);
        return true;
    }
    Accessory a;
    if (kind == "sensor1") a = Accessory::ToolSensor1;
    else if (kind == "sensor2") a = Accessory::ToolSensor2;
    else if (kind == "probe") a = Accessory::Probe;
    else return false;
    sim.Edit([&](tolvex::sim::UnitSim&) { tolvex::sim::PlugAccessory(memory, a, {}); });
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    tolvex::sim::UnitSim sim;
    // Every unit answers as an interpolator (positions, status, set-up).
    std::shared_ptr<tolvex::sim::HwMemory> memory;
    sim.Edit([&memory](tolvex::sim::UnitSim& s) {
        tolvex::sim::AddInterpolatorCommands(s.Main());
        tolvex::sim::AddInterpolatorIoCommands(s.Main());
        memory = tolvex::sim::AddMemoryCommands(s.Main());
    });
    int baud = 0;
    int tcpPort = -1;
    bool pty = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--tcp" && (v = next())) tcpPort = std::atoi(v);
        else if (a == "--pty") pty = true;
        else if (a == "--log" && (v = next())) {
            if (!sim.SetLogFile(v)) {
                std::fprintf(stderr, "tolvex-unitsim: cannot open log file %s\n", v);
                return 1;
            }
        } else if (a == "--id" && (v = next())) sim.SetIdentity(v);
        else if (a == "--version" && (v = next())) sim.SetVersion(v);
        else if (a == "--checksum") sim.SetChecksum('0', true);
        else if (a == "--lf") sim.Edit([](tolvex::sim::UnitSim& s) { s.Main().leadingLf = true; });
        else if (a == "--unit" && (v = next()) && std::strlen(v) == 1) {
            char c = v[0];
            sim.Edit([c](tolvex::sim::UnitSim& s) { tolvex::sim::AddInterpolatorCommands(s.AddUnit(c)); });
        } else if (a == "--indepz" && (v = next()) && std::strlen(v) == 1) {
            char c = v[0];
            sim.Edit([c](tolvex::sim::UnitSim& s) { tolvex::sim::AddIndepZCommands(s.AddUnit(c)); });
        } else if (a == "--plug" && (v = next()) && std::strlen(v) >= 2 && v[1] == '=') {
            tolvex::sim::PlugUnit(sim, v[0], v + 2);
        } else if (a == "--accessory" && (v = next())) {
            if (!PlugAccessoryOption(v, sim, *memory)) return Usage();
        } else if (a == "--baud" && (v = next())) {
            baud = std::atoi(v);
        } else if (a == "--fault" && (v = next())) {
            if (!ParseFault(v, sim)) return Usage();
        } else return Usage();
    }
    if ((tcpPort < 0) == !pty) return Usage();

    tolvex::sim::SimServer server(sim);
    server.RequireBaud(baud);
    if (pty) {
        std::string path = server.OpenPty();
        if (path.empty()) {
            std::fprintf(stderr, "tolvex-unitsim: cannot create a pseudo-terminal\n");
            return 1;
        }
        std::printf("listening pty %s\n", path.c_str());
    } else {
        int port = server.ListenTcp(tcpPort);
        if (port < 0) {
            std::fprintf(stderr, "tolvex-unitsim: cannot listen on 127.0.0.1:%d\n", tcpPort);
            return 1;
        }
        std::printf("listening tcp 127.0.0.1:%d\n", port);
    }
    std::fflush(stdout);

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGPIPE, SIG_IGN);
    server.Run(stopRequested);
    return 0;
}
