/*
 * Splits event text into lines and rewrites it so that storing it does not change which lines run.
 * RunnableText uses PlcLineCommand to find the first line that ends the event.
 */
#include "plc/PlcText.h"

#include <vector>

#include "base/TextHelpers.h"

namespace tolvex {

std::string PlcLineCommand(const std::string& line, bool& comment) {
    const size_t semi = line.find(';');
    comment = semi != std::string::npos;
    return Trim(comment ? line.substr(0, semi) : line);
}

std::string RunnableText(const std::string& body) {
    std::string out;
    std::vector<std::string> rest;  // the lines from the first one that ends the event
    size_t pos = 0;
    while (pos < body.size()) {
        const size_t eol = body.find("\r\n", pos);
        const bool finished = eol != std::string::npos;
        std::string line = body.substr(pos, finished ? eol - pos : std::string::npos);
        pos = finished ? eol + 2 : body.size();
        bool comment = false;
        const bool ends = !finished || (PlcLineCommand(line, comment).empty() && !comment);
        // Once `rest` holds a line, all later ones follow it. "A", an empty line, "B" and an
        // unfinished "C" come out as "A", ";", ";B" and ";C".
        if (rest.empty() && !ends) {
            out += line + "\r\n";
            continue;
        }
        rest.push_back(std::move(line));
    }
    while (!rest.empty() && Trim(rest.back()).empty()) rest.pop_back();
    for (const std::string& line : rest) out += ";" + line + "\r\n";
    return out;
}

}  // namespace tolvex
