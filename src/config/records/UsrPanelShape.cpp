/*
 * Defines the shared panel record; its line heights start at 25.
 */
#include "config/records/UsrPanelShape.h"

namespace tolvex {

TUsrPanelShape UsrPanelShape;

}  // namespace tolvex
