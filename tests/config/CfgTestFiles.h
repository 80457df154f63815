#pragma once
#include <map>
#include <string>
#include <type_traits>
#include <variant>

#include "config/ConfigKeys.h"
#include "config/Glob.h"
#include "config/SetupBlock.h"
#include "support/TempProgDir.h"

namespace tolvex::test {

// A configuration file for a test: the given machine lines, then a complete
// SETUP block of the record as it stands, and the style file it names, so
// that only what a test is about reaches the operator.
inline std::string WriteCfg(const TempProgDir& dir, const std::string& machineLines, bool withSetup = true) {
    dir.Write("Img/" + Glob.GuiStyle + ".ysf", "");
    dir.Write("Test.cfg", machineLines + (withSetup ? FormatSetupBlock(true) : std::string()));
    return dir.File("Test.cfg");
}

// Every row's value as the writer writes it, by key.
inline std::map<std::string, std::string> RowValues(bool machine, bool setup) {
    std::map<std::string, std::string> out;
    if (machine)
        for (const CfgSection& s : MachineSections())
            for (const CfgKey& k : s.keys) out[k.key] = FormatKeyValue(k);
    if (setup)
        for (const CfgKey& k : SetupKeys()) out[k.key] = FormatKeyValue(k);
    return out;
}

inline void SetNumber(const FieldRef& f, long double v) {
    std::visit(
        [v](auto a) {
            using P = decltype(a);
            if constexpr (!std::is_same_v<P, std::monostate> && !std::is_same_v<P, std::string*> &&
                          !std::is_same_v<P, char*>)
                *a = static_cast<std::remove_pointer_t<P>>(v);
        },
        f);
}

}  // namespace tolvex::test
