/*
 * Tests for a repeat-query answer by position alone; the status character itself is not checked.
 */
#include "comm/link/QueryAnswer.h"

namespace tolvex {

bool IsQueryAnswer(const std::string& line) {
    const size_t start = line.find_first_not_of('\n');
    return start != std::string::npos && line.size() >= start + 3 && line[start + 1] == ',' && line[start + 2] == '!';
}

}  // namespace tolvex
