#include "lang/forms/FormStyle.h"

#include <QWidget>

namespace tolvex {

// Until the styles exist the forms keep the look they were built with.
void ApplyStyle(QWidget*) {}

}  // namespace tolvex
