/*
 * Reads a file once and hands back its lines together with the error number.
 */
#include "config/CfgText.h"

#include "platform/FileOps.h"

namespace tolvex {

TCfgText ReadCfgText(const std::string& fileName) {
    TCfgText text;
    text.error = ReadTextLines(fileName, text.lines, nullptr, kStoredFileMaxBytes);
    return text;
}

}  // namespace tolvex
