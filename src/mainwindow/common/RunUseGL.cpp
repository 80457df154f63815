#include "mainwindow/common/RunUseGL.h"

namespace tolvex {

bool RunUseGL = false;

}  // namespace tolvex
