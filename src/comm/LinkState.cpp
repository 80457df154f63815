/*
 * Defines the link's shared globals; LinkOpen and IpolIdOk stay false until a step sets them.
 */
#include "comm/ComStats.h"
#include "comm/LinkState.h"

namespace tolvex {

TComStats ComStats;
bool LinkOpen = false;
std::string LastAnswer;
uint8_t CmdIndex = 0;
bool IntrPending = false;
bool IntrPendingIp2 = false;
bool IntrPendingIp3 = false;
bool IpolIdOk = false;

}  // namespace tolvex
