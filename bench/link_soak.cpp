// link_soak [BLOCKS] [--transport tcp|pty] [--seed N] [--percent P] [--timeout MS] [--packets LEN]
//
// Runs BLOCKS move blocks (default 10,000) through the program's move loop
// against the simulated machine over TCP or a pseudo-terminal, with P % of
// the answers (default 1) each lost, garbled, given a wrong checksum, delayed
// past the time-out and answered busy. With --packets the program's packets
// are on (PackLen LEN, 5..64): the blocks go as continuous blocks gathered
// into packets, LEN to each flush. The last line reads
//   blocks=N injected=F logged=L twice=T skipped=S exact=yes|no seconds=X
// and the exit status is 0 only when no block ran twice, none was skipped,
// the unit's counters equal the program's target and every fault the
// program met is in its log.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "comm/link/LinkConnect.h"
#include "comm/link/LinkState.h"
#include "comm/SimLink.h"
#include "comm/SleepRecorder.h"
#include "unitsim/LinkSoak.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: link_soak [BLOCKS] [--transport tcp|pty] [--seed N] [--percent P] [--timeout MS] "
                 "[--packets LEN]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tolvex;
    sim::SoakPlan plan;
    plan.blocks = 10000;
    std::string transport = "tcp";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "--transport" && v) transport = argv[++i];
        else if (a == "--seed" && v) plan.seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        else if (a == "--percent" && v) plan.percent = std::atof(argv[++i]);
        else if (a == "--timeout" && v) plan.timeoutMs = std::atoi(argv[++i]);
        else if (a == "--packets" && v) plan.packLen = std::atoi(argv[++i]);
        else if (!a.empty() && a[0] != '-' && std::atoi(a.c_str()) > 0) plan.blocks = std::atoi(a.c_str());
        else return Usage();
    }
    if (transport != "tcp" && transport != "pty") return Usage();
    if (plan.packLen != 0 && (plan.packLen < 5 || plan.packLen > 64)) return Usage();

    test::SimLink link;
    if (transport == "tcp") link.UseTcp();
    else link.UsePty();
    // The program's sleeps cost nothing, and so do its reads' waits for a
    // late answer or a time-out, while the simulated units have dealt with
    // what they were sent.
    test::SleepRecorder clock{[&link] { return link.server.Settled(); }};
    link.PassIdleWaits(clock);
    LinkOpen = true;
    LinkOpen = ComConnect();
    if (!LinkOpen) {
        std::fprintf(stderr, "link_soak: cannot connect to the simulated units over %s\n", transport.c_str());
        return 1;
    }
    const sim::SoakResult r = sim::RunLinkSoak(link.sim, plan);
    for (const std::string& fault : r.findings) std::printf("%s\n", fault.c_str());
    std::printf("%s\n%s\n", r.Details().c_str(), r.Line().c_str());
    return r.Passed() ? 0 : 1;
}
