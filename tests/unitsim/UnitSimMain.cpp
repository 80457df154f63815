// tolvex-unitsim: the simulated control units as a program, for running the
// real program against them. `tolvex-unitsim --help` lists the options.
#include <array>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "unitsim/Machine.h"
#include "unitsim/MachineScales.h"
#include "unitsim/ScaleDevice.h"
#include "unitsim/SimServer.h"
#include "unitsim/SimText.h"
#include "unitsim/UnitSim.h"

namespace {

using tolvex::sim::Fault;
using tolvex::sim::FaultRates;

// Shared by the signal handler and the server's loop: OnSignal sets it, main passes it to
// server.Run, and nothing resets it.
std::atomic<bool> stopRequested{false};

// Only stores the flag. A signal can interrupt any code, even an allocation or a printf, so the
// actual shutdown is left to main's normal path.
void OnSignal(int) { stopRequested = true; }

// Printed on stdout by --help and on stderr by Usage. The defaults named here are copies: the
// random faults' delay of 1000 and the scale steps 80,80,80,10 are set in main, so a change there
// must be repeated here.
const char kHelp[] =
    "usage: tolvex-unitsim --tcp PORT | --pty [options]\n"
    "\n"
    "Serves simulated control units that answer as a machine would: moves take\n"
    "their time at the commanded speed on the wall clock, a halt or an enabled\n"
    "input stops the axes over a ramp.\n"
    "\n"
    "Link:\n"
    "  --tcp PORT           serve TCP on 127.0.0.1:PORT (0 picks a free port)\n"
    "  --pty                serve a pseudo-terminal\n"
    "  --log FILE           append every received line and its answer to FILE\n"
    "The first output line is \"listening tcp 127.0.0.1:PORT\" or \"listening pty PATH\".\n"
    "\n"
    "Machine settings:\n"
    "  --ip ADDRS           interpolators, Ip1 first (default 0): positions, status,\n"
    "                       set-up, inputs, registers, move blocks, halt\n"
    "  --unit C             one more interpolator at address C\n"
    "  --dio C              a digital I/O unit at address C\n"
    "  --aio C              an analog I/O unit at address C\n"
    "  --indepz C           an independent Z unit at address C\n"
    "  --spindle C[:TYPE[:TOP]]\n"
    "                       a spindle frequency unit at address C of TYPE, its\n"
    "                       answer to \"?\" (default IP21 1.0), taking speed values\n"
    "                       \"V\" up to TOP (default 1000, a 10-bit PWM output;\n"
    "                       20000 for a D/A output; 0 none)\n"
    "  --buffer N           move blocks an interpolator holds (default 1)\n"
    "  --stop-ms MS         time the axes take to stop after a halt or an\n"
    "                       interrupt (default 200)\n"
    "  --id TEXT            identification answered to \"Q\" (default 10000001)\n"
    "  --version TEXT       version answered to \"?\" (default SIM 1.0); one naming\n"
    "                       IP33 or IP43 gives the main unit its stepper drivers\n"
    "  --checksum           the main unit starts in checksum mode\n"
    "  --lf                 the main unit's answers start with an LF\n"
    "  --plug C=IDENTITY    a unit at C that answers \"?\" with IDENTITY (the\n"
    "                       hardware list's bus)\n"
    "  --accessory KIND     plugged into Ip1: sensor1, sensor2, probe, startstop\n"
    "                       (interpolators have registers and an EEPROM)\n"
    "  --baud N             the pseudo-terminal's units hear only N baud\n"
    "  --eeprom FILE        keep the interpolators' EEPROM in FILE while the\n"
    "                       simulator is stopped, as units keep it switched off\n"
    "                       (read at the start, written after each write)\n"
    "  --scale TYPE         a position monitor's scale device of TYPE (1..4), or\n"
    "                       0 the feed monitor's device, on a pseudo-terminal of\n"
    "                       its own, announced as \"scale pty PATH\" after the\n"
    "                       first line\n"
    "  --scale-reading X,Y,Z,A\n"
    "                       what its scales read where Ip1's axes stand at\n"
    "                       power-on (mm; default 0); they follow the axes\n"
    "  --scale-steps X,Y,Z,A\n"
    "                       steps per mm (A: per degree) of the axes under the\n"
    "                       scales (default 80,80,80,10)\n"
    "  --switch C:AXIS:INPUT:AT:SIDE\n"
    "                       a reference switch of unit C (- for Ip1) on AXIS\n"
    "                       (X, Y, Z, A), wired to INPUT, closed at the step\n"
    "                       count AT and below (-) or above (+)\n"
    "  --surface C:INPUT:AT material under the torch head that unit C (an\n"
    "                       independent Z unit or an interpolator) carries: its\n"
    "                       CAL INPUT is active from the Z step count AT on\n"
    "  --laser-cal C:INPUT:MS\n"
    "                       the laser head on unit C reports its calibration on\n"
    "                       INPUT MS ms after its CAL output (bit 0) went on\n"
    "  --probe BALL_MM:SX,SY,SZ[:low]\n"
    "                       a touch probe in Ip1's spindle on input 15 (its\n"
    "                       receiver on 14), active high (low: active low); the\n"
    "                       ball's diameter and X, Y, Z steps per mm\n"
    "  --probe-off          the wireless probe's receiver does not see it\n"
    "  --workpiece box:X0,X1,Y0,Y1,TOP,BOTTOM\n"
    "              | hole:X0,X1,Y0,Y1,TOP,BOTTOM,CX,CY,R_MM,HOLEBOTTOM\n"
    "              | boss:CX,CY,R_MM,TOP,BOTTOM\n"
    "                       a workpiece the probe touches, in Ip1's step counts\n"
    "                       at power-on (heights as its Z counts, downwards);\n"
    "                       homing sets the counters anew, not the workpiece\n"
    "  --plasma-arc C:INPUT:MS\n"
    "                       the plasma source fired by Ip1's laser output\n"
    "                       reports its arc on INPUT of unit C MS ms later\n"
    "\n"
    "Fault plan (queued faults first, in order; then the random ones):\n"
    "  --fault KIND[:VALUE][@MATCH]\n"
    "                       the next line whose command starts with MATCH (\"0V\";\n"
    "                       any line without it) meets the fault: drop (executed,\n"
    "                       no answer), delay:MS (answer MS later), garble (status\n"
    "                       'G'), raw:TEXT (TEXT instead of the answer), badsum\n"
    "                       (wrong answer checksum), busy:N (N busy answers, not\n"
    "                       executed), close (connection closed), lose (the line\n"
    "                       never arrives), split:MS (the answer's second half MS\n"
    "                       after its first)\n"
    "  --fault-rate KIND:PERCENT\n"
    "                       random faults on PERCENT of the answered lines: drop,\n"
    "                       garble, badsum, delay, busy, lose\n"
    "  --fault-delay MS[-MAX]\n"
    "                       delay of the random delay faults, or a range to draw\n"
    "                       it from (default 1000)\n"
    "  --seed N             seed of the random faults, so a run repeats (default 1)\n"
    "\n"
    "  --help               this text\n";

// Returns the exit status for main to pass on, so a bad option reads "return Usage();". Status 2
// marks a wrong command line, 1 a log file, link or machine that could not be set up.
int Usage() {
    std::fputs(kHelp, stderr);
    return 2;
}

// Takes KIND[:VALUE][@MATCH] apart from the back and queues the result in sim. Example:
// "busy:3@0V" gives the match "0V", then the value "3", and leaves the kind "busy", which is
// queued three times. The parameter is a copy because it is cut down on the way. False means an
// unknown kind, with nothing queued.
bool ParseFault(std::string spec, tolvex::sim::UnitSim& sim) {
    Fault f;
    // The match goes first, so a colon inside it is not taken for the one before VALUE. The first
    // '@' splits, so MATCH may hold further ones, but the text of "raw" may not hold any.
    size_t at = spec.find('@');
    if (at != std::string::npos) {
        f.match = spec.substr(at + 1);
        spec.erase(at);
    }
    std::string value;
    // Splits at the first colon, so the text of "raw" keeps later ones: "raw:a:b" answers "a:b".
    size_t colon = spec.find(':');
    if (colon != std::string::npos) {
        value = spec.substr(colon + 1);
        spec.erase(colon);
    }
    // Stays 1 for every kind but busy, whose value says how many separate faults to queue.
    int count = 1;
    // The comma operator joins two assignments into one statement, which keeps the else-if chain
    // intact without braces. A missing or non-numeric value counts as 0 ms for delay and split,
    // while a plain "busy" counts as one.
    if (spec == "drop") f.kind = Fault::Drop;
    else if (spec == "delay") f.kind = Fault::Delay, f.ms = std::atoi(value.c_str());
    else if (spec == "garble") f.kind = Fault::Garble;
    else if (spec == "raw") f.kind = Fault::Raw, f.text = value;
    else if (spec == "badsum") f.kind = Fault::WrongChecksum;
    else if (spec == "busy") f.kind = Fault::Busy, count = value.empty() ? 1 : std::atoi(value.c_str());
    else if (spec == "close") f.kind = Fault::Close;
    else if (spec == "lose") f.kind = Fault::Lose;
    else if (spec == "split") f.kind = Fault::Split, f.ms = std::atoi(value.c_str());
    else return false;
    // One queue entry per busy answer, all with the same match. A count of 0 or less queues
    // nothing and is still accepted.
    for (int i = 0; i < count; ++i) sim.Inject(f);
    return true;
}

// "TYPE[:TOP]": the type answered to "?" and the top speed value.
bool ParseSpindle(const std::string& text, tolvex::sim::MachineSpec& machine) {
    // Searches from the end, so the type itself may contain colons as long as a top value follows:
    // "A:B:20000" is type "A:B" with top 20000.
    const size_t colon = text.rfind(':');
    // Without a colon the position is npos, and substr then takes the whole text as the type. The
    // top speed keeps its earlier value in that case.
    machine.spindleType = text.substr(0, colon);
    if (colon == std::string::npos) return true;
    int64_t top = 0;
    // The top must be a whole number of 0 or more. The type is already stored when this fails,
    // which does no harm because the caller then ends the program.
    if (!tolvex::sim::Whole(text.substr(colon + 1), top) || top < 0) return false;
    machine.spindleTop = top;
    return true;
}

// "X,Y,Z,A".
bool ParseFour(const char* text, std::array<double, 4>& out) {
    // The extra %c catches leftovers: "1,2,3,4" converts four items, "1,2,3,4x" five and "1,2,3"
    // three, and only four is accepted. A failed call may have overwritten the first numbers of
    // out, so the caller must not go on with them.
    char tail = 0;
    return std::sscanf(text, "%lf,%lf,%lf,%lf%c", &out[0], &out[1], &out[2], &out[3], &tail) == 4;
}

// Reads KIND:PERCENT and sets that one rate, so repeated options for different kinds add up, and
// for the same kind the last one counts. The percentage stays on the 0 to 100 scale.
bool ParseRate(const std::string& spec, FaultRates& rates) {
    const size_t colon = spec.find(':');
    if (colon == std::string::npos) return false;
    char* end = nullptr;
    const double percent = std::strtod(spec.c_str() + colon + 1, &end);
    // The number must reach the end of the text, so "drop:5%" is refused, as is anything outside 0
    // to 100.
    if (*end != '\0' || percent < 0 || percent > 100) return false;
    const std::string kind = spec.substr(0, colon);
    double* slot = kind == "drop"     ? &rates.drop
                   : kind == "garble" ? &rates.garble
                   : kind == "badsum" ? &rates.wrongChecksum
                   : kind == "delay"  ? &rates.delay
                   : kind == "busy"   ? &rates.busy
                   : kind == "lose"   ? &rates.lose
                                      : nullptr;
    // An unknown kind leaves rates untouched.
    if (!slot) return false;
    *slot = percent;
    return true;
}

}  // namespace

// Collects the options first, then builds the machine, opens the link, announces it and serves.
// Some options act on sim at once, while those describing the machine gather in one MachineSpec,
// because they can depend on each other and BuildMachine needs them complete.
int main(int argc, char** argv) {
    tolvex::sim::UnitSim sim;
    // Runs beside the program for hours; nothing reads its record back
    // (the --log file holds every exchange).
    sim.KeepLastExchanges(10000);
    tolvex::sim::MachineSpec machine;
    FaultRates rates;
    // Preset for random delay faults when --fault-delay is not given.
    rates.delayMs = 1000;
    // -1 means not given, since 0 is a valid port that asks for a free one.
    int tcpPort = -1;
    int baud = 0;
    bool pty = false;
    // -1 means no scale device, since 0 is a valid type, the feed monitor's.
    int scaleType = -1;
    std::array<double, 4> reading{};
    // The shipped configuration's axes.
    std::array<double, 4> scaleSteps{80, 80, 80, 10};
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Steps i on to the option's value, or yields null at the end of the command line. The
        // conditions below call it after the name has matched, so no other option loses an
        // argument. With a null the condition fails, no later name matches, and the chain ends in
        // Usage.
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        auto address = [&]() -> const char* {
            // An address is exactly one character. A longer or empty value becomes null and so
            // ends in Usage like a missing one.
            const char* v = next();
            return v && std::strlen(v) == 1 ? v : nullptr;
        };
        const char* v = nullptr;
        if (a == "--help" || a == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        } else if (a == "--tcp" && (v = next())) tcpPort = std::atoi(v);
        else if (a == "--pty") pty = true;
        else if (a == "--log" && (v = next())) {
            // Opened while parsing, so an unusable path ends the program before any link is
            // announced.
            if (!sim.SetLogFile(v)) {
                std::fprintf(stderr, "tolvex-unitsim: cannot open log file %s\n", v);
                return 1;
            }
        } else if (a == "--id" && (v = next())) sim.SetIdentity(v);
        else if (a == "--version" && (v = next())) sim.SetVersion(v);
        else if (a == "--checksum") sim.SetChecksum('0', true);
        else if (a == "--lf") sim.Edit([](tolvex::sim::UnitSim& s) { s.Main().leadingLf = true; });
        else if (a == "--ip" && (v = next()) && *v) machine.interpolators = v;
        else if (a == "--unit" && (v = address())) machine.interpolators += v;
        else if (a == "--dio" && (v = address())) machine.dio += v;
        else if (a == "--aio" && (v = address())) machine.aio += v;
        else if (a == "--indepz" && (v = address())) machine.indepZ += v;
        else if (a == "--spindle" && (v = next()) && std::strlen(v) >= 1 && (v[1] == '\0' || v[1] == ':')) {
            // Addresses add up over repeated options, but type and top are single fields shared by
            // all spindle units, so the last ones given apply. "2:IP21 1.0:20000" adds address 2,
            // type "IP21 1.0" and top 20000.
            machine.spindle += v[0];
            if (v[1] == ':' && !ParseSpindle(v + 2, machine)) return Usage();
        }
        else if (a == "--buffer" && (v = next()) && std::atoi(v) > 0) machine.bufferBlocks = std::atoi(v);
        else if (a == "--stop-ms" && (v = next()) && std::atoi(v) >= 0) machine.stopMs = std::atoi(v);
        else if (a == "--plug" && (v = next()) && std::strlen(v) >= 2 && v[1] == '=')
            machine.identified.emplace_back(v[0], v + 2);
        else if (a == "--accessory" && (v = next())) machine.accessories.emplace_back(v);
        else if (a == "--baud" && (v = next()) && std::atoi(v) > 0) baud = std::atoi(v);
        else if (a == "--eeprom" && (v = next()) && *v) machine.eepromFile = v;
        else if (a == "--switch" && (v = next())) {
            tolvex::sim::ReferenceSwitch r;
            if (!tolvex::sim::ParseReferenceSwitch(v, r)) return Usage();
            machine.referenceSwitches.push_back(r);
        }
        else if (a == "--surface" && (v = next())) {
            tolvex::sim::MachineSpec::Surface m;
            // Matches %lld exactly, whatever integer type the spec's field has; the value is
            // copied over once the text has been checked.
            long long at = 0;
            if (std::sscanf(v, "%c:%d:%lld", &m.unit, &m.input, &at) != 3 || m.input < 0 || m.input > 15)
                return Usage();
            m.at = at;
            machine.surfaces.push_back(m);
        }
        else if (a == "--probe" && (v = next())) {
            // Starts from the probe that an earlier --probe-off or --workpiece may have created,
            // so these three options can come in any order.
            tolvex::sim::TouchProbe p = machine.probe.value_or(tolvex::sim::TouchProbe{});
            if (!tolvex::sim::ParseTouchProbe(v, p)) return Usage();
            machine.probe = p;
        }
        else if (a == "--probe-off") {
            // Creates a default probe if there is none yet, so the flag has a place even when
            // --probe comes later or not at all.
            if (!machine.probe) machine.probe = tolvex::sim::TouchProbe{};
            machine.probe->outOfRange = true;
        }
        else if (a == "--workpiece" && (v = next())) {
            tolvex::sim::Workpiece w;
            if (!tolvex::sim::ParseWorkpiece(v, w)) return Usage();
            // Workpieces hang on the probe, so one is created here if needed. Repeated options add
            // further pieces.
            if (!machine.probe) machine.probe = tolvex::sim::TouchProbe{};
            machine.probe->pieces.push_back(w);
        }
        else if (a == "--laser-cal" && (v = next())) {
            tolvex::sim::MachineSpec::LaserHead h;
            if (std::sscanf(v, "%c:%d:%d", &h.unit, &h.input, &h.ms) != 3 || h.input < 0 || h.input > 15 || h.ms < 0)
                return Usage();
            machine.laserHeads.push_back(h);
        }
        else if (a == "--plasma-arc" && (v = next())) {
            tolvex::sim::MachineSpec::PlasmaSource p;
            if (std::sscanf(v, "%c:%d:%d", &p.unit, &p.input, &p.ms) != 3 || p.input < 0 || p.input > 15 || p.ms < 0)
                return Usage();
            machine.plasmaSources.push_back(p);
        }
        else if (a == "--scale" && (v = next()) && std::atoi(v) >= 0 && std::atoi(v) <= 4) scaleType = std::atoi(v);
        else if (a == "--scale-reading" && (v = next())) {
            if (!ParseFour(v, reading)) return Usage();
        }
        else if (a == "--scale-steps" && (v = next())) {
            if (!ParseFour(v, scaleSteps)) return Usage();
        }
        else if (a == "--fault" && (v = next())) {
            // Queued straight away, so faults keep their order on the command line.
            if (!ParseFault(v, sim)) return Usage();
        } else if (a == "--fault-rate" && (v = next())) {
            if (!ParseRate(v, rates)) return Usage();
        } else if (a == "--fault-delay" && (v = next())) {
            char* end = nullptr;
            // strtol stops at the first character that is no digit. For "200-900" it yields 200
            // and leaves end at the '-', so the maximum is 900. For "200" the maximum is set to 0,
            // which also clears a range given earlier.
            rates.delayMs = static_cast<int>(std::strtol(v, &end, 10));
            rates.delayMaxMs = *end == '-' ? std::atoi(end + 1) : 0;
        }
        else if (a == "--seed" && (v = next())) rates.seed = static_cast<uint32_t>(std::strtoul(v, nullptr, 10));
        else return Usage();
    }
    // Exactly one link must be chosen. With neither, both sides are true; with both, both are
    // false; either way they are equal and the usage is shown. A negative port counts as none
    // given.
    if ((tcpPort < 0) == !pty) return Usage();
    std::string machineError;
    // A failure without a message is treated as a wrong command line; one with a message is
    // printed and ends with status 1.
    if (!tolvex::sim::BuildMachine(sim, machine, &machineError)) {
        if (machineError.empty()) return Usage();
        std::fprintf(stderr, "tolvex-unitsim: %s\n", machineError.c_str());
        return 1;
    }
    // Handed over once after the loop, because --fault-rate, --fault-delay and --seed fill the
    // same struct in any order.
    sim.SetFaultRates(rates);

    // Declared after sim, which it works on, and therefore destroyed before it.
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
        // Prints the port that ListenTcp returned, not the one asked for, so with --tcp 0 the
        // caller learns which port was picked.
        std::printf("listening tcp 127.0.0.1:%d\n", port);
    }
    std::unique_ptr<tolvex::sim::ScaleDevice> scale;
    // Follows the link's setup because its line must come second on stdout. The device is held
    // here so that it lives until main returns.
    if (scaleType >= 0) {
        scale = std::make_unique<tolvex::sim::ScaleDevice>(scaleType);
        if (scale->Path().empty()) {
            std::fprintf(stderr, "tolvex-unitsim: cannot create a pseudo-terminal\n");
            return 1;
        }
        // On Ip1's axes ("--ip" never leaves the machine without one).
        tolvex::sim::ScalesFollowAxes(*scale, sim, machine.interpolators[0], scaleSteps, reading);
        std::printf("scale pty %s\n", scale->Path().c_str());
    }
    // Into a pipe or file, stdout is fully buffered. Without the flush, a program that started
    // this one and waits for the announced port or path would not see it while the server runs.
    std::fflush(stdout);

    // From here on Ctrl-C and a termination request set the flag instead of ending the process at
    // once, so main can return normally and its objects are destroyed.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // Writing to a connection the other side has closed would otherwise kill the process; ignored,
    // the write just fails with an error.
    std::signal(SIGPIPE, SIG_IGN);
    server.Run(stopRequested);
    return 0;
}
