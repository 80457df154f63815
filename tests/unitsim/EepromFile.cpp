#include "unitsim/EepromFile.h"

#include <array>
#include <cstdint>
#include <vector>

#include "platform/FileOps.h"
#include "unitsim/HwCommands.h"
#include "unitsim/SimText.h"

namespace tolvex::sim {
namespace {

using Memories = std::map<char, std::shared_ptr<HwMemory>>;

bool ReadEepromLines(const std::string& data, std::map<char, std::array<uint8_t, 256>>& cells, std::string& error) {
    std::vector<std::string> lines;
    SplitLines(data, lines);
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        const std::string at = "line " + std::to_string(n + 1) + ": ";
        if (line.empty()) continue;
        if (line.size() != 2 + 512 || line[1] != '=') {
            error = at + "not an address, \"=\" and 512 hex digits";
            return false;
        }
        if (cells.count(line[0])) {
            error = at + "unit " + std::string(1, line[0]) + " written twice";
            return false;
        }
        std::array<uint8_t, 256>& unit = cells[line[0]];
        for (size_t i = 0; i < unit.size(); ++i) {
            unsigned v = 0;
            if (!ReadHexByte(line.substr(2 + 2 * i, 2), v)) {
                error = at + "cell " + std::to_string(i) + " is no hex byte";
                return false;
            }
            unit[i] = static_cast<uint8_t>(v);
        }
    }
    return true;
}

// What the file keeps: the built units' memories (weakly: a memory holds
// this through its hook) and the cells of units the machine does not have
// now, which stay in the file for when it has them again.
struct EepromKeeper {
    std::string path;
    std::map<char, std::weak_ptr<HwMemory>> units;
    std::map<char, std::array<uint8_t, 256>> others;

    void Write() const {
        std::map<char, std::array<uint8_t, 256>> all = others;
        for (const auto& [address, unit] : units)
            if (const auto memory = unit.lock()) all[address] = memory->eeprom;
        std::string text;
        for (const auto& [address, cells] : all) {
            text += address;
            text += '=';
            for (uint8_t cell : cells) text += HexByte(cell);
            text += '\n';
        }
        // Through a temporary file: a simulator stopped mid-write keeps the
        // last whole state, as a unit's EEPROM keeps its cells.
        ReplaceFileContent(path, text, true);
    }
};

}  // namespace

bool KeepEepromInFile(const std::string& path, const Memories& memories, std::string& error) {
    std::map<char, std::array<uint8_t, 256>> cells;
    if (FileExists(path)) {
        std::string data;
        if (const int err = ReadFileContent(path, data); err != 0) {
            error = SystemErrorText(err);
            return false;
        }
        if (!ReadEepromLines(data, cells, error)) return false;
    }
    auto keeper = std::make_shared<EepromKeeper>();
    keeper->path = path;
    for (const auto& [address, memory] : memories) {
        if (const auto it = cells.find(address); it != cells.end()) {
            memory->eeprom = it->second;
            cells.erase(it);
        }
        keeper->units[address] = memory;
    }
    keeper->others = std::move(cells);
    for (const auto& [address, memory] : memories) memory->eepromWritten = [keeper] { keeper->Write(); };
    return true;
}

}  // namespace tolvex::sim
