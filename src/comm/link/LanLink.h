#pragma once
#include <string>

#include "platform/TcpClient.h"

namespace tolvex {

// The TCP link's client socket; lives for the whole run.
extern TcpClient ClientSocket;

// Connects, waiting up to about 10 s while window messages are processed.
bool LanOpen(const std::string& host, int port);
void LanClose();
// Throws away what has arrived and not been read (answers to earlier lines;
// logged as dropped; an unfinished line with its rest, once that comes),
// then sends the text.
bool LanWrite(const std::string& text);
// One line ending in CR within timeoutMs, without the CR; lines that arrive
// together are read one by one. On a time-out the text is empty and what
// arrived of the line begins the next read.
bool LanReadLine(int timeoutMs, std::string& text);

}  // namespace tolvex
