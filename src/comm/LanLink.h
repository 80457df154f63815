#pragma once
#include <string>

#include "platform/TcpClient.h"

namespace tolvex {

// The TCP link's client socket; lives for the whole run.
extern TcpClient ClientSocket;

// Connects, waiting up to about 10 s while window messages are processed.
bool LanOpen(const std::string& host, int port);
void LanClose();
bool LanWrite(const std::string& text);
// One line ending in CR within timeoutMs, without the CR. On a time-out the
// text holds what arrived without its last character.
bool LanReadLine(int timeoutMs, std::string& text);

}  // namespace tolvex
